// The map view test: opens each gameplay map in a window on a virtual display (the test runs
// under xvfb-run) with the HUD left out, saves a screenshot of the start of its first level and
// checks what a player would see first: the red player car in the middle of the picture on a
// grey road, a varied scene around it, the village's grass beside the road. Pixel statistics,
// no golden image, so a change of buildings or colours does not break it but a camera inside a
// wall, a missing car or a blank map does.
//
//   map_view KERBSIDE ASSETS_DIR OUT_DIR     (exit 0 pass, 1 fail, 77 skipped)

#include <cstdio>
#include <iostream>
#include <string>

#include "ScreenshotCheck.h"

namespace {

constexpr int kWidth = 640, kHeight = 360;
using window_test::Region;
using window_test::Run;
window_test::Checks Check;

// The mean colour of a rectangle given in percent of the picture.
Region Mean(const kb::DecodedPicture& p, int x0, int y0, int x1, int y1) {
  return window_test::Mean(p, p.width * x0 / 100, p.height * y0 / 100, p.width * x1 / 100, p.height * y1 / 100);
}

std::string Show(const Region& r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f)", r.r, r.g, r.b);
  return text;
}

void LookAt(const std::string& exe, const std::string& assets, const std::string& scene, const std::string& shot) {
  std::remove(shot.c_str());
  const int code = Run({exe, "--assets", assets, "--temp-data-dir", "--offline", "--scene", scene, "--window",
                        std::to_string(kWidth) + "x" + std::to_string(kHeight), "--screenshot", shot, "--frames", "30"});
  Check(code == 0, scene + ": kerbside ran 30 frames in a window and exited 0 (got " + std::to_string(code) + ")");
  const kb::DecodedPicture pic = window_test::Load(shot);
  Check(pic.ok && pic.width == kWidth && pic.height == kHeight, scene + ": the screenshot " + shot + " is a " +
                                                                     std::to_string(kWidth) + "x" +
                                                                     std::to_string(kHeight) + " picture");
  if (!pic.ok || pic.width != kWidth || pic.height != kHeight) return;

  const window_test::Spread spread = window_test::Measure(pic);
  const double mean = spread.mean;
  Check(spread.colours > 300, scene + ": a varied scene (" + std::to_string(spread.colours) + " colours at 15-bit)");
  Check(spread.stddev > 25, scene + ": contrast, brightness spread " + std::to_string(spread.stddev));

  // The follow camera looks at the car from behind: its red tail, under the rear window, is in
  // the middle of the picture.
  const Region car = Mean(pic, 46, 56, 54, 61);
  Check(car.r > car.g + 60 && car.r > car.b + 60, scene + ": the red car in the middle " + Show(car));
  // Just below it, the road it stands on: grey and darker than the car.
  const Region road = Mean(pic, 40, 72, 60, 80);
  Check(std::abs(road.r - road.b) < 30 && std::abs(road.g - road.b) < 30 && road.luma < 120,
        scene + ": a grey road under the car " + Show(road));
  if (scene == "Village1") {
    // Grass beside the road, left of the car.
    const Region verge = Mean(pic, 2, 36, 14, 52);
    Check(verge.g > verge.r + 20 && verge.g > verge.b + 20, scene + ": grass beside the road " + Show(verge));
  } else {
    // Buildings above the road ahead: the top of the picture is not one flat colour.
    const Region left = Mean(pic, 5, 5, 25, 25), right = Mean(pic, 75, 5, 95, 25);
    Check(std::abs(left.luma - mean) + std::abs(right.luma - mean) > 10 || std::abs(left.luma - right.luma) > 10,
          scene + ": buildings around the street " + Show(left) + " " + Show(right));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--no-xvfb") {
    std::cout << "xvfb-run is not installed: the map view test is skipped\n";
    return window_test::kSkipped;
  }
  if (argc != 4) {
    std::cerr << "usage: map_view KERBSIDE ASSETS_DIR OUT_DIR\n";
    return 2;
  }
  for (const char* scene : {"City1", "Village1"})
    LookAt(argv[1], argv[2], scene, std::string(argv[3]) + "/map_view_" + scene + ".png");
  std::cout << (Check.failures() ? "map view test failed\n" : "map view test passed\n");
  return Check.failures() ? 1 : 0;
}
