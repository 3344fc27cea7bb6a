/*
 * Play turns the clip name into a handle through AudioSystem, starts a voice and remembers the
 * volume it gave; LateUpdate compares that with the volume wanted now and passes a change on. An
 * invalid voice_ marks a source with nothing to stop or update.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoftwareMixer.h"
#include "platform/scenefile/Registry.h"

namespace kb {

namespace {
[[maybe_unused]] const RegisterEnum<AudioGroup> kAudioGroupNames("AudioGroup", {{"Effects", 0}, {"Music", 1}});
}  // namespace

float AudioSource::EffectiveVolume() const {
  // Muting sets the volume to 0 but leaves the voice running. The master volume is left out
  // because the device applies it.
  return mute ? 0.f : ClampVolume(volume) * AudioListener::GroupVolume(group);
}

void AudioSource::Play() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  AudioDevice& device = audio->device();
  if (voice_.Valid()) device.Stop(voice_);
  // Cleared before the lookup, so an unknown clip leaves no stale handle behind.
  voice_ = {};
  const ClipHandle handle = audio->Clip(clip);
  if (!handle.Valid()) return;
  appliedVolume_ = EffectiveVolume();
  voice_ = device.Play(handle, loop, appliedVolume_);
}

void AudioSource::Stop() {
  if (!voice_.Valid()) return;
  if (AudioSystem* audio = AudioSystem::Current()) audio->device().Stop(voice_);
  voice_ = {};
}

bool AudioSource::isPlaying() const {
  if (!voice_.Valid()) return false;
  AudioSystem* audio = AudioSystem::Current();
  // voice_ stays valid after a one-shot ends, so the device has to be asked.
  return audio && audio->device().IsPlaying(voice_);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Volume and mute may be changed at any time (a fade, a scenario); the voice follows.
void AudioSource::LateUpdate() {
  if (!voice_.Valid()) return;
  const float wanted = EffectiveVolume();
  if (wanted == appliedVolume_) return;
  appliedVolume_ = wanted;
  if (AudioSystem* audio = AudioSystem::Current()) audio->device().SetVoiceVolume(voice_, wanted);
}

KB_REGISTER_COMPONENT(AudioSource) {
  r.Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("group", &AudioSource::group)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop);
}

}  // namespace kb
