/*
 * Keeps clips and playing voices, and sums them into interleaved stereo. Play adds a voice that
 * points at its clip; Mix adds up the voices and the engine note, then calls Skip, which moves
 * positions on and drops finished one-shots. A voice is playing exactly as long as it is in
 * voices_, so handles of ended voices simply find nothing. Between calls each position stays below
 * its clip's length.
 */
#include "platform/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

namespace kb {

// NaN fails the comparison and becomes 0.
float ClampVolume(float volume) { return volume > 0.f ? std::min(volume, 1.f) : 0.f; }

SoftwareMixer::SoftwareMixer(int sampleRate) : sampleRate_(sampleRate), engine_(sampleRate) {}

ClipHandle SoftwareMixer::AddClip(AudioClip clip) {
  clips_.push_back(std::move(clip));
  // The handle is the clip's index; clips are never removed, so it stays good for the mixer's
  // life.
  return {static_cast<int>(clips_.size()) - 1};
}

const AudioClip* SoftwareMixer::Clip(ClipHandle clip) const {
  if (!clip.Valid() || static_cast<size_t>(clip.id) >= clips_.size()) return nullptr;
  return &clips_[static_cast<size_t>(clip.id)];
}

VoiceHandle SoftwareMixer::Play(ClipHandle clip, bool loop, float volume) {
  const AudioClip* source = Clip(clip);
  // Empty clips are refused because looping one would make Advance take a remainder by zero.
  if (!source || source->samples.empty()) return {};
  // Ids count up and are not reused when a voice ends, so an old handle can't reach a newer voice.
  voices_.push_back({nextVoiceId_++, source, 0, loop, ClampVolume(volume)});
  return {voices_.back().id};
}

SoftwareMixer::Voice* SoftwareMixer::Find(VoiceHandle voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice.id; });
  return it == voices_.end() ? nullptr : &*it;
}

const SoftwareMixer::Voice* SoftwareMixer::Find(VoiceHandle voice) const {
  return const_cast<SoftwareMixer*>(this)->Find(voice);
}

void SoftwareMixer::Stop(VoiceHandle voice) {
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice.id; });
}

void SoftwareMixer::StopAll() { voices_.clear(); }

void SoftwareMixer::SetVoiceVolume(VoiceHandle voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = ClampVolume(volume);
}

float SoftwareMixer::VoiceVolume(VoiceHandle voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume : 0.f;
}

bool SoftwareMixer::IsPlaying(VoiceHandle voice) const { return Find(voice) != nullptr; }
size_t SoftwareMixer::PlayingCount() const { return voices_.size(); }

void SoftwareMixer::SetMasterVolume(float volume) { masterVolume_ = ClampVolume(volume); }
float SoftwareMixer::MasterVolume() const { return masterVolume_; }
EngineNote& SoftwareMixer::Engine() { return engine_; }
const EngineNote& SoftwareMixer::Engine() const { return engine_; }
int SoftwareMixer::SampleRate() const { return sampleRate_; }

bool SoftwareMixer::Advance(Voice& voice, size_t frames) {
  const size_t length = voice.clip->samples.size();
  voice.position += frames;
  if (voice.position < length) return true;
  if (!voice.loop) return false;
  // A remainder, since one step may span several loops: length 100, position 90 and 250 frames
  // give 340, which wraps to 40.
  voice.position %= length;
  return true;
}

void SoftwareMixer::MixVoice(Voice& voice, std::span<float> stereo) {
  const std::vector<int16_t>& samples = voice.clip->samples;
  // Dividing by 32768 brings 16-bit samples into -1..1: a sample of 16384 at volume 0.5 and full
  // master adds 0.25.
  const float gain = voice.volume * masterVolume_ / 32768.f;
  const size_t frames = stereo.size() / 2;
  // Works on a copy: Skip moves the real position after mixing, and writing it here would count
  // the frames twice.
  size_t position = voice.position;
  for (size_t i = 0; i < frames; ++i) {
    if (position == samples.size()) {
      if (!voice.loop) break;
      position = 0;
    }
    const float s = samples[position++] * gain;
    stereo[2 * i] += s;
    stereo[2 * i + 1] += s;
  }
}

void SoftwareMixer::Mix(std::span<float> stereo) {
  std::fill(stereo.begin(), stereo.end(), 0.f);
  for (Voice& v : voices_) MixVoice(v, stereo);
  engine_.RenderAdd(stereo.data(), stereo.size() / 2, masterVolume_);
  // Clamped only after everything is summed, so a loud voice can still be offset by one of
  // opposite sign.
  for (float& s : stereo) s = std::clamp(s, -1.f, 1.f);
  Skip(stereo.size() / 2);
}

void SoftwareMixer::Skip(size_t frames) {
  std::erase_if(voices_, [frames](Voice& v) { return !Advance(v, frames); });
}

}  // namespace kb
