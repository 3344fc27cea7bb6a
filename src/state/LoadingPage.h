#pragma once
// The loading screen between the heavy scenes: a short pause so the screen is seen, then a
// background load of the scene the previous page chose, with a bar and a percent label.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/SceneManager.h"

namespace kb {
class Image;
class Text;
}  // namespace kb

class LoadingPage : public kb::Component {
 public:
  kb::Image* _goProgressBar = nullptr;
  kb::Text* _goLoadingText = nullptr;
  std::shared_ptr<kb::AsyncOperation> _AsyncProcess;

  kb::Routine ChangeScenewithDelay(float Delay);
  // Shows a load progress on the bar and the label; p runs 0..0.9 where 0.9 means loaded.
  void ShowProgress(float p);

 protected:
  void Start() override;
  void Update() override;

 private:
  static int WholePercent(float loaded);
};
