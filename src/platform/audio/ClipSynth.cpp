/*
 * Composes the game's click, jingles and looping music from note lists and renders them to
 * AudioClips. Each composing function fills its own NoteRenderer with notes placed in beats,
 * renders it as a loop of a given length or as a one-shot, and hands the signal to
 * AudioClip::FromSignal with a peak level from ClipSynth. Make picks the function for an id, and
 * MakeAll runs Make over AllIds. Nothing is kept between calls, so asking twice for a clip renders
 * it twice.
 */
#include "platform/audio/ClipSynth.h"

#include "platform/audio/NoteRenderer.h"

namespace kb {
namespace {

using I = Instrument;

// Note names as MIDI numbers, so the scores below read like lead sheets.
enum Pitch : int {
  // C4 is 60 and an octave is 12 apart, so the scores reach pitches without a name here by
  // arithmetic: Cs4 - 24 is 37, two octaves down, and D4 + 1 is 63, the D sharp. The enum is
  // unscoped so that pitches convert to int and 0 can stand among them as a rest.
  E1 = 28, F1 = 29, G1 = 31, A1 = 33, B1 = 35,
  C2 = 36, D2 = 38, E2 = 40, F2 = 41, G2 = 43, A2 = 45, Bb2 = 46, B2 = 47,
  C3 = 48, D3 = 50, E3 = 52, F3 = 53, Fs3 = 54, G3 = 55, A3 = 57, Bb3 = 58, B3 = 59,
  C4 = 60, Cs4 = 61, D4 = 62, E4 = 64, F4 = 65, Fs4 = 66, G4 = 67, A4 = 69, Bb4 = 70, B4 = 71,
  C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83,
  C6 = 84, D6 = 86, E6 = 88, G6 = 91,
};

// A run of equally spaced notes starting at `beat`.
void Line(NoteRenderer& r, double beat, double step, double held, const std::vector<int>& midis,
          float velocity, Instrument instrument) {
  for (int midi : midis) {
    // A 0 is a rest: it adds no note but still takes up its step. With a step of 0.5 from beat 0,
    // {E5, 0, G5} sounds E5 at beat 0 and G5 at beat 1.
    if (midi > 0) r.Add({beat, held, midi, velocity, instrument});
    beat += step;
  }
}

void Hats(NoteRenderer& r, double fromBeat, double toBeat, double step, double offset, float velocity) {
  for (double b = fromBeat + offset; b < toBeat; b += step) r.Add({b, 0, 0, velocity, I::Hat});
}

// The end is exclusive, so bar-by-bar calls never double a downbeat: b to b + 4 by 2 hits b and b
// + 2, and the next bar adds its own first kick.
void Kicks(NoteRenderer& r, double fromBeat, double toBeat, double step, float velocity) {
  for (double b = fromBeat; b < toBeat; b += step) r.Add({b, 0, 0, velocity, I::Kick});
}

// `loopBeats` has to match the bars written by the caller, such as 4 bars of 4 beats for 16.
AudioClip Music(const char* name, const NoteRenderer& r, double loopBeats) {
  return AudioClip::FromSignal(name, r.RenderLoop(loopBeats), true, ClipSynth::kMusicPeakDbfs);
}

// Bright and welcoming: C - G/B - Am - F under a singable pluck tune.
AudioClip MenuMusic() {
  NoteRenderer r(kAudioSampleRate, 96);
  // Neighbouring chords share notes so the pad moves little: from the third to the fourth only E4
  // shifts, to F4. Chords and roots are both indexed by bar, so each needs an entry per bar.
  const std::vector<std::vector<int>> chords = {{C4, E4, G4}, {B3, D4, G4}, {A3, C4, E4}, {A3, C4, F4}};
  const std::vector<int> roots = {C2, B1, A1, F1};
  for (int bar = 0; bar < 4; ++bar) {
    const double b = bar * 4.0;
    r.AddChord(b, 3.8, chords[bar], 0.45f, I::Pad);
    r.Add({b, 1.8, roots[bar], 0.9f, I::Bass});
    r.Add({b + 2, 1.8, roots[bar] + 12, 0.7f, I::Bass});
  }
  // Sixteen half-beat slots fill 8 beats, so the second phrase starts at beat 8 and the two
  // together fill the loop. The trailing zeros keep the slots aligned when a note is changed.
  Line(r, 0, 0.5, 0.45, {E5, 0, G5, 0, C6, 0, 0, 0, B5, A5, G5, 0, D5, 0, 0, 0}, 0.8f, I::Pluck);
  Line(r, 8, 0.5, 0.45, {C5, 0, E5, 0, A5, 0, G5, 0, F5, 0, E5, 0, D5, 0, 0, 0}, 0.8f, I::Pluck);
  Hats(r, 0, 16, 1, 0.5, 0.6f);
  return Music("music_menu", r, 16);
}

// Patient and even: a steady arpeggio over Am - F - C - G, no drums.
AudioClip LoadingMusic() {
  NoteRenderer r(kAudioSampleRate, 120);
  const std::vector<std::vector<int>> arps = {
      {A3, C4, E4, B4, E4, C4, A3, E4}, {F3, A3, C4, E4, C4, A3, F3, C4},
      {C4, E4, G4, D5, G4, E4, C4, G4}, {G3, B3, D4, A4, D4, B3, G3, D4}};
  const std::vector<int> roots = {A2, F2, C3, G2};
  for (int bar = 0; bar < 4; ++bar) {
    const double b = bar * 4.0;
    Line(r, b, 0.5, 0.4, arps[bar], 0.55f, I::Pluck);
    r.Add({b, 3.7, roots[bar], 0.6f, I::Bass});
    // The first and third arpeggio notes, an octave up, give the pad the root and fifth: A3 and E4
    // in the first bar become A4 and E5.
    r.AddChord(b, 3.8, {arps[bar][0] + 12, arps[bar][2] + 12}, 0.25f, I::Pad);
  }
  return Music("music_loading", r, 16);
}

// Cool and a bit swaggering for browsing cars: ii-V-I-VI with a walking bass and swung hats.
AudioClip ShowroomMusic() {
  NoteRenderer r(kAudioSampleRate, 104);
  const std::vector<std::vector<int>> chords = {{F3, A3, C4, E4}, {F3, B3, D4, G4}, {E3, G3, B3, D4}, {E3, G3, Cs4, A3}};
  const std::vector<std::vector<int>> walks = {{D2, F2, A2, C3}, {G1, B1, D2, F2}, {C2, E2, G2, B2}, {A1, Cs4 - 24, E2, G2}};
  for (int bar = 0; bar < 4; ++bar) {
    const double b = bar * 4.0;
    Line(r, b, 1, 0.9, walks[bar], 0.85f, I::Bass);
    // The stabs fall 0.66 into a beat, exactly where the swung hats below fall; move one and the
    // other has to follow.
    r.AddChord(b + 1.66, 0.3, chords[bar], 0.45f, I::Pluck);
    r.AddChord(b + 3.66, 0.3, chords[bar], 0.35f, I::Pluck);
    Kicks(r, b, b + 4, 2, 0.6f);
    for (int beat = 0; beat < 4; ++beat) {
      r.Add({b + beat, 0, 0, 0.5f, I::Hat});
      r.Add({b + beat + 0.66, 0, 0, 0.8f, I::Hat});
    }
  }
  // Eight half-beat slots cover beats 8 to 12, so the bell answers in the third bar only.
  Line(r, 8, 0.5, 0.4, {A4, C5, D5, E5, 0, G5, E5, 0}, 0.5f, I::Bell);
  return Music("music_showroom", r, 16);
}

// Playful and bouncy for picking a level: F - Bb - C - F with octave-hopping bass and bells.
AudioClip LevelSelectionMusic() {
  NoteRenderer r(kAudioSampleRate, 120);
  const std::vector<std::vector<int>> chords = {{F3, A3, C4}, {F3, Bb3, D4}, {E3, G3, C4}, {F3, A3, C4}};
  // C2 + 12 is C3 (48), a small step up from Bb2 (46) instead of a drop of ten semitones.
  const std::vector<int> roots = {F2, Bb2, C2 + 12, F2};
  for (int bar = 0; bar < 4; ++bar) {
    const double b = bar * 4.0;
    for (int beat = 0; beat < 4; ++beat) {
      r.Add({b + beat, 0.4, roots[bar], 0.8f, I::Bass});
      r.Add({b + beat + 0.5, 0.3, roots[bar] + 12, 0.5f, I::Bass});
    }
    r.AddChord(b + 1, 0.4, chords[bar], 0.4f, I::Pluck);
    r.AddChord(b + 3, 0.4, chords[bar], 0.4f, I::Pluck);
    Kicks(r, b, b + 4, 2, 0.5f);
  }
  Line(r, 0, 0.5, 0.3, {C5, F5, A5, 0, G5, F5, D5, 0, D5, F5, Bb4 + 12, 0, A5, G5, F5, 0}, 0.6f, I::Bell);
  Line(r, 8, 0.5, 0.3, {E5, G5, C6, 0, Bb4 + 12, A5, G5, 0, F5, A5, C6, A5, F5, 0, 0, 0}, 0.6f, I::Bell);
  // The quarter-beat offset puts the hats between the bass notes, which fall on every half beat.
  Hats(r, 0, 16, 0.5, 0.25, 0.5f);
  return Music("music_level_select", r, 16);
}

// Driving and urban: E minor, four on the floor, a pulsing eighth-note bass and a pluck riff.
AudioClip CityMusic() {
  NoteRenderer r(kAudioSampleRate, 118);
  // Fs3, B3 and D4 + 1 form B major, whose D sharp leads back to E minor when the loop restarts.
  const std::vector<std::vector<int>> chords = {{E3, G3, B3}, {E3, G3, C4}, {Fs3, A3, D4}, {E3, G3, B3}, {E3, G3, C4}, {Fs3, B3, D4 + 1}};
  const std::vector<int> roots = {E2, C2, D2, E2, C2, B1};
  for (int bar = 0; bar < 6; ++bar) {
    const double b = bar * 4.0;
    r.AddChord(b, 3.8, chords[bar], 0.35f, I::Pad);
    for (int eighth = 0; eighth < 8; ++eighth)
      r.Add({b + eighth * 0.5, 0.35, roots[bar] + (eighth % 4 == 3 ? 12 : 0), 0.7f, I::Bass});
    Kicks(r, b, b + 4, 1, 0.7f);
    // Odd bars start half a beat late at the same spacing, so they have seven hits and leave out
    // the downbeat, against eight in even bars.
    Hats(r, b, b + 4, 0.5, 0.5 * (bar % 2), 0.6f);
    // Steps of 0.75 put the riff at 0.5, 1.25, 2 and 2.75 beats into the bar, across the steady
    // kick.
    Line(r, b + 0.5, 0.75, 0.3, {chords[bar][2] + 12, chords[bar][1] + 12, chords[bar][0] + 12, chords[bar][1] + 12}, 0.45f, I::Pluck);
  }
  return Music("music_city", r, 24);
}

// Pastoral, in a lilting 6/8 (beat = eighth note): harp-like arpeggios, a drone and a flute tune.
AudioClip VillageMusic() {
  NoteRenderer r(kAudioSampleRate, 180);
  const std::vector<std::vector<int>> arps = {
      {G3, D4, G4, B4, G4, D4}, {C4, E4, G4, C5, G4, E4}, {G3, D4, G4, B4, G4, D4},
      {D4, A4, D5, Fs4 + 12, D5, A4}, {E3, B3, E4, G4, E4, B3}, {D4, Fs4, A4, D5, A4, Fs4}};
  const std::vector<int> drones = {G2, C3, G2, D3, E2, D3};
  for (int bar = 0; bar < 6; ++bar) {
    const double b = bar * 6.0;
    Line(r, b, 1, 0.9, arps[bar], 0.4f, I::Pluck);
    r.Add({b, 5.6, drones[bar], 0.55f, I::Bass});
  }
  Line(r, 0, 1, 0.9, {B4, 0, D5, E5, 0, D5}, 0.7f, I::Flute);
  // Line holds all its notes equally long, so the longer tune notes are added singly.
  r.Add({6, 2.8, E5, 0.7f, I::Flute});
  r.Add({9, 2.8, G5, 0.7f, I::Flute});
  Line(r, 12, 1, 0.9, {D5, 0, B4, A4, 0, G4}, 0.7f, I::Flute);
  r.Add({18, 5.6, A4, 0.7f, I::Flute});
  Line(r, 24, 1, 0.9, {G4, 0, B4, E5, 0, D5}, 0.7f, I::Flute);
  r.Add({30, 2.8, A4, 0.7f, I::Flute});
  r.Add({33, 2.6, D5, 0.6f, I::Flute});
  return Music("music_village", r, 36);
}

// A rising arpeggio into a ringing major chord.
AudioClip LevelWin() {
  NoteRenderer r(kAudioSampleRate, 150);
  Line(r, 0, 0.5, 0.45, {C5, E5, G5}, 0.8f, I::Bell);
  // Beat 1.5 is where the arpeggio's next half-beat step would fall, so the chord lands in rhythm.
  r.AddChord(1.5, 2.5, {C5, E5, G5, C6}, 0.6f, I::Bell);
  r.AddChord(1.5, 2.5, {C4, G4}, 0.5f, I::Pad);
  r.Add({1.5, 2.5, C3, 0.7f, I::Bass});
  return AudioClip::FromSignal("level_win", r.RenderOneShot(), false, ClipSynth::kJinglePeakDbfs);
}

// A drooping chromatic line that settles, sadly but kindly, on a minor chord.
AudioClip LevelFail() {
  NoteRenderer r(kAudioSampleRate, 110);
  Line(r, 0, 1, 0.9, {G4, Fs4, F4}, 0.7f, I::Flute);
  // E4 on beat 3 completes the fall G4, F#4, F4, E4 and is held longer than the steps before it.
  r.Add({3, 2.5, E4, 0.7f, I::Flute});
  r.AddChord(3, 2.5, {A3, C4, E4}, 0.4f, I::Pad);
  r.Add({3, 2.5, A2, 0.7f, I::Bass});
  return AudioClip::FromSignal("level_fail", r.RenderOneShot(), false, ClipSynth::kJinglePeakDbfs);
}

AudioClip ButtonClick() {
  NoteRenderer r(kAudioSampleRate, 120);
  r.Add({0, 0, 0, 1.f, I::Click});
  return AudioClip::FromSignal("button_click", r.RenderOneShot(), false, ClipSynth::kClickPeakDbfs);
}

}  // namespace

// Written out by hand: a new ClipId needs an entry here as well as a case in Make, or MakeAll
// leaves it out.
std::vector<ClipId> ClipSynth::AllIds() {
  return {ClipId::ButtonClick,   ClipId::LevelWin,            ClipId::LevelFail,
          ClipId::MenuMusic,     ClipId::LoadingMusic,        ClipId::ShowroomMusic,
          ClipId::LevelSelectionMusic, ClipId::CityMusic,     ClipId::VillageMusic};
}

AudioClip ClipSynth::Make(ClipId id) {
  switch (id) {
    case ClipId::ButtonClick: return ButtonClick();
    case ClipId::LevelWin: return LevelWin();
    case ClipId::LevelFail: return LevelFail();
    case ClipId::MenuMusic: return MenuMusic();
    case ClipId::LoadingMusic: return LoadingMusic();
    case ClipId::ShowroomMusic: return ShowroomMusic();
    case ClipId::LevelSelectionMusic: return LevelSelectionMusic();
    case ClipId::CityMusic: return CityMusic();
    case ClipId::VillageMusic: return VillageMusic();
  }
  // Reached only for a value that matches no case; the caller then gets a default-constructed
  // clip.
  return {};
}

// Renders every clip before returning, in the order of AllIds.
std::vector<AudioClip> ClipSynth::MakeAll() {
  std::vector<AudioClip> clips;
  for (ClipId id : AllIds()) clips.push_back(Make(id));
  return clips;
}

}  // namespace kb
