/*
 * Builds a WAV image in memory, a 44-byte header followed by mono 16-bit samples, and optionally
 * writes it to disk. The Put helpers append to one vector, so the order of calls is the file
 * layout.
 */
#include "platform/audio/WavEncoding.h"

#include <fstream>

#include "platform/core/Log.h"

namespace kb {
namespace {

// Shifts put the low byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
  constexpr uint16_t kChannels = 1;
  constexpr uint16_t kBytesPerSample = 2;
  const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * kBytesPerSample);
  const auto rate = static_cast<uint32_t>(clip.sampleRate);

  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts what follows this field, the 44 header bytes less the first 8: 100 samples make 200
  // data bytes and 236 here.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // integer PCM
  PutU16(out, kChannels);
  PutU32(out, rate);
  PutU32(out, rate * kChannels * kBytesPerSample);
  PutU16(out, kChannels * kBytesPerSample);
  PutU16(out, 8 * kBytesPerSample);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  // The cast keeps the bit pattern, so -1 is stored as FF FF.
  for (int16_t s : clip.samples) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

bool WriteWavFile(const AudioClip& clip, const std::string& path) {
  const std::vector<uint8_t> bytes = EncodeWav(clip);
  // Binary mode stops Windows from expanding 0x0A bytes into two.
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also shows here, since writing to a failed stream does nothing.
  if (!file) {
    Log::Error("Audio: could not write ", path);
    return false;
  }
  return true;
}

}  // namespace kb
