/*
 * Flips the shared sound flag and keeps a label and the master volume in step with it. SoundClick
 * changes the flag first because both are worked out from it. Start applies the flag without
 * flipping it, so a new scene opens with the choice already made.
 */
#include "effects/AudioManager.h"

#include "platform/audio/AudioListener.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Text.h"
#include "state/StaticVAriables.h"

namespace {
void ApplyMasterVolume() { kb::AudioListener::SetVolume(StaticVAriables::sv_bsound ? 1.f : 0.f); }
}  // namespace

void AudioManager::OnEnable() {
  if (!staticscript_audio) staticscript_audio = this;
  checkButtonshow();
}

void AudioManager::OnDisable() { staticscript_audio = nullptr; }

void AudioManager::Start() {
  checkButtonshow();
  ApplyMasterVolume();
}

void AudioManager::checkButtonshow() {
  // The label is optional; without one the switch still mutes and unmutes.
  if (mText_sound) mText_sound->text = StaticVAriables::sv_bsound ? "SOUND OFF" : "SOUND ON";
}

void AudioManager::SoundClick() {
  StaticVAriables::sv_bsound = !StaticVAriables::sv_bsound;
  checkButtonshow();
  ApplyMasterVolume();
}

KB_REGISTER_COMPONENT(AudioManager) {
  r.Field("mText_sound", &AudioManager::mText_sound)
      .Operation("SoundClick", &AudioManager::SoundClick)
      .Operation("checkButtonshow", &AudioManager::checkButtonshow);
}
