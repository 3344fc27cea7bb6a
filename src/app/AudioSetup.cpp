// Sound for every game host: the audio system with the backend the run asks for (silent
// unless a windowed run or KB_AUDIO=sound wants the sound card), and the scenario
// checks that let a script hear what the game is playing.

#include <memory>

#include "app/GameHost.h"
#include "app/HostSetup.h"
#include "app/ScenarioCommands.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/DeferredAudio.h"
#include "platform/core/Engine.h"
#include "platform/scenefile/Registry.h"

namespace kb::app {
namespace {

// The master volume reads as "AudioListener.volume", the way the game code names it.
FieldResolverRegistration kListenerVolume([](const std::string& owner, const std::string& field, std::string& text) {
  if (owner != "AudioListener" || field != "volume" || !AudioSystem::Current()) return false;
  text = FieldTraits<float>::Text(AudioListener::volume());
  return true;
});

// Clips heard now, by the sources that play them (a source of the scene, alive and sounding).
bool ClipPlaying(const std::string& clip) {
  for (AudioSource* source : Engine::Get().FindObjectsOfType<AudioSource>())
    if (source->clip == clip && source->isPlaying()) return true;
  return false;
}

}  // namespace
}  // namespace kb::app

// The sound card opens when the game first makes a sound, or when a windowed run has shown
// its first frame: opening it holds up whatever waits for it by a tenth of a second.
KB_HOST_SETUP(audio, 30) {
  const kb::AudioBackend backend = kb::AudioSystem::ChosenBackend();
  std::unique_ptr<kb::AudioDevice> device =
      backend == kb::AudioBackend::SoundCard
          ? std::make_unique<kb::DeferredAudio>([] { return kb::CreateAudioDevice(kb::AudioBackend::SoundCard); })
          : kb::CreateAudioDevice(backend);
  host.engine().AddSystem(std::make_unique<kb::AudioSystem>(std::move(device)));
}

KB_SCENARIO_EXPECT(playing, "expect playing CLIP true|false") {
  if (args.size() != 2 || (args[1] != "true" && args[1] != "false"))
    return ctx.Malformed("expect playing needs a clip name and true or false");
  if (!ctx.RequireStarted()) return false;
  const std::string actual = kb::app::ClipPlaying(args[0]) ? "true" : "false";
  if (actual != args[1]) return ctx.Expected(args[0] + " playing " + args[1], actual);
  return true;
}
