#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace kb {

namespace {

bool Hits(const GameObject& g, Vector2 canvasPoint) {
  const Rect r = RectTransform::ScaledCanvasRectOf(g);
  // A rectangle squashed to nothing (a popup at scale 0) is not there to be hit.
  return r.width > 0 && r.height > 0 && r.Contains(canvasPoint);
}

// Later siblings draw above earlier ones and children above their parent, so the topmost
// element is the last one in drawing order: walk it backwards.
Graphic* TopmostUnder(const GameObject& g, Vector2 canvasPoint, bool isCanvasRoot) {
  if (!g.activeInHierarchy()) return nullptr;
  if (!isCanvasRoot && g.GetComponent<Canvas>()) return nullptr;  // a nested canvas is hit on its own turn
  const auto& kids = g.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (Graphic* hit = TopmostUnder(**it, canvasPoint, false)) return hit;
  for (auto& c : g.components()) {
    Graphic* graphic = c->destroyed() ? nullptr : c->As<Graphic>();
    if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled() && Hits(g, canvasPoint)) return graphic;
  }
  return nullptr;
}

// Higher sorting orders first; among equals the newest canvas, which draws last, is on top.
void CanvasesTopFirst(Engine& engine, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* canvas : engine.Enabled<Canvas>()) {
    if (canvas->destroyed() || !canvas->isActiveAndEnabled()) continue;
    auto at = out.begin();  // a stable insertion: a scene has a few canvases
    while (at != out.end() && (*at)->sortingOrder > canvas->sortingOrder) ++at;
    out.insert(at, canvas);
  }
}

std::vector<PointerHandler*> HandlersOn(const GameObject& g) {
  std::vector<PointerHandler*> out;
  for (auto& c : g.components())
    if (!c->destroyed() && c->isActiveAndEnabled())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get())) out.push_back(h);
  return out;
}

bool HandlesPresses(const GameObject& g) { return g.GetComponent<Button>() || !HandlersOn(g).empty(); }

// Handlers may destroy their own object or its siblings while the event runs.
template <class Fn>
void SendToHandlers(GameObject* target, Fn send) {
  if (!target || target->destroyed()) return;
  for (PointerHandler* h : HandlersOn(*target)) {
    if (target->destroyed()) return;
    if (auto* c = dynamic_cast<Component*>(h); c && c->destroyed()) continue;
    send(*h);
  }
}

Vector2 ToCanvas(const GameObject& g, Vector2 screen) {
  const Vector2 size = Input::screenSize();
  if (const Canvas* canvas = g.GetComponentInParent<Canvas>()) return canvas->ScreenToCanvas(screen, size);
  return screen / Canvas::ScaleFactorFor({1280, 720}, size);
}

std::string WhyNotPressable(const Button& b) {
  if (!b.gameObject()->activeInHierarchy()) return "inactive";
  if (!b.enabled()) return "disabled";
  if (!b.interactable) return "not interactable";
  const Image* image = b.targetGraphic();
  if (!image) return "has no image";
  if (!image->raycastTarget || !image->enabled()) return "its image takes no presses";
  return "pressable";
}

}  // namespace

UiSystem* UiSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  // A copy: handlers run game code, which may read input but must not see the list move.
  touches_.assign(Input::touches().begin(), Input::touches().end());
  for (const Touch& t : touches_) {
    if (t.phase == TouchPhase::Began) TouchBegan(t);
    else if (t.phase == TouchPhase::Ended) TouchLifted(t, false);
    else if (t.phase == TouchPhase::Canceled) TouchLifted(t, true);
  }
}

void UiSystem::OnObjectDestroyed(GameObject* object) {
  for (HeldPointer& p : held_)
    if (p.target == object) p.target = nullptr;
}

void UiSystem::OnComponentDestroyed(Component* component) {
  // A press target that loses the last component that made it one no longer hears the release.
  for (HeldPointer& p : held_)
    if (p.target && p.target == component->gameObject() && !HandlesPresses(*p.target)) p.target = nullptr;
}

GameObject* UiSystem::PressTargetOf(const Graphic& hit) {
  // An icon or label inside a button passes the press on to the button, as players expect.
  for (GameObject* g = hit.gameObject(); g; g = g->parent()) {
    if (HandlesPresses(*g)) return g;
    if (g->GetComponent<Canvas>()) break;
  }
  return hit.gameObject();
}

void UiSystem::TouchBegan(const Touch& t) {
  ForgetFinger(t.fingerId);
  Graphic* hit = HitTest(t.position);
  if (!hit) return;
  GameObject* target = PressTargetOf(*hit);
  held_.push_back({t.fingerId, target});
  const PointerEvent event{ToCanvas(*target, t.position), t.fingerId};
  SendToHandlers(target, [&event](PointerHandler& h) { h.OnPointerDown(event); });
}

void UiSystem::TouchLifted(const Touch& t, bool canceled) {
  auto it = std::find_if(held_.begin(), held_.end(), [&t](const HeldPointer& p) { return p.fingerId == t.fingerId; });
  if (it == held_.end()) return;
  GameObject* target = it->target;
  held_.erase(it);
  if (!target || target->destroyed()) return;
  if (!canceled) {
    Graphic* hit = HitTest(t.position);
    if (hit && PressTargetOf(*hit) == target)
      if (Button* button = target->GetComponent<Button>(); button && button->CanBePressed()) button->Press();
  }
  const PointerEvent event{ToCanvas(*target, t.position), t.fingerId};
  SendToHandlers(target, [&event](PointerHandler& h) { h.OnPointerUp(event); });
}

void UiSystem::ForgetFinger(int fingerId) {
  std::erase_if(held_, [fingerId](const HeldPointer& p) { return p.fingerId == fingerId; });
}

Graphic* UiSystem::HitTest(Vector2 screenPosition) const {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  const Vector2 screen = Input::screenSize();
  CanvasesTopFirst(*engine, canvases_);
  for (Canvas* canvas : canvases_)
    if (Graphic* hit = TopmostUnder(*canvas->gameObject(), canvas->ScreenToCanvas(screenPosition, screen), true))
      return hit;
  return nullptr;
}

std::vector<Button*> UiSystem::PressableButtons() const {
  std::vector<Button*> out;
  if (const Engine* engine = Engine::Current())
    for (Component* c : engine->components())
      if (auto* b = dynamic_cast<Button*>(c); b && b->CanBePressed()) out.push_back(b);
  return out;
}

PressResult UiSystem::PressByName(const std::string& name, std::string* detail) {
  std::vector<Button*> matches;
  for (Button* b : PressableButtons())
    if (b->gameObject()->name() == name) matches.push_back(b);
  if (matches.empty()) {
    if (detail) *detail = DescribeUnpressable(name);
    return PressResult::NotFound;
  }
  if (matches.size() > 1) {
    if (detail) {
      *detail = std::to_string(matches.size()) + " pressable buttons are named \"" + name + "\":";
      for (size_t i = 0; i < matches.size(); ++i) *detail += (i ? ", " : " ") + matches[i]->gameObject()->Path();
    }
    return PressResult::Several;
  }
  Button* button = matches.front();
  GameObject* target = button->gameObject();
  const Rect r = RectTransform::ScaledCanvasRectOf(*target);
  const PointerEvent event{r.center(), 0};
  SendToHandlers(target, [&event](PointerHandler& h) { h.OnPointerDown(event); });
  // The pointer-down may have changed what can be pressed (a handler that hides its page).
  bool pressed = !button->destroyed() && button->Press();
  SendToHandlers(target, [&event](PointerHandler& h) { h.OnPointerUp(event); });
  if (detail) *detail = pressed ? "" : "the press of \"" + target->Path() + "\" failed (see the log)";
  return PressResult::Pressed;
}

std::string UiSystem::DescribeUnpressable(const std::string& name) const {
  std::string out = "no pressable button is named \"" + name + "\"";
  const Engine* engine = Engine::Current();
  if (!engine) return out;
  std::string others;
  for (Component* c : engine->components())
    if (auto* b = dynamic_cast<Button*>(c); b && !b->destroyed() && b->gameObject()->name() == name)
      others += (others.empty() ? "" : ", ") + b->gameObject()->Path() + " (" + WhyNotPressable(*b) + ")";
  return others.empty() ? out : out + "; there is " + others;
}

}  // namespace kb
