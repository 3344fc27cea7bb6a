/*
 * Holds the arithmetic behind the frame description: composing and applying column-major matrices,
 * testing whether a camera shows a point on a layer, and turning icons into names and back.
 * MeshInstance::Make gets its world matrix from TRS, and both icon lookups read one table indexed
 * by enum value.
 */
#include "platform/render/RenderFrame.h"

#include <algorithm>

namespace kb {

Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Vector3 axes[3] = {rotation * Vector3::Right() * scale.x, rotation * Vector3::Up() * scale.y,
                     rotation * Vector3::Forward() * scale.z};
  Matrix4 out;
  for (int c = 0; c < 3; ++c) {
    out.m[c * 4 + 0] = axes[c].x;
    out.m[c * 4 + 1] = axes[c].y;
    out.m[c * 4 + 2] = axes[c].z;
    out.m[c * 4 + 3] = 0.f;
  }
  out.m[12] = position.x;
  out.m[13] = position.y;
  out.m[14] = position.z;
  out.m[15] = 1.f;
  return out;
}

bool RenderCamera::ShowsLayerAt(int layer, Vector3 where) const {
  // Clamping keeps both the array index and the shift in range: layer 40 is tested as 31, and -1
  // as 0.
  const int l = std::clamp(layer, 0, kRenderLayerCount - 1);
  const float limit = layerCullDistances[static_cast<std::size_t>(l)];
  return ((cullingMask >> l) & 1u) != 0 && !(limit > 0.f && Vector3::Distance(where, position) > limit);
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 out;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      float sum = 0.f;
      // Element (row r, column k) sits at k * 4 + r. In A * B the right operand acts on a point
      // first.
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + r] * o.m[c * 4 + k];
      out.m[c * 4 + r] = sum;
    }
  }
  return out;
}

// Leaves out the bottom row and does no divide by w, so the result holds for affine matrices, not
// projections.
Vector3 Matrix4::TransformPoint(Vector3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Lengths lose the sign: an axis scaled by -2 reports 2.
Vector3 Matrix4::AxisScale() const {
  return {Vector3{m[0], m[1], m[2]}.Magnitude(), Vector3{m[4], m[5], m[6]}.Magnitude(),
          Vector3{m[8], m[9], m[10]}.Magnitude()};
}

MeshInstance MeshInstance::Make(PrimitiveKind kind, Vector3 position, Quaternion rotation, Vector3 scale,
                                RenderMaterial material, int layer, bool castsBlobShadow) {
  MeshInstance instance;
  instance.kind = kind;
  instance.world = Matrix4::TRS(position, rotation, scale);
  instance.material = material;
  instance.layer = layer;
  instance.castsBlobShadow = castsBlobShadow;
  return instance;
}

namespace {
// The order must match UiIcon, because a position here is cast straight to the enum: entry 5 is
// both "arrow_right" and ArrowRight.
constexpr std::string_view kIconNames[kUiIconCount] = {
    "",          "coin",        "star",          "lock",          "arrow_left",
    "arrow_right", "arrow_up",  "arrow_down",    "sound_on",      "sound_off",
    "traffic_red", "traffic_yellow", "traffic_green", "steering_wheel", "pedal",
    "gear",        "home",      "trophy",        "podium",        "grid",
    "person",      "shield",    "play",          "car",
};
}  // namespace

UiIcon UiIconFromName(std::string_view name) {
  for (int i = 1; i < kUiIconCount; ++i) {
    if (kIconNames[i] == name) return static_cast<UiIcon>(i);
  }
  return UiIcon::None;
}

std::string_view UiIconName(UiIcon icon) {
  int index = static_cast<int>(icon);
  return index >= 0 && index < kUiIconCount ? kIconNames[index] : std::string_view{};
}

}  // namespace kb
