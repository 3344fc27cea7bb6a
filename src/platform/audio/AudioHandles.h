#pragma once
// Handles the audio backends give out. A handle that was never issued, or whose voice has
// ended, is simply ignored by every operation.

namespace kb {

// What a sound is to the player's volume settings: music or an effect (clicks, jingles, the
// engine).
enum class AudioGroup { Effects = 0, Music = 1 };

struct ClipHandle {
  int id = -1;
  bool Valid() const { return id >= 0; }
  bool operator==(const ClipHandle&) const = default;
};

struct VoiceHandle {
  int id = -1;
  bool Valid() const { return id >= 0; }
  bool operator==(const VoiceHandle&) const = default;
};

}  // namespace kb
