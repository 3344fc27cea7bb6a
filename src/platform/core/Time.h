#pragma once
// Clocks of the running engine. Scaled time stops while the time scale is 0; real time
// always runs. Headless runs step a fixed real frame time so that every run repeats exactly.

namespace kb {

struct Clock {
  double time = 0;          // scaled seconds since start
  double unscaledTime = 0;  // unscaled seconds since start
  double realtime = 0;      // real seconds since start
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double fixedTime = 0;
  float fixedDeltaTime = 0.02f;
  bool inFixedStep = false;
  long frameCount = 0;
};

class Time {
 public:
  // Inside a physics step this is the fixed step, as the step's callbacks expect.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static long frameCount();
};

}  // namespace kb
