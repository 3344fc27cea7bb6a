// The road graph: places on its lanes, the shortest drives along them (round closed lanes),
// its own faults, and the graphs the map generator writes for the two maps, in which every
// lane leads to every other.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "missions/RoadGraph.h"
#include "platform/core/GameObject.h"
#include "platform/scenefile/SceneFiles.h"

namespace {

using kb::Vector3;

// A one-way block: A(0,0) -> B(100,0) -> C(100,100) -> D(0,100) -> A, and a short cut B -> D.
class Block : public ::testing::Test {
 protected:
  void SetUp() override {
    g.nodes = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
    g.lanes = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {1, 3}};
  }
  RoadGraph g;
};

TEST_F(Block, FindsTheNearestPlaceOnALaneRunningTheWayAsked) {
  RoadGraph::Place p = g.Nearest({50, 0, 3});
  EXPECT_EQ(p.lane, 0);
  EXPECT_NEAR(p.t, 0.5f, 1e-4f);
  EXPECT_NEAR(p.distance, 3.f, 1e-4f);
  // Facing south, only the lane running south (D -> A, along x = 0) will do.
  RoadGraph::Place south = g.Nearest({50, 0, 3}, {0, 0, -1}, 45);
  EXPECT_EQ(south.lane, 3);
  EXPECT_NEAR(south.distance, 50.f, 1e-3f);
}

TEST_F(Block, RoutesTheShortestWayAndRoundAClosedLane) {
  RoadGraph::Place from{0, 0.5f, {50, 0, 0}, 0};
  RoadGraph::Place to{3, 0.5f, {0, 0, 50}, 0};
  std::vector<Vector3> route = g.Route(from, to);
  // By the short cut B -> D: 50 + 141.4 + 50.
  ASSERT_EQ(route.size(), 4u);
  EXPECT_EQ(route[1], (Vector3{100, 0, 0}));
  EXPECT_EQ(route[2], (Vector3{0, 0, 100}));
  std::vector<float> d = g.DistancesFrom(from);
  EXPECT_NEAR(g.DriveLength(d, from, to), 50 + 100 * std::sqrt(2.f) + 50, 1e-2f);

  std::vector<bool> closed(g.lanes.size(), false);
  closed[4] = true;  // the short cut is closed: round by C
  route = g.Route(from, to, closed);
  ASSERT_EQ(route.size(), 5u);
  EXPECT_EQ(route[2], (Vector3{100, 0, 100}));

  // Behind on its own lane is a whole lap away; ahead is straight on.
  RoadGraph::Place behind{0, 0.2f, {20, 0, 0}, 0};
  EXPECT_NEAR(g.DriveLength(d, from, behind), 50 + 100 * std::sqrt(2.f) + 100 + 20, 1e-2f);
  EXPECT_EQ(g.Route(from, {0, 0.9f, {90, 0, 0}, 0}).size(), 2u);

  closed.assign(g.lanes.size(), true);
  EXPECT_TRUE(g.Route(from, to, closed).empty());
}

TEST_F(Block, NamesALaneToANodeItDoesNotHave) {
  EXPECT_EQ(g.Fault(), "");
  g.lanes.push_back({2, 7});
  EXPECT_EQ(g.Fault(), "lane 5 joins node 7, which the graph does not have (4 nodes)");
  EXPECT_TRUE(g.Route({0, 0, {}, 0}, {1, 0, {}, 0}).empty());
}

TEST(RoadGraph, ReadsLanesAsPairsOfNodesAndRefusesAnythingElse) {
  auto scene = kb::PendingSceneFromText(
      R"({"objects": [{"name": "Roads", "components": [{"type": "RoadGraph", "nodes": [[0, 0, 0], [1, 0, 0]],
          "lanes": [[0, 1], [1]]}]}]})",
      "roads");
  EXPECT_FALSE(scene->Advance(100));
  EXPECT_NE(scene->error().find("a lane as [from, to], two node numbers"), std::string::npos) << scene->error();
}

class MapGraph : public ::testing::TestWithParam<const char*> {};

// Every lane of a generated map reaches every other: no dead end, no one-way trap, so any
// target by any lane can be reached from any start.
TEST_P(MapGraph, LetsEveryLaneReachEveryOther) {
  kb::JsonSceneSource source(KB_SOURCE_DATA_DIR);
  auto scene = source.Open(GetParam());
  ASSERT_TRUE(scene->Advance(1 << 30)) << scene->error();
  auto roots = scene->TakeRoots();
  RoadGraph* graph = nullptr;
  for (auto& r : roots)
    if (!graph) graph = r->GetComponent<RoadGraph>();
  ASSERT_NE(graph, nullptr);
  ASSERT_EQ(graph->Fault(), "");
  ASSERT_GT(graph->lanes.size(), 50u);
  for (int lane = 0; lane < static_cast<int>(graph->lanes.size()); ++lane) {
    std::vector<float> d = graph->DistancesFrom({lane, 0.5f, graph->PointOn(lane, 0.5f), 0});
    for (size_t other = 0; other < d.size(); ++other)
      ASSERT_TRUE(std::isfinite(d[other])) << GetParam() << ": lane " << lane << " never reaches lane " << other;
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, MapGraph, ::testing::Values("City1", "Village1"));

}  // namespace
