/*
 * Each enabling sets the master volume to 1 or 0 from the shared sound flag, then applies the
 * stored group volumes.
 */
#include "effects/AudioListenerCheck.h"

#include "effects/PlayerVolumes.h"
#include "platform/audio/AudioListener.h"
#include "platform/scenefile/Registry.h"
#include "state/StaticVAriables.h"

void AudioListenerCheck::OnEnable() {
  kb::AudioListener::SetVolume(StaticVAriables::sv_bsound ? 1.f : 0.f);
  PlayerVolumes::ApplyStored();
}

KB_REGISTER_COMPONENT(AudioListenerCheck) {}
