#pragma once
// A traffic light: three lamps, a stop line and a zone in front of it (a trigger tagged
// "SignalTrigger" on this object or a child), which the player car reads while it waits there
// (`Mypos` 1 = red, anything else green). A normal light alternates red and green with one
// phase length and shows its stop line only while red; a light of the yellow kind only blinks.
// Its routine runs on the scaled clock from the first frame for the life of the scene.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/scenefile/Registry.h"

enum class Signals { None = 0, Red = 1, Yellow = 2, Green = 3 };

struct SignalType {
  Signals eSignalType = Signals::None;
};

template <>
struct kb::FieldTraits<SignalType> {
  static bool Read(FieldReader& r, SignalType& v);
  static std::string Text(const SignalType& v) { return FieldTraits<Signals>::Text(v.eSignalType); }
};

class TrafficSignalController : public kb::Component {
 public:
  int Mypos = 0;  // 1 while red, 0 while green; the authored value is the phase before the first switch
  SignalType eSignalTypeState;
  kb::GameObject* _goRedLight = nullptr;
  kb::GameObject* _goYellowLight = nullptr;
  kb::GameObject* _goGreenLight = nullptr;
  kb::GameObject* _goCrossLIne = nullptr;
  float miLightTimer = 10;

  void LIghtningFunction();
  kb::Routine YellowLight();
  kb::Routine TrafficSingal(float mfTime);

  static constexpr float kBlinkSeconds = 0.5f;

 protected:
  void Start() override;

 private:
  void SwitchPhase();
};
