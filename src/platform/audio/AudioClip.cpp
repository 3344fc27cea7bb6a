/*
 * Converts float signals to 16-bit samples and measures them in decibels, with 32768 as full
 * scale.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kb {

double DbfsToAmplitude(double dbfs) { return std::pow(10.0, dbfs / 20.0); }

double AudioClip::DurationSeconds() const {
  return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
}

double AudioClip::PeakDbfs() const {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  if (peak == 0) return -std::numeric_limits<double>::infinity();
  return 20.0 * std::log10(peak / 32768.0);
}

AudioClip AudioClip::FromSignal(std::string name, const std::vector<float>& signal, bool loops,
                                double peakDbfs) {
  float peak = 0;
  for (float s : signal) peak = std::max(peak, std::fabs(s));
  // A peak of 0.8 with peakDbfs -20 gives 0.1 * 32768 / 0.8 = 4096, so 0.8 becomes 3276.8. A
  // silent signal gets scale 0, which avoids dividing by zero.
  const double scale = peak > 0 ? DbfsToAmplitude(peakDbfs) * 32768.0 / peak : 0.0;

  AudioClip clip;
  clip.name = std::move(name);
  clip.loops = loops;
  clip.samples.resize(signal.size());
  const auto gain = static_cast<float>(scale);
  std::transform(signal.begin(), signal.end(), clip.samples.begin(), [gain](float s) {
    // Round half away from zero by hand: a libm call per sample is a noticeable part of start-up.
    const float v = std::clamp(s * gain, -32768.f, 32767.f);
    // The cast cuts toward zero, so 2.6 becomes 3.1 and then 3; the clamp keeps even 32767.5
    // within range after the cut.
    return static_cast<int16_t>(v + (v >= 0.f ? 0.5f : -0.5f));
  });
  return clip;
}

}  // namespace kb
