// `kerbside validate` on data with one fault of each kind: it exits 1 and names every fault
// with its file, where in the file it is, and what is wrong; and on levels that cannot be won.

#include <gtest/gtest.h>

#include <string>

#include "CommandLineTestSupport.h"

namespace {

TEST(Validate, NamesEveryFaultOfTheBuildAndItsTemplatesAndExits1) {
  int code = 0;
  std::string out = kbtest::Output(KB_KERBSIDE_EXE " --assets " KB_TEST_FIXTURES_DIR "/faulty validate", code);
  EXPECT_EQ(code, 1) << out;
  const char* faults[] = {
      "faulty/scenes/Faults.json: /objects/0/children/2/components/0/type: unknown component \"Sparkle\"",
      "faulty/scenes/Faults.json: /objects/0/children/1/components/0/fontSize: expected an int, got \"big\"",
      "faulty/scenes/Faults.json: /objects/2/template: template \"NoSuchCar\" could not be built",
      "faulty/scenes/Faults.json: /objects/1/components/0/_goLoadingText: dangling reference: no object at path "
      "\"Canvas/Caption\"",
      "faulty/scenes/Unbuilt.json: cannot read the scene file",
      "faulty/scenes/Garbled.json: /: bad JSON at byte 34",
      "faulty/templates/BrokenBlip.json: /object/components/0/colour: unknown field \"colour\" of Image",
  };
  for (const char* fault : faults) EXPECT_NE(out.find(fault), std::string::npos) << fault << "\n" << out;
  // The game's own templates, searched after the fixture, add nothing; the good reference does not count.
  EXPECT_NE(out.find("3 scenes checked, 7 faults"), std::string::npos) << out;
  EXPECT_EQ(out.find("Canvas/Bar"), std::string::npos) << out;
}

// Levels that load but could never be won, one fault of each kind (fixtures/unwinnable):
// each is named with its map, its level number and its level object; the sound level is not.
TEST(Validate, NamesLevelsThatCannotBeWon) {
  int code = 0;
  std::string out = kbtest::Output(KB_KERBSIDE_EXE " --assets " KB_TEST_FIXTURES_DIR "/unwinnable validate", code);
  EXPECT_EQ(code, 1) << out;
  const char* faults[] = {
      "City1: level 1 (Levels/Mixed): objective 1 is Parking while objective 0 is CheckPoint",
      "City1: level 2 (Levels/NoMarkers): is a checkpoint level without checkpoint markers",
      "City1: level 3 (Levels/TwoPassengers): objective 0 (Target_Based) counts 2: it must count 1",
      "City1: level 7 (Levels/LostTail): is a tailing level without its car to follow (FollowAI/AiCar)",
      "City1: level 7 (Levels/LostTail): is a tailing level without the distance bar",
      "City1: level 8 (Levels/FarSlot): the parking slot Levels/FarSlot/ParkingSlot is 118 m from the nearest lane",
      "City1: level 9 (Levels/InBuilding): its start point Levels/InBuilding/StartPoint is inside the solid Building",
      "City1: level 13 (Levels/InFailZone): its start point Levels/InFailZone/StartPoint is inside the fail zone "
      "Roadworks",
      "Village1: the map has no road graph",
  };
  for (const char* fault : faults) EXPECT_NE(out.find(fault), std::string::npos) << fault << "\n" << out;
  EXPECT_EQ(out.find("Levels/Fine"), std::string::npos) << out;
  EXPECT_NE(out.find("2 scenes checked, 9 faults"), std::string::npos) << out;
}

}  // namespace
