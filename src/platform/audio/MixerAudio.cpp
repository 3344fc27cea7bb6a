/*
 * Plays clips and the engine note through SDL_mixer, whose functions are found at run time and
 * called through the table that Mix() returns. Open loads the library, opens the sound device and
 * hooks the engine note into the finished mix; Impl's destructor takes all this down again. A clip
 * handle is an index into `chunks`, while a voice handle is a fresh id mapped to a channel, so an
 * old handle cannot touch a newer sound on the same channel. The game's side and SDL's audio
 * thread share only atomics: `engineGain` and the settings inside EngineNote.
 */
#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/EngineNote.h"
#include "platform/audio/SoftwareMixer.h"
#include "platform/audio/WavEncoding.h"
#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"

namespace kb {
namespace {

constexpr int kChunkFrames = 1024;  // ~23 ms: short enough for a click to feel instant
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;

// SDL_mixer and its decoders' chain (synthesisers, sound servers, codecs) are opened with the
// sound card, after the first frame, rather than loaded at exec.
constexpr const char* kMixerSoname = "libSDL2_mixer-2.0.so.0";

// The pointer types come from SDL_mixer's own declarations, so a lookup cannot drift from the
// header's signatures. A function used through Mix() needs both a member here and a Find in
// LoadMixer.
struct MixerLibrary {
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_MasterVolume) MasterVolume = nullptr;
  decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_SetPostMix) SetPostMix = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
};

// Loaded once for the process (a sound card reopened finds it there); nullptr when it cannot be.
const MixerLibrary* LoadMixer(std::string& whyNot) {
  // Static like the result, so a later call after a failed load still reports the reason; the load
  // itself is not repeated.
  static std::string why;
  static const MixerLibrary* loaded = [] {
    SharedLibrary object(kMixerSoname);
    static MixerLibrary m;
    // One missing function fails the whole load, and the partly filled table is never handed out.
    const bool ok = object.Find("Mix_AllocateChannels", m.AllocateChannels) &&
                    object.Find("Mix_CloseAudio", m.CloseAudio) && object.Find("Mix_FreeChunk", m.FreeChunk) &&
                    object.Find("Mix_HaltChannel", m.HaltChannel) && object.Find("Mix_LoadWAV_RW", m.LoadWAV_RW) &&
                    object.Find("Mix_MasterVolume", m.MasterVolume) &&
                    object.Find("Mix_OpenAudioDevice", m.OpenAudioDevice) &&
                    object.Find("Mix_PlayChannel", m.PlayChannel) && object.Find("Mix_Playing", m.Playing) &&
                    object.Find("Mix_QuerySpec", m.QuerySpec) && object.Find("Mix_SetPostMix", m.SetPostMix) &&
                    object.Find("Mix_Volume", m.Volume);
    why = object.whyNot();
    return ok ? &m : static_cast<MixerLibrary*>(nullptr);
  }();
  whyNot = why;
  return loaded;
}

// Only reached once Open has loaded the library.
const MixerLibrary& Mix() {
  // Dereferences without a check, so a successful LoadMixer has to come first.
  std::string ignored;
  return *LoadMixer(ignored);
}

// Maps 0..1 to SDL_mixer's whole steps up to 128: 0.5 gives 64, and 0.3 gives 38.4, rounded to 38.
int MixerVolume(float volume) { return static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME)); }

}  // namespace

struct MixerAudio::Impl {
  // Owned here and freed only in the destructor; entries are never removed, so clip ids stay
  // valid.
  std::vector<Mix_Chunk*> chunks;
  std::vector<int> channelVoice;                 // voice id on each channel, -1 for none
  std::unordered_map<int, int> voiceChannel;     // voice id -> channel, for voices not yet replaced
  // Counts up and never reuses an id, which is how ChannelOf tells an old voice from a new one.
  int nextVoiceId = 0;
  float masterVolume = 1.f;
  std::atomic<float> engineGain{1.f};
  EngineNote engine{kAudioSampleRate};

  ~Impl() {
    // The order matters: the hook goes first because it uses this object's engine, and channels
    // are halted before the chunks they play are freed. The last two calls undo what Open did.
    Mix().SetPostMix(nullptr, nullptr);
    Mix().HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks) Mix().FreeChunk(chunk);
    Mix().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Runs on SDL's audio thread; the stream is signed 16-bit stereo, as opened.
  static void AddEngine(void* self, Uint8* stream, int bytes) {
    auto* impl = static_cast<Impl*>(self);
    auto* samples = reinterpret_cast<Sint16*>(stream);
    // A frame is two 16-bit samples, 4 bytes: 4096 bytes are 1024 frames, rendered as four blocks
    // of 256. The block sits on the stack, so the audio thread allocates nothing here.
    const size_t frames = static_cast<size_t>(bytes) / (2 * sizeof(Sint16));
    float block[2 * 256];
    for (size_t done = 0; done < frames;) {
      const size_t n = std::min<size_t>(256, frames - done);
      // RenderAdd adds to what is there, so the block has to start at zero each time.
      std::fill(block, block + 2 * n, 0.f);
      impl->engine.RenderAdd(block, n, impl->engineGain.load(std::memory_order_relaxed));
      for (size_t i = 0; i < 2 * n; ++i) {
        // Summed in a wider type and then clamped: 30000 + 4000 comes out as 32767 rather than
        // wrapping to a negative sample.
        const long mixed = samples[2 * done + i] + std::lround(block[i] * 32767.f);
        samples[2 * done + i] = static_cast<Sint16>(std::clamp(mixed, -32768L, 32767L));
      }
      done += n;
    }
  }

  // Takes the lowest channel that is not playing. When all are busy the count doubles up to the
  // limit, and the old count is the index of the first new channel: with 16 busy it grows to 32
  // and returns 16. At 256 it returns -1.
  int FreeChannel() {
    const int count = static_cast<int>(channelVoice.size());
    for (int c = 0; c < count; ++c)
      if (!Mix().Playing(c)) return c;
    if (count >= kMaxChannels) return -1;
    const int grown = std::min(kMaxChannels, count * 2);
    Mix().AllocateChannels(grown);
    channelVoice.resize(static_cast<size_t>(grown), -1);
    return count;
  }

  // The channel still carrying this voice, or -1 once it has been handed to another voice.
  int ChannelOf(VoiceHandle voice) const {
    // A finished voice keeps its channel until another takes it, so a result here does not mean
    // the voice still sounds; IsPlaying asks the mixer as well.
    auto it = voiceChannel.find(voice.id);
    if (it == voiceChannel.end()) return -1;
    return channelVoice[static_cast<size_t>(it->second)] == voice.id ? it->second : -1;
  }

  void Assign(int channel, int voiceId) {
    const int previous = channelVoice[static_cast<size_t>(channel)];
    // Dropping the previous voice keeps the map to one entry per channel, however many sounds are
    // played. If voice 20 takes channel 3 from voice 7, handle 7 finds nothing from then on.
    if (previous >= 0) voiceChannel.erase(previous);
    channelVoice[static_cast<size_t>(channel)] = voiceId;
    voiceChannel[voiceId] = channel;
  }
};

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string& whyNot) {
  if (!LoadMixer(whyNot)) return nullptr;
  // QuerySpec returns how often the device has been opened. SDL_mixer has one set of channels and
  // one post-mix hook per process, so a second owner would disturb the first.
  if (Mix().QuerySpec(nullptr, nullptr, nullptr) != 0) {
    whyNot = "the sound device is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    whyNot = SDL_GetError();
    return nullptr;
  }
  // No format changes allowed: SDL converts for us, and the engine callback can rely on
  // 16-bit stereo at our own rate.
  if (Mix().OpenAudioDevice(kAudioSampleRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
    // The message is copied before the shutdown call below can change it.
    whyNot = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Made only once the device is open, because Impl's destructor closes it and quits the audio
  // subsystem.
  auto impl = std::make_unique<Impl>();
  // Sized by the number of channels actually granted, since FreeChannel takes this size as the
  // channel count.
  impl->channelVoice.assign(static_cast<size_t>(Mix().AllocateChannels(kInitialChannels)), -1);
  Mix().MasterVolume(MIX_MAX_VOLUME);
  // The hook keeps a raw pointer; it stays good because moving the unique_ptr leaves the Impl at
  // the same address.
  Mix().SetPostMix(&Impl::AddEngine, impl.get());
  return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(impl)));
}

MixerAudio::MixerAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is complete, as unique_ptr needs for deleting it.
MixerAudio::~MixerAudio() = default;

ClipHandle MixerAudio::LoadClip(const AudioClip& clip) {
  const std::vector<uint8_t> wav = EncodeWav(clip);
  // The final 1 makes SDL_mixer close the memory stream, also on failure. The chunk holds its own
  // converted samples, so `wav` may go when this returns.
  Mix_Chunk* chunk = Mix().LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) {
    Log::Error("Audio: could not load clip ", clip.name, ": ", SDL_GetError());
    return {};
  }
  impl_->chunks.push_back(chunk);
  return {static_cast<int>(impl_->chunks.size()) - 1};
}

VoiceHandle MixerAudio::Play(ClipHandle clip, bool loop, float volume) {
  if (!clip.Valid() || static_cast<size_t>(clip.id) >= impl_->chunks.size()) return {};
  const int channel = impl_->FreeChannel();
  if (channel < 0) {
    Log::Warning("Audio: every channel is busy; a sound was dropped");
    return {};
  }
  // Volume first, so the first samples already come out at the right level.
  Mix().Volume(channel, MixerVolume(volume));
  // -1 repeats without end, 0 plays once. On failure no id is used up and the channel's old entry
  // stays.
  if (Mix().PlayChannel(channel, impl_->chunks[static_cast<size_t>(clip.id)], loop ? -1 : 0) < 0) {
    Log::Warning("Audio: could not play a clip: ", SDL_GetError());
    return {};
  }
  const int id = impl_->nextVoiceId++;
  impl_->Assign(channel, id);
  return {id};
}

void MixerAudio::Stop(VoiceHandle voice) {
  const int channel = impl_->ChannelOf(voice);
  if (channel >= 0) Mix().HaltChannel(channel);
}

// Silences the clip channels only; the engine note is added after them and runs until
// SetEngineRunning(false).
void MixerAudio::StopAll() { Mix().HaltChannel(-1); }

void MixerAudio::SetVoiceVolume(VoiceHandle voice, float volume) {
  const int channel = impl_->ChannelOf(voice);
  if (channel >= 0) Mix().Volume(channel, MixerVolume(volume));
}

bool MixerAudio::IsPlaying(VoiceHandle voice) const {
  const int channel = impl_->ChannelOf(voice);
  return channel >= 0 && Mix().Playing(channel) != 0;
}

void MixerAudio::SetMasterVolume(float volume) {
  impl_->masterVolume = ClampVolume(volume);
  Mix().MasterVolume(MixerVolume(impl_->masterVolume));
  // The engine joins after the channels are mixed, past the reach of the mixer's master volume, so
  // it needs its own copy of the gain.
  impl_->engineGain.store(impl_->masterVolume, std::memory_order_relaxed);
}

float MixerAudio::MasterVolume() const { return impl_->masterVolume; }
void MixerAudio::SetEngineRunning(bool running) { impl_->engine.SetRunning(running); }
void MixerAudio::SetEngineRpm(float rpm) { impl_->engine.SetRpm(rpm); }
void MixerAudio::SetEngineVolume(float volume) { impl_->engine.SetVolume(volume); }
// Nothing to do: SDL's audio thread moves playback on by itself.
void MixerAudio::Advance(double) {}
std::string MixerAudio::BackendName() const { return "sdl_mixer"; }

std::string MixerAudio::DriverName() const {
  const char* driver = SDL_GetCurrentAudioDriver();
  // SDL returns null when no audio driver is running, and a std::string cannot be built from null.
  return driver ? driver : "";
}

}  // namespace kb
