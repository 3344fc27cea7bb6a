/*
 * Serves clips by name and owns the audio device. Clip looks among the handles already loaded,
 * then among the built-in sounds, which are synthesised on first use and shared by the process,
 * and loads the result into this system's device. The group volumes are just stored here, for
 * AudioSource to multiply in.
 */
#include "platform/audio/AudioSystem.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/audio/ClipSynth.h"
#include "platform/audio/SoftwareMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace kb {
namespace {

struct BuiltIn {
  const char* name;
  ClipId id;
};

// The names ClipSynth gives its clips, so a scene can ask for one without synthesising all.
constexpr BuiltIn kBuiltIns[] = {
    {"button_click", ClipId::ButtonClick},     {"level_win", ClipId::LevelWin},
    {"level_fail", ClipId::LevelFail},         {"music_menu", ClipId::MenuMusic},
    {"music_loading", ClipId::LoadingMusic},   {"music_showroom", ClipId::ShowroomMusic},
    {"music_level_select", ClipId::LevelSelectionMusic}, {"music_city", ClipId::CityMusic},
    {"music_village", ClipId::VillageMusic},
};

// Synthesised once per process: the samples are the same on every run, and a second game
// host (tests start many) should not pay for them again.
const AudioClip* SynthesisedClip(const std::string& name) {
  // A std::map, because the returned pointers must stay valid as more clips are added.
  static std::map<std::string, AudioClip> made;
  if (auto it = made.find(name); it != made.end()) return &it->second;
  for (const BuiltIn& b : kBuiltIns)
    if (name == b.name) return &made.emplace(name, ClipSynth::Make(b.id)).first->second;
  return nullptr;
}

AudioBackend gDefaultBackend = AudioBackend::Silent;

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  // Clip, AddClip and OnPhase use device_ without a check, so it must not be null.
  if (!device_) device_ = CreateAudioDevice(AudioBackend::Silent);
}

AudioSystem::~AudioSystem() {
  if (device_) device_->StopAll();
}

// The mask keeps the index at 0 or 1; a group numbered 2 would share slot 0 with Effects.
float AudioSystem::GroupVolume(AudioGroup group) const { return groupVolumes_[static_cast<int>(group) & 1]; }

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
  groupVolumes_[static_cast<int>(group) & 1] = ClampVolume(volume);
}

AudioSystem* AudioSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<AudioSystem>() : nullptr;
}

ClipHandle AudioSystem::Clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  const AudioClip* clip = SynthesisedClip(name);
  if (!clip) {
    if (reportedMissing_.insert(name).second) Log::Error("Audio: no clip named \"", name, "\"");
    return {};
  }
  const ClipHandle handle = device_->LoadClip(*clip);
  // A failed load is not stored, so the next request tries again.
  if (handle.Valid()) clips_[name] = handle;
  return handle;
}

// The first clip under a name wins: a later one gets the old handle and is not loaded.
ClipHandle AudioSystem::AddClip(const AudioClip& clip) {
  if (auto it = clips_.find(clip.name); it != clips_.end()) return it->second;
  const ClipHandle handle = device_->LoadClip(clip);
  if (handle.Valid()) clips_[clip.name] = handle;
  return handle;
}

void AudioSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::FrameEnd) return;
  Engine* e = Engine::Current();
  // Unscaled, as the device expects real time whatever the game's time scale.
  if (e) device_->Advance(e->clock().unscaledDeltaTime);
}

std::vector<std::string> AudioSystem::BuiltInClipNames() {
  std::vector<std::string> names;
  for (const BuiltIn& b : kBuiltIns) names.emplace_back(b.name);
  return names;
}

void AudioSystem::SetDefaultBackend(AudioBackend backend) { gDefaultBackend = backend; }

// Scopes must end in reverse order of their start, or an outer one puts back the wrong backend.
ScopedAudioBackend::ScopedAudioBackend(AudioBackend backend) : previous_(gDefaultBackend) { gDefaultBackend = backend; }
ScopedAudioBackend::~ScopedAudioBackend() { gDefaultBackend = previous_; }

// KB_AUDIO wins over the default; unset, empty or unknown values fall through to it.
AudioBackend AudioSystem::ChosenBackend() {
  if (const char* env = std::getenv("KB_AUDIO"); env && *env) {
    if (std::strcmp(env, "sound") == 0) return AudioBackend::SoundCard;
    if (std::strcmp(env, "silent") == 0) return AudioBackend::Silent;
    Log::Warning("Audio: KB_AUDIO=\"", env, "\" is neither \"sound\" nor \"silent\"; ignored");
  }
  return gDefaultBackend;
}

}  // namespace kb
