// `kerbside validate` on data with one fault of each kind: it exits 1 and names every fault
// with its file, where in the file it is, and what is wrong.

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

}  // namespace
