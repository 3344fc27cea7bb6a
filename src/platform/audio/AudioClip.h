#pragma once
// A sound held in memory: mono 16-bit PCM. The game makes all of its clips itself at
// start, so this is the one shape every backend has to accept.

#include <cstdint>
#include <string>
#include <vector>

namespace kb {

constexpr int kAudioSampleRate = 44100;

struct AudioClip {
  std::string name;
  int sampleRate = kAudioSampleRate;
  bool loops = false;  // made to repeat seamlessly (music), as opposed to a one-shot
  std::vector<int16_t> samples;

  double DurationSeconds() const;
  // Loudest sample in dB relative to full scale; -infinity for silence.
  double PeakDbfs() const;

  // Quantises a float signal, scaled so that its loudest sample sits at peakDbfs.
  static AudioClip FromSignal(std::string name, const std::vector<float>& signal, bool loops,
                              double peakDbfs);
};

double DbfsToAmplitude(double dbfs);

}  // namespace kb
