#pragma once
// What the windowed tests share: starting kerbside as a child process, reading back its
// screenshot, and the few pixel statistics they judge a picture by (no golden images).

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/net/PictureDecoder.h"

namespace window_test {

// ctest's SKIP_RETURN_CODE: reported as skipped, not passed, where xvfb-run is missing.
constexpr int kSkipped = 77;

// Runs a program with its arguments and returns its exit code (-1 when it could not run).
inline int Run(const std::vector<std::string>& args) {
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

inline kb::DecodedPicture Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return kb::DecodePicture(bytes);
}

struct Region {
  double r = 0, g = 0, b = 0, luma = 0;
};

// The mean colour of the pixel rectangle [x0, x1) × [y0, y1).
inline Region Mean(const kb::DecodedPicture& p, int x0, int y0, int x1, int y1) {
  Region m;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
      m.r += px[0], m.g += px[1], m.b += px[2];
      ++n;
    }
  if (n) m.r /= n, m.g /= n, m.b /= n;
  m.luma = 0.299 * m.r + 0.587 * m.g + 0.114 * m.b;
  return m;
}

// The whole picture: distinct colours at 15 bits, mean and spread of brightness, near-black pixels.
struct Spread {
  size_t colours = 0;
  double mean = 0, stddev = 0;
  int black = 0;
};

inline Spread Measure(const kb::DecodedPicture& p) {
  std::set<int> colours;
  double sum = 0, sumSq = 0;
  Spread s;
  const int n = p.width * p.height;
  for (int i = 0; i < n; ++i) {
    const std::uint8_t* px = &p.rgba[static_cast<size_t>(i) * 4];
    colours.insert((px[0] >> 3) << 10 | (px[1] >> 3) << 5 | (px[2] >> 3));
    const double l = 0.299 * px[0] + 0.587 * px[1] + 0.114 * px[2];
    sum += l, sumSq += l * l;
    if (px[0] < 8 && px[1] < 8 && px[2] < 8) ++s.black;
  }
  s.colours = colours.size();
  if (n) {
    s.mean = sum / n;
    s.stddev = std::sqrt(std::max(0.0, sumSq / n - s.mean * s.mean));
  }
  return s;
}

// Prints one check's line and counts the failures.
class Checks {
 public:
  void operator()(bool ok, const std::string& what) {
    std::cout << (ok ? "ok   " : "FAIL ") << what << "\n";
    if (!ok) ++failures_;
  }
  int failures() const { return failures_; }

 private:
  int failures_ = 0;
};

}  // namespace window_test
