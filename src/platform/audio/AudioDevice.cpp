#include "platform/audio/AudioDevice.h"

#include "platform/audio/MixerAudio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Log.h"

namespace kb {

std::unique_ptr<AudioDevice> CreateAudioDevice(AudioBackend backend) {
  if (backend == AudioBackend::SoundCard) {
    std::string whyNot;
    if (auto device = MixerAudio::Open(whyNot)) {
      Log::Info("Audio: playing through SDL_mixer (", device->DriverName(), ")");
      return device;
    }
    // Machines without a sound card are normal (servers, CI): the game plays on, silently.
    Log::Warning("Audio: no sound device (", whyNot, "); playing silently");
  }
  return std::make_unique<SilentAudio>();
}

}  // namespace kb
