#pragma once
// The audio device of the running game and the clips it has been handed. Sources ask for
// clips by name; the game's own clips are synthesised the first time any source asks, once
// per process, so a headless test that plays nothing pays nothing for them.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/EngineSystem.h"

namespace kb {

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;
  // On the running engine; nullptr when it has none.
  static AudioSystem* Current();

  AudioDevice& device() { return *device_; }

  // The player's volume of a group, 0..1, over the sources of that group (1 until set).
  float GroupVolume(AudioGroup group) const;
  void SetGroupVolume(AudioGroup group, float volume);

  // The clip of that name on this device; an invalid handle (logged once per name) when no
  // clip has that name.
  ClipHandle Clip(const std::string& name);
  // Makes a clip of one's own known by its name (tests, tools); replaces nothing.
  ClipHandle AddClip(const AudioClip& clip);

  void OnPhase(FramePhase phase) override;

  // The names of the clips the game synthesises.
  static std::vector<std::string> BuiltInClipNames();

  // Which backend a new game host opens. The environment variable KB_AUDIO ("sound" or
  // "silent") wins over the default set here; the default is silent, so tests, scripts and
  // servers never reach for a sound card unless a windowed run asks for one.
  static void SetDefaultBackend(AudioBackend backend);
  static AudioBackend ChosenBackend();

 private:
  std::unique_ptr<AudioDevice> device_;
  std::map<std::string, ClipHandle> clips_;
  std::set<std::string> reportedMissing_;
  float groupVolumes_[2] = {1.f, 1.f};
};

// Sets the default backend for the hosts made while it lives (a windowed run's own host), and
// puts the previous default back after, so later hosts of the same process stay as they were.
class ScopedAudioBackend {
 public:
  explicit ScopedAudioBackend(AudioBackend backend);
  ~ScopedAudioBackend();
  ScopedAudioBackend(const ScopedAudioBackend&) = delete;
  ScopedAudioBackend& operator=(const ScopedAudioBackend&) = delete;

 private:
  AudioBackend previous_;
};

}  // namespace kb
