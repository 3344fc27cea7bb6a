#pragma once
// Clips as RIFF/WAVE bytes: SDL_mixer loads them from memory (converting to whatever the
// device wants), and the same bytes written to disk let a person listen to a clip.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace kb {

std::vector<uint8_t> EncodeWav(const AudioClip& clip);

// Logs and returns false when the file cannot be written.
bool WriteWavFile(const AudioClip& clip, const std::string& path);

}  // namespace kb
