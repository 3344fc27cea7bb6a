/*
 * Reads cameras from scene files, decides which ones draw over the window and in what order, and
 * turns a camera into the RenderCamera that the renderer works from. Lens values are stored as the
 * scene gives them and corrected only in Describe, on the copy, so the component keeps what was
 * asked for. The static queries walk the current engine's enabled cameras afresh on each call and
 * share one filter, so they agree on which cameras count.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scenefile/Registry.h"

namespace kb {

// Draw distances are written as a list of up to 32 numbers; layers not listed keep 0.
template <>
struct FieldTraits<std::array<float, Camera::kLayerCount>> {
  static bool Read(FieldReader& r, std::array<float, Camera::kLayerCount>& v) {
    if (!r.IsList() || r.ListSize() > v.size()) return r.Fail("a list of at most 32 distances");
    // Parsed into a zeroed local first, so a bad element leaves v as it was, and a short list also
    // resets the layers it omits: [50, 80] sets layers 0 and 1 and puts the rest back to 0.
    std::array<float, Camera::kLayerCount> read{};
    for (size_t i = 0; i < r.ListSize(); ++i) {
      if (!r.Element(i).ReadFloat(read[i])) return false;
      if (read[i] < 0) return r.Fail("distances of 0 or more");
    }
    v = read;
    return true;
  }
  static std::string Text(const std::array<float, Camera::kLayerCount>& v) {
    return FieldTraits<std::vector<float>>::Text(std::vector<float>(v.begin(), v.end()));
  }
};

// A viewport is [x, y, width, height] in fractions of the window.
template <>
struct FieldTraits<ViewportRect> {
  static bool Read(FieldReader& r, ViewportRect& v) {
    if (!r.IsList() || r.ListSize() != 4) return r.Fail("[x, y, width, height] in fractions of the window");
    float f[4];
    for (size_t i = 0; i < 4; ++i)
      if (!r.Element(i).ReadFloat(f[i])) return false;
    if (f[2] <= 0 || f[3] <= 0) return r.Fail("a viewport of positive width and height");
    // Reached only when all four numbers have passed, so a refused viewport leaves the earlier one
    // in place.
    v = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static std::string Text(const ViewportRect& v) {
    return FieldTraits<std::vector<float>>::Text({v.x, v.y, v.width, v.height});
  }
};

namespace {
[[maybe_unused]] const RegisterEnum<CameraClearFlags> kClearFlagNames(
    "CameraClearFlags", {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}});

CameraClear ToRenderClear(CameraClearFlags flags) {
  switch (flags) {
    case CameraClearFlags::SolidColor: return CameraClear::Colour;
    case CameraClearFlags::Depth: return CameraClear::DepthOnly;
    case CameraClearFlags::Nothing: return CameraClear::Nothing;
    // Skybox leaves the switch to share the final return with any number outside the enum, so
    // every path gives a value.
    case CameraClearFlags::Skybox: break;
  }
  return CameraClear::Sky;
}
}  // namespace

KB_REGISTER_COMPONENT(Camera) {
  r.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("layerCullDistances", &Camera::layerCullDistances)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("rect", &Camera::rect)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("skyTopColor", &Camera::skyTopColor)
      .Field("mirrored", &Camera::mirrored)
      .Field("viewOnly", &Camera::viewOnly);
}

namespace {
// A view-only camera draws into its widget only: it is never one of the screen's cameras.
bool Drawn(const Camera* c) { return !c->destroyed() && c->isActiveAndEnabled() && !c->viewOnly; }
}  // namespace

void Camera::AllCameras(std::vector<Camera*>& out) {
  // Cleared before the engine check, so a reused vector does not keep last frame's cameras when no
  // engine is current.
  out.clear();
  Engine* engine = Engine::Current();
  if (!engine) return;
  for (Camera* c : engine->Enabled<Camera>()) {
    if (!Drawn(c)) continue;
    // A stable insertion by depth: a scene has a few cameras, and ties keep creation order.
    auto at = out.end();
    while (at != out.begin() && (*(at - 1))->depth > c->depth) --at;
    // The walk back stops at an equal depth: with 0 and 2 listed, a camera of depth 1 goes between
    // them, and a second of depth 1 goes after the first.
    out.insert(at, c);
  }
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras;
  AllCameras(cameras);
  return cameras;
}

Camera* Camera::main() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  Camera* tagged = nullptr;
  Camera* lowest = nullptr;
  for (Camera* c : engine->Enabled<Camera>()) {
    if (!Drawn(c)) continue;
    if (!lowest || c->depth < lowest->depth) lowest = c;
    // A tag beats any depth: an untagged camera at 0 loses to a tagged one at 5. The strict
    // comparison keeps the first one met on a tie.
    if (c->gameObject()->CompareTag("MainCamera") && (!tagged || c->depth < tagged->depth)) tagged = c;
  }
  return tagged ? tagged : lowest;
}

RenderCamera Camera::Describe() const {
  RenderCamera out;
  out.position = transform().position();
  out.rotation = transform().rotation();
  // A scene file can ask for nonsense (a zero or negative near plane, far before near); keep
  // the projection valid rather than draw nothing or divide by zero.
  out.nearPlane = std::max(nearClipPlane, 0.01f);
  // Measured from the corrected near plane: near 5 with far 2 gives a far plane of 5.01.
  out.farPlane = std::max(farClipPlane, out.nearPlane + 0.01f);
  out.fieldOfView = std::clamp(fieldOfView, 1.f, 179.f);
  out.orthographic = orthographic;
  out.orthographicSize = std::max(orthographicSize, 0.01f);
  out.layerCullDistances = layerCullDistances;
  out.cullingMask = static_cast<std::uint32_t>(cullingMask);
  out.viewport = rect;
  out.clear = ToRenderClear(clearFlags);
  out.clearColour = backgroundColor;
  out.skyTopColour = skyTopColor;
  // The cast drops the fraction, so depths 1.2 and 1.8 both become 1, and GlRenderer's stable sort
  // then leaves them in the order the frame lists them.
  out.depth = static_cast<int>(depth);
  out.mirrored = mirrored;
  return out;
}

float Camera::Aspect(int windowWidth, int windowHeight) const {
  const float w = rect.width * static_cast<float>(windowWidth);
  const float h = rect.height * static_cast<float>(windowHeight);
  // A viewport half as wide as a 1280 x 720 window gives 640 / 720, about 0.89; zero height gives
  // 1 instead of a division by zero.
  return h > 0 ? w / h : 1.f;
}

}  // namespace kb
