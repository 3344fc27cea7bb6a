#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace kb {

namespace {

constexpr float kCommonReferenceHeight = 720.f;
constexpr float kPressedShade = 0.78f;  // how much a held button darkens: the press feedback
constexpr float kSpriteCornerRadius = 14.f;

QuadFill ToQuadFill(FillMethod method) {
  switch (method) {
    case FillMethod::Horizontal: return QuadFill::Horizontal;
    case FillMethod::Vertical: return QuadFill::Vertical;
    case FillMethod::Radial360: return QuadFill::Radial;
    case FillMethod::None: break;
  }
  return QuadFill::None;
}

// Canvases draw in ascending sorting order; ties keep creation order, as their presses do.
std::vector<Canvas*> CanvasesBottomFirst(const Engine& engine) {
  std::vector<Canvas*> canvases = engine.FindObjectsOfType<Canvas>();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

// The buttons a finger is held on now: they show pressed.
std::vector<const GameObject*> HeldButtons() {
  std::vector<const GameObject*> held;
  const UiSystem* ui = UiSystem::Current();
  if (!ui) return held;
  for (const Touch& t : Input::touches()) {
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    if (const Graphic* hit = ui->HitTest(t.position)) {
      const GameObject* target = UiSystem::PressTargetOf(*hit);
      if (const Button* b = target->GetComponent<Button>(); b && b->CanBePressed()) held.push_back(target);
    }
  }
  return held;
}

struct UiWalk {
  UiDrawList& out;
  float toCommon = 1.f;     // canvas units to the draw list's units
  float canvasHeight = 0;   // in canvas units, to turn y-up rects into y-down ones
  std::vector<const GameObject*> held;

  UiRectArea Area(const GameObject& g) const {
    const Rect r = RectTransform::ScaledCanvasRectOf(g);
    return {r.x * toCommon, (canvasHeight - (r.y + r.height)) * toCommon, r.width * toCommon, r.height * toCommon};
  }

  bool IsHeld(const GameObject& g) const {
    for (const GameObject* h : held)
      if (h == &g || (g.parent() == h && g.GetComponent<Image>() == nullptr)) return true;
    return false;
  }

  void Visit(const GameObject& g, bool isRoot) {
    if (!g.activeInHierarchy()) return;
    if (!isRoot && g.GetComponent<Canvas>()) return;  // a nested canvas draws on its own turn
    for (const Graphic* graphic : g.GetComponents<Graphic>()) {
      if (!graphic->isActiveAndEnabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(graphic)) AddImage(g, *image);
      else if (const auto* text = dynamic_cast<const Text*>(graphic)) AddText(g, *text);
    }
    // Over the widget's own picture (its frame or backdrop), under its children.
    if (const auto* view = g.GetComponent<CameraView>(); view && view->isActiveAndEnabled())
      if (const Camera* camera = view->ShownCamera()) AddView(g, *camera);
    for (const auto& child : g.children()) Visit(*child, false);
  }

  void AddView(const GameObject& g, const Camera& camera) {
    const UiRectArea rect = Area(g);
    if (rect.width <= 0 || rect.height <= 0) return;
    out.views.push_back({out.items.size(), rect, camera.Describe()});
  }

  void AddImage(const GameObject& g, const Image& image) {
    UiQuad q;
    q.rect = Area(g);
    if (q.rect.width <= 0 || q.rect.height <= 0) return;
    q.colour = image.color;
    q.opacity = image.color.a;
    q.colour.a = 1.f;
    if (IsHeld(g)) q.colour = {q.colour.r * kPressedShade, q.colour.g * kPressedShade, q.colour.b * kPressedShade, 1.f};
    q.icon = UiIconFromName(image.sprite);
    // A picture that arrived at run time under this name (a promotion image).
    if (q.icon == UiIcon::None && !image.sprite.empty()) q.picture = Sprites::Find(image.sprite);
    if (image.preserveAspect) FitToAspect(q);
    q.cornerRadius = image.cornerRadius * toCommon;
    if (q.cornerRadius <= 0 && (image.sprite == "panel" || image.sprite == "button"))
      q.cornerRadius = kSpriteCornerRadius * toCommon;
    q.fill = ToQuadFill(image.fillMethod);
    q.fillAmount = image.fillMethod == FillMethod::None ? 1.f : Mathf::Clamp01(image.fillAmount);
    // The scene's rotation is anticlockwise about the view axis; the draw list's is clockwise.
    q.rotationDegrees = -g.transform().eulerAngles().z;
    out.items.emplace_back(q);
  }

  // The rect shrinks about its centre to a downloaded picture's proportions, so a promotion
  // picture of another shape is not stretched. Icons are drawn to fit whatever rect they get
  // (a traffic light's tall art sits in a square cell), and a plain panel has no shape of its own.
  static void FitToAspect(UiQuad& q) {
    if (!q.picture || q.picture->width <= 0 || q.picture->height <= 0) return;
    const float aspect = static_cast<float>(q.picture->width) / static_cast<float>(q.picture->height);
    UiRectArea& r = q.rect;
    if (r.width > r.height * aspect) {
      const float width = r.height * aspect;
      r.x += (r.width - width) * 0.5f;
      r.width = width;
    } else {
      const float height = r.width / aspect;
      r.y += (r.height - height) * 0.5f;
      r.height = height;
    }
  }

  void AddText(const GameObject& g, const Text& text) {
    if (text.text.empty()) return;
    UiText t;
    t.text = text.text;
    t.rect = Area(g);
    const float units = toCommon * std::max(0.f, g.transform().lossyScale().y);
    t.fontSize = static_cast<float>(text.fontSize) * units;
    if (t.fontSize <= 0) return;
    t.wrap = text.wrap;
    t.bestFit = text.bestFit;
    t.minFontSize = static_cast<float>(text.minFontSize) * units;
    t.colour = text.color;
    t.opacity = text.color.a;
    t.colour.a = 1.f;
    t.anchor = static_cast<TextAnchor>(static_cast<int>(text.alignment));
    out.items.emplace_back(t);
  }
};

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) { static_.id = 1; }

RenderSystem* RenderSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<RenderSystem>() : nullptr;
}

std::unique_ptr<Renderer> RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer) {
  std::swap(renderer_, renderer);
  staticDirty_ = true;  // the new renderer has none of our buffers
  ++static_.version;
  return renderer;
}

void RenderSystem::OnComponentDestroyed(Component* component) {
  if (auto* mesh = dynamic_cast<MeshRenderer*>(component); mesh && mesh->isStatic) staticDirty_ = true;
}

void RenderSystem::RebuildStaticBatch() {
  static_.instances.clear();
  if (Engine* engine = Engine::Current())
    for (const MeshRenderer* mesh : engine->FindObjectsOfType<MeshRenderer>())
      if (mesh->isStatic) mesh->AppendInstances(static_.instances);
  ++static_.version;
  staticDirty_ = false;
}

void RenderSystem::AppendUi(UiDrawList& ui) {
  const Engine* engine = Engine::Current();
  if (!engine) return;
  const Vector2 screen{static_cast<float>(renderer_->Width()), static_cast<float>(renderer_->Height())};
  ui.referenceResolution = {kCommonReferenceHeight * 16.f / 9.f, kCommonReferenceHeight};
  ui.matchWidthOrHeight = 1.f;  // canvases match the screen height
  const std::vector<const GameObject*> held = HeldButtons();
  for (const Canvas* canvas : CanvasesBottomFirst(*engine)) {
    const float refHeight = canvas->referenceResolution.y > 0 ? canvas->referenceResolution.y : kCommonReferenceHeight;
    UiWalk walk{ui, kCommonReferenceHeight / refHeight, canvas->CanvasSize(screen).y, held};
    walk.Visit(*canvas->gameObject(), true);
  }
}

RenderFrame RenderSystem::BuildFrame() {
  RenderFrame frame;
  Engine* engine = Engine::Current();
  if (!engine) return frame;
  for (const Camera* camera : Camera::allCameras()) frame.cameras.push_back(camera->Describe());
  if (const Light* light = Light::Active()) frame.light = light->Describe();
  for (const MeshRenderer* mesh : engine->FindObjectsOfType<MeshRenderer>())
    if (!mesh->isStatic) mesh->AppendInstances(frame.meshes);
  if (staticDirty_) RebuildStaticBatch();
  if (!static_.instances.empty()) frame.staticBatches.push_back(&static_);
  AppendUi(frame.ui);
  return frame;
}

void RenderSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Render || !renderer_) return;
  frame_ = BuildFrame();
  renderer_->BeginFrame();
  renderer_->Draw(frame_);
  if (afterDraw_) afterDraw_(*renderer_);
  renderer_->EndFrame();
}

}  // namespace kb
