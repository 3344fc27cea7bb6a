/*
 * Passes each request to a SoftwareMixer, then appends a Call describing it to a bounded history.
 * The engine's rpm and volume setters skip the history. Playback moves only through Advance, which
 * turns seconds into whole frames and skips them, or Render, which mixes frames and moves the
 * voices by as many; using both for the same stretch of time moves the voices twice.
 */
#include "platform/audio/SilentAudio.h"

#include <cmath>

namespace kb {
namespace {
constexpr size_t kCallHistoryCap = 4096;
}

SilentAudio::SilentAudio() = default;

void SilentAudio::Record(Call call) {
  // At 4096 entries the oldest 1024 go at once, so the shift of the remaining 3072 is paid once
  // per 1024 calls rather than on each.
  if (calls_.size() >= kCallHistoryCap) calls_.erase(calls_.begin(), calls_.begin() + kCallHistoryCap / 4);
  calls_.push_back(call);
}

ClipHandle SilentAudio::LoadClip(const AudioClip& clip) {
  const ClipHandle handle = mixer_.AddClip(clip);
  Record({CallKind::LoadClip, handle, {}, 0});
  return handle;
}

VoiceHandle SilentAudio::Play(ClipHandle clip, bool loop, float volume) {
  const VoiceHandle voice = mixer_.Play(clip, loop, volume);
  // A refused play is recorded too, with the invalid handle; the value holds the loop flag, not
  // the volume.
  Record({CallKind::Play, clip, voice, loop ? 1.f : 0.f});
  return voice;
}

void SilentAudio::Stop(VoiceHandle voice) {
  mixer_.Stop(voice);
  Record({CallKind::Stop, {}, voice, 0});
}

void SilentAudio::StopAll() {
  mixer_.StopAll();
  Record({CallKind::StopAll, {}, {}, 0});
}

void SilentAudio::SetVoiceVolume(VoiceHandle voice, float volume) {
  mixer_.SetVoiceVolume(voice, volume);
  Record({CallKind::VoiceVolume, {}, voice, ClampVolume(volume)});
}

bool SilentAudio::IsPlaying(VoiceHandle voice) const { return mixer_.IsPlaying(voice); }

void SilentAudio::SetMasterVolume(float volume) {
  mixer_.SetMasterVolume(volume);
  Record({CallKind::MasterVolume, {}, {}, mixer_.MasterVolume()});
}

float SilentAudio::MasterVolume() const { return mixer_.MasterVolume(); }

void SilentAudio::SetEngineRunning(bool running) {
  mixer_.Engine().SetRunning(running);
  Record({CallKind::EngineRunning, {}, {}, running ? 1.f : 0.f});
}

void SilentAudio::SetEngineRpm(float rpm) { mixer_.Engine().SetRpm(rpm); }
void SilentAudio::SetEngineVolume(float volume) { mixer_.Engine().SetVolume(volume); }

void SilentAudio::Advance(double seconds) {
  // Written as a negation so that NaN is turned away as well; once added, it would stay in
  // pendingFrames_ for good.
  if (!(seconds > 0)) return;
  pendingFrames_ += seconds * mixer_.SampleRate();
  // With 735.5 frames pending, 735 are skipped and 0.5 waits for the next call, so short steps
  // don't lose time.
  const double whole = std::floor(pendingFrames_);
  pendingFrames_ -= whole;
  mixer_.Skip(static_cast<size_t>(whole));
}

std::string SilentAudio::BackendName() const { return "silent"; }

const std::vector<SilentAudio::Call>& SilentAudio::Calls() const { return calls_; }
void SilentAudio::ClearCalls() { calls_.clear(); }
float SilentAudio::EngineRpm() const { return mixer_.Engine().Rpm(); }
bool SilentAudio::EngineRunning() const { return mixer_.Engine().Running(); }
float SilentAudio::EngineVolume() const { return mixer_.Engine().Volume(); }
const SoftwareMixer& SilentAudio::Mixer() const { return mixer_; }

std::vector<float> SilentAudio::Render(size_t frames) {
  std::vector<float> stereo(frames * 2);
  mixer_.Mix(stereo);
  return stereo;
}

}  // namespace kb
