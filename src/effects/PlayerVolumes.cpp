/*
 * Keeps one volume per audio group in the stored settings and passes it to the audio. Stored
 * corrects bad values on reading and Store on writing, so both hand on a number within 0..1.
 */
#include "effects/PlayerVolumes.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"

namespace PlayerVolumes {

const std::string& KeyOf(kb::AudioGroup group) {
  static const std::string music = "MusicVolume", effects = "EffectsVolume";
  return group == kb::AudioGroup::Music ? music : effects;
}

float Stored(kb::AudioGroup group) {
  const float v = kb::Prefs::GetFloat(KeyOf(group), 1.f);
  if (v >= 0.f && v <= 1.f) return v;  // a NaN fails both
  // A stored 1.7 plays as 1 and -0.2 as 0. The setting itself is not rewritten, so the warning
  // returns at each read.
  const float played = std::isnan(v) ? 1.f : std::clamp(v, 0.f, 1.f);
  kb::Log::Warning("stored ", KeyOf(group), " ", v, " is outside 0..1; it plays as ", played);
  return played;
}

void Store(kb::AudioGroup group, float volume) {
  // Anything not finite becomes full volume here, even negative infinity, which Stored would clamp
  // to 0.
  const float v = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
  kb::Prefs::SetFloat(KeyOf(group), v);
  kb::AudioListener::SetGroupVolume(group, v);
}

void ApplyStored() {
  for (kb::AudioGroup group : {kb::AudioGroup::Music, kb::AudioGroup::Effects})
    kb::AudioListener::SetGroupVolume(group, Stored(group));
}

}  // namespace PlayerVolumes
