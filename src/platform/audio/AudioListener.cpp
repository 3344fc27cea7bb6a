/*
 * Passes volume calls on to the current engine's AudioSystem: the master volume lives in its
 * device, the group volumes in the system itself. The system is looked up at each call, so no
 * pointer to it is kept here.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/scenefile/Registry.h"

namespace kb {

float AudioListener::volume() {
  AudioSystem* audio = AudioSystem::Current();
  return audio ? audio->device().MasterVolume() : 1.f;
}

void AudioListener::SetVolume(float volume) {
  if (AudioSystem* audio = AudioSystem::Current()) audio->device().SetMasterVolume(volume);
}

float AudioListener::GroupVolume(AudioGroup group) {
  AudioSystem* audio = AudioSystem::Current();
  return audio ? audio->GroupVolume(group) : 1.f;
}

void AudioListener::SetGroupVolume(AudioGroup group, float volume) {
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetGroupVolume(group, volume);
}

KB_REGISTER_COMPONENT(AudioListener) {}

}  // namespace kb
