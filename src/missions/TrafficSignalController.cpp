/*
 * Runs a traffic light as one endless routine, chosen in Start by the authored signal kind. The
 * normal routine calls SwitchPhase once per phase, which sets Mypos, lamps and stop line together
 * so they agree; the blinking one works the lamps alone and leaves Mypos and the stop line as
 * authored.
 */
#include "missions/TrafficSignalController.h"

#include "platform/core/GameObject.h"

namespace {

// Lets a light be authored without some of its lamps or its stop line.
void Show(kb::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace

bool kb::FieldTraits<SignalType>::Read(FieldReader& r, SignalType& v) {
  if (!r.IsRecord()) return r.Fail("a signal kind record {\"eSignalType\": \"Yellow\"}");
  if (FieldReader* kind = r.Member("eSignalType"); kind && !FieldTraits<Signals>::Read(*kind, v.eSignalType))
    return false;
  return true;
}

void TrafficSignalController::Start() { LIghtningFunction(); }

void TrafficSignalController::LIghtningFunction() {
  // None, Red and Green all get the alternating routine.
  if (eSignalTypeState.eSignalType == Signals::Yellow)
    StartCoroutine(YellowLight());
  else
    StartCoroutine(TrafficSingal(miLightTimer));
}

void TrafficSignalController::SwitchPhase() {
  Show(_goYellowLight, false);
  // `red` describes the phase being entered: Mypos 0 turns red, any other value turns green. An
  // authored 0 therefore makes the first phase red.
  bool red = Mypos == 0;
  Mypos = red ? 1 : 0;
  Show(_goRedLight, red);
  Show(_goGreenLight, !red);
  Show(_goCrossLIne, red);
}

kb::Routine TrafficSignalController::TrafficSingal(float mfTime) {
  while (true) {
    // Switching before waiting sets the lamps as soon as the routine starts.
    SwitchPhase();
    co_await kb::WaitForSeconds(mfTime);
  }
}

kb::Routine TrafficSignalController::YellowLight() {
  // The authored lamps stand for the first half second; after that each cycle is half a second
  // dark and half a second yellow.
  co_await kb::WaitForSeconds(kBlinkSeconds);
  while (true) {
    Show(_goRedLight, false);
    Show(_goYellowLight, false);
    Show(_goGreenLight, false);
    co_await kb::WaitForSeconds(kBlinkSeconds);
    Show(_goYellowLight, true);
    Show(_goRedLight, false);
    Show(_goGreenLight, false);
    co_await kb::WaitForSeconds(kBlinkSeconds);
  }
}

KB_REGISTER_COMPONENT(TrafficSignalController) {
  r.Field("Mypos", &TrafficSignalController::Mypos)
      .Field("eSignalTypeState", &TrafficSignalController::eSignalTypeState)
      .Field("_goRedLight", &TrafficSignalController::_goRedLight)
      .Field("_goYellowLight", &TrafficSignalController::_goYellowLight)
      .Field("_goGreenLight", &TrafficSignalController::_goGreenLight)
      .Field("_goCrossLIne", &TrafficSignalController::_goCrossLIne)
      .Field("miLightTimer", &TrafficSignalController::miLightTimer)
      .Operation("LIghtningFunction", &TrafficSignalController::LIghtningFunction);
}

KB_REGISTER_STATICS(TrafficSignalController) {
  kb::RegisterEnum<Signals>("Signals", {{"None", 0}, {"Red", 1}, {"Yellow", 2}, {"Green", 3}});
}
