#pragma once
// The player's music and effects volumes, kept in the stored settings ("MusicVolume",
// "EffectsVolume", 0 to 1, full until the player changes them) and put on the running game's
// audio, under the sound switch's master volume.

#include <string>

#include "platform/audio/AudioHandles.h"

namespace PlayerVolumes {

const std::string& KeyOf(kb::AudioGroup group);
// The stored volume, pulled into 0..1 (a damaged value reads as full).
float Stored(kb::AudioGroup group);
// Stores the volume and puts it on the audio at once.
void Store(kb::AudioGroup group, float volume);
// Puts both stored volumes on the audio (each scene's listener does this as it comes up).
void ApplyStored();

}  // namespace PlayerVolumes
