// The map view test: opens each gameplay map in a window on a virtual display (the test runs
// under xvfb-run) with the HUD left out, saves a screenshot of the start of its first level and
// checks what a player would see first: the red player car in the middle of the picture on a
// grey road, a varied scene around it, the village's grass beside the road. Pixel statistics,
// no golden image, so a change of buildings or colours does not break it but a camera inside a
// wall, a missing car or a blank map does.
//
//   map_view KERBSIDE ASSETS_DIR OUT_DIR     (exit 0 pass, 1 fail, 77 skipped)

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/net/PictureDecoder.h"

namespace {

constexpr int kSkipped = 77;
constexpr int kWidth = 640, kHeight = 360;

int Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Region {
  double r = 0, g = 0, b = 0, luma = 0;
};

// The mean colour of a rectangle given in percent of the picture.
Region Mean(const kb::DecodedPicture& p, int x0, int y0, int x1, int y1) {
  Region m;
  int n = 0;
  for (int y = p.height * y0 / 100; y < p.height * y1 / 100; ++y)
    for (int x = p.width * x0 / 100; x < p.width * x1 / 100; ++x) {
      const std::uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
      m.r += px[0], m.g += px[1], m.b += px[2];
      ++n;
    }
  if (n) m.r /= n, m.g /= n, m.b /= n;
  m.luma = 0.299 * m.r + 0.587 * m.g + 0.114 * m.b;
  return m;
}

std::string Show(const Region& r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f)", r.r, r.g, r.b);
  return text;
}

int failures = 0;
void Check(bool ok, const std::string& what) {
  std::cout << (ok ? "ok   " : "FAIL ") << what << "\n";
  if (!ok) ++failures;
}

void LookAt(const std::string& exe, const std::string& assets, const std::string& scene, const std::string& shot) {
  std::remove(shot.c_str());
  const int code = Run({exe, "--assets", assets, "--temp-data-dir", "--offline", "--scene", scene, "--window",
                        std::to_string(kWidth) + "x" + std::to_string(kHeight), "--screenshot", shot, "--frames", "30"});
  Check(code == 0, scene + ": kerbside ran 30 frames in a window and exited 0 (got " + std::to_string(code) + ")");
  std::ifstream file(shot, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const kb::DecodedPicture pic = kb::DecodePicture(bytes);
  Check(pic.ok && pic.width == kWidth && pic.height == kHeight, scene + ": the screenshot " + shot + " is a " +
                                                                     std::to_string(kWidth) + "x" +
                                                                     std::to_string(kHeight) + " picture");
  if (!pic.ok || pic.width != kWidth || pic.height != kHeight) return;

  std::set<int> colours;
  double sum = 0, sumSq = 0;
  const int n = pic.width * pic.height;
  for (int i = 0; i < n; ++i) {
    const std::uint8_t* px = &pic.rgba[static_cast<size_t>(i) * 4];
    colours.insert((px[0] >> 3) << 10 | (px[1] >> 3) << 5 | (px[2] >> 3));
    const double l = 0.299 * px[0] + 0.587 * px[1] + 0.114 * px[2];
    sum += l, sumSq += l * l;
  }
  const double mean = sum / n, stddev = std::sqrt(std::max(0.0, sumSq / n - mean * mean));
  Check(colours.size() > 300, scene + ": a varied scene (" + std::to_string(colours.size()) + " colours at 15-bit)");
  Check(stddev > 25, scene + ": contrast, brightness spread " + std::to_string(stddev));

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
    return kSkipped;
  }
  if (argc != 4) {
    std::cerr << "usage: map_view KERBSIDE ASSETS_DIR OUT_DIR\n";
    return 2;
  }
  for (const char* scene : {"City1", "Village1"})
    LookAt(argv[1], argv[2], scene, std::string(argv[3]) + "/map_view_" + scene + ".png");
  std::cout << (failures ? "map view test failed\n" : "map view test passed\n");
  return failures ? 1 : 0;
}
