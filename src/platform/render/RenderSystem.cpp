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
void CanvasesBottomFirst(Engine& engine, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* canvas : engine.Enabled<Canvas>()) {
    if (canvas->destroyed() || !canvas->isActiveAndEnabled()) continue;
    auto at = out.end();  // a stable insertion: a scene has a few canvases
    while (at != out.begin() && (*(at - 1))->sortingOrder > canvas->sortingOrder) --at;
    out.insert(at, canvas);
  }
}

// The buttons a finger is held on now: they show pressed.
void HeldButtons(std::vector<const GameObject*>& held) {
  held.clear();
  const UiSystem* ui = UiSystem::Current();
  if (!ui) return;
  for (const Touch& t : Input::touches()) {
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    if (const Graphic* hit = ui->HitTest(t.position)) {
      const GameObject* target = UiSystem::PressTargetOf(*hit);
      if (const Button* b = target->GetComponent<Button>(); b && b->CanBePressed()) held.push_back(target);
    }
  }
}

// The next item of the kept draw list as an `Item`: the one in that place last frame when
// it was one (a label's text keeps its room), else a fresh one.
template <class Item>
Item& NextItem(UiDrawList& ui, std::size_t& used) {
  if (used == ui.items.size()) ui.items.emplace_back(std::in_place_type<Item>);
  UiItem& slot = ui.items[used++];
  if (!std::holds_alternative<Item>(slot)) slot.emplace<Item>();
  return std::get<Item>(slot);
}

struct UiWalk {
  UiDrawList& out;
  std::size_t& used;        // items of `out` filled so far this frame
  float toCommon = 1.f;     // canvas units to the draw list's units
  float canvasHeight = 0;   // in canvas units, to turn y-up rects into y-down ones
  const std::vector<const GameObject*>& held;
  float canvasWidth = 0;    // in canvas units: what the screen shows across

  // Wholly off the screen (a strip of cards scrolled aside): not drawn. Text may spill out of
  // its box and a turned quad out of its rect, so both keep a margin of their own size.
  bool OffScreen(const UiRectArea& r, bool spills) const {
    const float mx = spills ? r.width : 0.f, my = spills ? r.height : 0.f;
    return r.x + r.width + mx < 0 || r.y + r.height + my < 0 || r.x - mx > canvasWidth * toCommon ||
           r.y - my > canvasHeight * toCommon;
  }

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
    g.ForEachComponent<Graphic>([&](const Graphic* graphic) {
      if (!graphic->isActiveAndEnabled()) return;
      if (const auto* image = graphic->As<Image>()) AddImage(g, *image);
      else if (const auto* text = graphic->As<Text>()) AddText(g, *text);
    });
    // Over the widget's own picture (its frame or backdrop), under its children.
    if (const auto* view = g.GetComponent<CameraView>(); view && view->isActiveAndEnabled())
      if (const Camera* camera = view->ShownCamera()) AddView(g, *camera);
    for (const auto& child : g.children()) Visit(*child, false);
  }

  void AddView(const GameObject& g, const Camera& camera) {
    const UiRectArea rect = Area(g);
    if (rect.width <= 0 || rect.height <= 0) return;
    out.views.push_back({used, rect, camera.Describe()});
  }

  void AddImage(const GameObject& g, const Image& image) {
    UiQuad q;
    q.rect = Area(g);
    if (q.rect.width <= 0 || q.rect.height <= 0) return;
    if (OffScreen(q.rect, g.transform().eulerAngles().z != 0.f)) return;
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
    NextItem<UiQuad>(out, used) = q;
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
    const float scale = std::max(0.f, g.transform().lossyScale().y);
    const float units = toCommon;
    const float fontSize = static_cast<float>(text.fontSize) * units;
    if (fontSize <= 0 || scale <= 0) return;
    const UiRectArea rect = Area(g);
    if (OffScreen(rect, true)) return;
    UiText& t = NextItem<UiText>(out, used);
    t.text.assign(text.text);  // into last frame's room
    t.rect = rect;
    t.fontSize = fontSize;
    t.scale = scale;
    t.wrap = text.wrap;
    t.bestFit = text.bestFit;
    t.minFontSize = static_cast<float>(text.minFontSize) * units;
    t.colour = text.color;
    t.opacity = text.color.a;
    t.colour.a = 1.f;
    t.anchor = static_cast<TextAnchor>(static_cast<int>(text.alignment));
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
  if (auto* mesh = component->As<MeshRenderer>(); mesh && mesh->isStatic) staticDirty_ = true;
}

namespace {
bool Drawn(const Component* c) { return !c->destroyed() && c->isActiveAndEnabled(); }
}  // namespace

void RenderSystem::RebuildStaticBatch() {
  static_.instances.clear();
  if (Engine* engine = Engine::Current())
    for (const MeshRenderer* mesh : engine->Enabled<MeshRenderer>())
      if (mesh->isStatic && Drawn(mesh)) mesh->AppendInstances(static_.instances);
  ++static_.version;
  staticDirty_ = false;
}

void RenderSystem::AppendUi(UiDrawList& ui) {
  Engine* engine = Engine::Current();
  std::size_t used = 0;
  ui.views.clear();
  if (engine) {
    const Vector2 screen{static_cast<float>(renderer_->Width()), static_cast<float>(renderer_->Height())};
    ui.referenceResolution = {kCommonReferenceHeight * 16.f / 9.f, kCommonReferenceHeight};
    ui.matchWidthOrHeight = 1.f;  // canvases match the screen height
    HeldButtons(heldButtons_);
    CanvasesBottomFirst(*engine, canvases_);
    for (const Canvas* canvas : canvases_) {
      const float refHeight = canvas->referenceResolution.y > 0 ? canvas->referenceResolution.y : kCommonReferenceHeight;
      UiWalk walk{ui, used, kCommonReferenceHeight / refHeight, canvas->CanvasSize(screen).y, heldButtons_,
                  canvas->CanvasSize(screen).x};
      walk.Visit(*canvas->gameObject(), true);
    }
  }
  // What is left from a busier frame goes (its labels' room with it).
  ui.items.erase(ui.items.begin() + static_cast<std::ptrdiff_t>(used), ui.items.end());
}

void RenderSystem::FillFrame() {
  RenderFrame& frame = frame_;
  frame.cameras.clear();
  frame.light = {};
  frame.meshes.clear();
  frame.staticBatches.clear();
  Engine* engine = Engine::Current();
  if (engine) {
    Camera::AllCameras(cameras_);
    for (const Camera* camera : cameras_) frame.cameras.push_back(camera->Describe());
    if (const Light* light = Light::Active()) frame.light = light->Describe();
    for (const MeshRenderer* mesh : engine->Enabled<MeshRenderer>())
      if (!mesh->isStatic && Drawn(mesh)) mesh->AppendInstances(frame.meshes);
    if (staticDirty_) RebuildStaticBatch();
    if (!static_.instances.empty()) frame.staticBatches.push_back(&static_);
  }
  AppendUi(frame.ui);
}

const RenderFrame& RenderSystem::lastFrame() {
  if (frameDue_) {
    frameDue_ = false;
    FillFrame();
  }
  return frame_;
}

const StaticBatch& RenderSystem::staticBatch() {
  if (staticDirty_) RebuildStaticBatch();
  return static_;
}

void RenderSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Render || !renderer_) return;
  if (!renderer_->DrawsFrames() && !afterDraw_) {
    frameDue_ = true;
    // The scenery batch still follows its changes as they come (rare, and a holder of the
    // batch sees it change without asking for a frame).
    if (staticDirty_) RebuildStaticBatch();
    return;
  }
  frameDue_ = false;
  FillFrame();
  renderer_->BeginFrame();
  renderer_->Draw(frame_);
  if (afterDraw_) afterDraw_(*renderer_);
  renderer_->EndFrame();
}

}  // namespace kb
