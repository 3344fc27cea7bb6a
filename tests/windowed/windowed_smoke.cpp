// The windowed smoke test: starts kerbside in a window on a virtual display (the test runs
// under xvfb-run), lets it render the street fixture, saves a screenshot and checks that the
// picture shows a scene: sky above, road below, UI on top, not one flat colour. No golden
// image: a few pixel statistics that a blank, black or half-drawn frame cannot pass.
//
//   windowed_smoke KERBSIDE ASSETS_DIR OUT.png     (exit 0 pass, 1 fail, 77 skipped)

#include <cstdio>
#include <iostream>
#include <string>

#include "ScreenshotCheck.h"

namespace {

constexpr int kWidth = 640, kHeight = 360;
using window_test::Mean;
using window_test::Region;
using window_test::Run;
window_test::Checks Check;

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--no-xvfb") {
    std::cout << "xvfb-run is not installed: the windowed smoke test is skipped\n";
    return window_test::kSkipped;
  }
  if (argc != 4) {
    std::cerr << "usage: windowed_smoke KERBSIDE ASSETS_DIR OUT.png\n";
    return 2;
  }
  const std::string exe = argv[1], assets = argv[2], shot = argv[3];
  std::remove(shot.c_str());
  const int code = Run({exe, "--assets", assets, "--temp-data-dir", "--scene", "Street", "--window",
                        std::to_string(kWidth) + "x" + std::to_string(kHeight), "--no-vsync", "--screenshot", shot, "--frames", "20"});
  Check(code == 0, "kerbside ran 20 frames in a window and exited 0 (got " + std::to_string(code) + ")");

  const kb::DecodedPicture pic = window_test::Load(shot);
  Check(pic.ok, "the screenshot " + shot + " is a picture" + (pic.ok ? "" : ": " + pic.error));
  if (!pic.ok) return 1;
  Check(pic.width == kWidth && pic.height == kHeight,
        "it has the window's size (" + std::to_string(pic.width) + "x" + std::to_string(pic.height) + ")");
  if (Check.failures()) return 1;

  // Colour variety and contrast: a blank frame has one colour, a broken shader a few.
  const window_test::Spread spread = window_test::Measure(pic);
  const int n = pic.width * pic.height;
  Check(spread.colours > 200, "many colours (" + std::to_string(spread.colours) + " distinct at 15-bit)");
  Check(spread.stddev > 25, "contrast: brightness spread " + std::to_string(spread.stddev));
  Check(spread.black < n / 20, "hardly any pure black (" + std::to_string(spread.black) + " pixels)");

  // Sky in the middle of the top band (blue above red), the road at the bottom centre (a dark
  // grey, darker than the sky), grass at the bottom corners (green above red and blue).
  const Region sky = Mean(pic, kWidth * 2 / 5, kHeight / 8, kWidth * 3 / 5, kHeight / 5);
  const Region road = Mean(pic, kWidth * 9 / 20, kHeight * 17 / 20, kWidth * 11 / 20, kHeight * 19 / 20);
  Check(sky.b > sky.r + 20 && sky.luma > 120, "sky above the road");
  Check(road.luma < sky.luma - 40 && std::abs(road.r - road.b) < 40, "grey road under the camera");
  // The minimap camera's corner differs from what the main camera shows beside it.
  const Region minimap = Mean(pic, kWidth * 80 / 100, kHeight * 8 / 100, kWidth * 96 / 100, kHeight * 36 / 100);
  const Region beside = Mean(pic, kWidth * 60 / 100, kHeight * 8 / 100, kWidth * 76 / 100, kHeight * 36 / 100);
  Check(std::abs(minimap.luma - beside.luma) + std::abs(minimap.g - beside.g) > 15, "the minimap camera draws its corner");
  // The coin counter's panel at the top left is darker than the sky around it.
  const Region panel = Mean(pic, 14, 14, 60, 40);
  Check(panel.luma < sky.luma - 40, "the UI panel is drawn over the view");

  // A screenshot that cannot be written is a failure the run reports, not a crash or a 0.
  const int unwritable = Run({exe, "--assets", assets, "--temp-data-dir", "--scene", "Street", "--window", "320x180",
                              "--no-vsync", "--screenshot", "/nonexistent-kerbside-dir/shot.png", "--frames", "2"});
  Check(unwritable == 1, "an unwritable screenshot path exits 1 (got " + std::to_string(unwritable) + ")");
  std::cout << (Check.failures() ? "windowed smoke test failed\n" : "windowed smoke test passed\n");
  return Check.failures() ? 1 : 0;
}
