/*
 * Passes AudioDevice calls on to a real device that Device() creates on first need and then keeps.
 * StopAll, IsPlaying and Advance check `device_` themselves, so they never cause an opening.
 */
#include "platform/audio/DeferredAudio.h"

#include "platform/audio/SilentAudio.h"

namespace kb {

DeferredAudio::DeferredAudio(std::function<std::unique_ptr<AudioDevice>()> open) : open_(std::move(open)) {}

// Const because MasterVolume and BackendName are const yet may be the first call to need the
// device; even reading the volume opens it.
AudioDevice& DeferredAudio::Device() const {
  if (!device_) {
    device_ = open_ ? open_() : nullptr;
    // No opener and an opener that returns null both end in silence, so the reference is valid and
    // a failed opening is not tried again.
    if (!device_) device_ = std::make_unique<SilentAudio>();
  }
  return *device_;
}

void DeferredAudio::Open() { Device(); }
ClipHandle DeferredAudio::LoadClip(const AudioClip& clip) { return Device().LoadClip(clip); }
VoiceHandle DeferredAudio::Play(ClipHandle clip, bool loop, float volume) { return Device().Play(clip, loop, volume); }
void DeferredAudio::Stop(VoiceHandle voice) { Device().Stop(voice); }
void DeferredAudio::StopAll() {
  if (device_) device_->StopAll();
}
void DeferredAudio::SetVoiceVolume(VoiceHandle voice, float volume) { Device().SetVoiceVolume(voice, volume); }
bool DeferredAudio::IsPlaying(VoiceHandle voice) const { return device_ && device_->IsPlaying(voice); }
void DeferredAudio::SetMasterVolume(float volume) { Device().SetMasterVolume(volume); }
float DeferredAudio::MasterVolume() const { return Device().MasterVolume(); }
void DeferredAudio::SetEngineRunning(bool running) { Device().SetEngineRunning(running); }
void DeferredAudio::SetEngineRpm(float rpm) { Device().SetEngineRpm(rpm); }
void DeferredAudio::SetEngineVolume(float volume) { Device().SetEngineVolume(volume); }
void DeferredAudio::Advance(double seconds) {
  if (device_) device_->Advance(seconds);
}
std::string DeferredAudio::BackendName() const { return Device().BackendName(); }

}  // namespace kb
