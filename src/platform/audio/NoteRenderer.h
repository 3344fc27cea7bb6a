#pragma once
// Renders a little score of notes into a float signal. Every note starts from silence and
// fades back to silence, so notes can be laid anywhere without clicks; for a loop the tails
// that run past the end are folded onto the start, which is exactly what the listener hears
// on the second time round, so the loop has no seam.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kb {

enum class Instrument { Pad, Pluck, Bass, Flute, Bell, Kick, Hat, Click };

struct Note {
  double beat = 0;   // onset, in beats from the start
  double beats = 1;  // held length (drums and the click ignore it)
  int midi = 60;     // pitch as a MIDI number (drums ignore it)
  float velocity = 1;
  Instrument instrument = Instrument::Pluck;
};

class NoteRenderer {
 public:
  NoteRenderer(int sampleRate, double beatsPerMinute);

  void Add(const Note& note);
  // A chord: one note per pitch, all with the same onset, length and instrument.
  void AddChord(double beat, double beats, const std::vector<int>& midis, float velocity,
                Instrument instrument);

  // Exactly loopBeats long; tails past the end wrap round to the start.
  std::vector<float> RenderLoop(double loopBeats) const;
  // Long enough for the last tail to die out.
  std::vector<float> RenderOneShot() const;

  static double MidiToHz(int midi);

 private:
  size_t OnsetSample(const Note& note) const;
  void RenderNote(const Note& note, std::vector<float>& voice) const;

  int sampleRate_;
  double secondsPerBeat_;
  std::vector<Note> notes_;
};

}  // namespace kb
