#!/usr/bin/env python3
"""The road graph read off road pieces (kbmaps/roadgraph.py): lanes each way a quarter of the
road's width right of its centre, junctions joining every way in to every way out but back,
pieces meeting end to end (in a turned merged mesh too) joined through, and open lanes joined
to the lane ends they meet. python3 data/tools/test_roadgraph.py"""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from kbmaps.common import JUNCTION  # noqa: E402
from kbmaps.roadgraph import road_graph  # noqa: E402
from kbmaps.roads import junction, road_segment  # noqa: E402


def graph(objects, open_lanes=()):
    comp = road_graph(objects, open_lanes)["components"][0]
    return comp["nodes"], comp["lanes"]


def reach(nodes, lanes, start):
    """The nodes a drive from node `start` can reach."""
    seen, todo = {start}, [start]
    while todo:
        n = todo.pop()
        for a, b in lanes:
            if a == n and b not in seen:
                seen.add(b)
                todo.append(b)
    return seen


def node_at(nodes, x, z, tolerance=0.05):
    for i, (nx, _, nz) in enumerate(nodes):
        if math.hypot(nx - x, nz - z) < tolerance:
            return i
    raise AssertionError("no node at (%s, %s)" % (x, z))


class RoadGraph(unittest.TestCase):
    def test_a_road_has_a_lane_each_way_right_of_its_centre(self):
        nodes, lanes = graph([road_segment("Road", (0, 0), (0, 40))])
        self.assertEqual(len(lanes), 2)
        north = [(nodes[a], nodes[b]) for a, b in lanes if nodes[b][2] > nodes[a][2]]
        south = [(nodes[a], nodes[b]) for a, b in lanes if nodes[b][2] < nodes[a][2]]
        self.assertEqual(len(north), 1)
        self.assertAlmostEqual(north[0][0][0], 2.5)
        self.assertAlmostEqual(south[0][0][0], -2.5)

    def test_a_crossing_joins_every_way_in_to_every_way_out_but_back(self):
        roads = [road_segment("N", (0, 5), (0, 40)), road_segment("S", (0, -40), (0, -5)),
                 road_segment("E", (5, 0), (40, 0)), road_segment("W", (-40, 0), (-5, 0)), junction("J", 0, 0)]
        nodes, lanes = graph(roads)
        # Coming up from the south, the car may go north, east or west, not back south.
        start = node_at(nodes, 2.5, -40)
        ends = reach(nodes, lanes, start)
        for x, z in ((2.5, 40), (40, -2.5), (-40, 2.5)):
            self.assertIn(node_at(nodes, x, z), ends)
        self.assertNotIn(node_at(nodes, -2.5, -40), ends)
        # A turn is drawn as a curve: a right turn has points off both lanes' lines.
        self.assertTrue(any(0.5 < nx < 9 and -9 < nz < -0.5 and abs(nx - 2.5) > 0.1 for nx, _, nz in nodes))

    def test_pieces_meeting_end_to_end_join_through_even_in_a_turned_merged_mesh(self):
        parts = [dict(road_segment("A", (0, 0), (0, 20))["components"][0], primitive="Plane",
                      position=[0, 0, 10], rotation=[0, 0, 0]),
                 dict(road_segment("B", (0, 20), (10, 37.32))["components"][0], primitive="Plane",
                      position=[5, 0, 28.66], rotation=[0, 30, 0])]
        for p in parts:
            for key in ("type", "mesh", "static"):
                p.pop(key, None)
        bend = {"name": "Bend", "position": [100, 0, 0], "rotation": [0, 90, 0],
                "components": [{"type": "MeshRenderer", "mesh": "Merged", "parts": parts}]}
        nodes, lanes = graph([bend])
        # Turned a quarter to the east: piece A runs from (100, 0) toward +x.
        start = node_at(nodes, 100, -2.5)
        far = max(reach(nodes, lanes, start), key=lambda n: nodes[n][0])
        self.assertGreater(nodes[far][0], 135)

    def test_open_lanes_join_the_lane_ends_they_meet(self):
        roads = [road_segment("W", (-40, 0), (-10, 0)), road_segment("E", (10, 0), (40, 0))]
        across = [[(-10, 0, -2.5), (10, 0, -2.5)]]
        nodes, lanes = graph(roads, across)
        self.assertIn(node_at(nodes, 40, -2.5), reach(nodes, lanes, node_at(nodes, -40, -2.5)))
        # The way back has no open lane: the west road cannot be reached from the east.
        self.assertNotIn(node_at(nodes, -40, 2.5), reach(nodes, lanes, node_at(nodes, 40, 2.5)))


if __name__ == "__main__":
    unittest.main()
