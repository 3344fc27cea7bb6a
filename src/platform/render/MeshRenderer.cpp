/*
 * Reads mesh renderers and their parts from scene data and expands each one into world-space mesh
 * instances. A simple mesh gives one instance; a merged mesh gives one per part, tinted by the
 * renderer's colour, with at most one casting a blob shadow. Static renderers also tell the render
 * system when they are enabled, disabled or destroyed, so that its static scenery can be brought
 * up to date.
 */
#include "platform/render/MeshRenderer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/scenefile/Registry.h"

namespace kb {

namespace {

// Both capitalised and lower-case spellings are accepted; the numbers must stay equal to the
// MeshPrimitive values.
[[maybe_unused]] const RegisterEnum<MeshPrimitive> kPrimitiveNames(
    "MeshPrimitive", {{"Box", 0}, {"Cylinder", 1}, {"Plane", 2}, {"Quad", 3}, {"Wedge", 4}, {"Merged", 5},
                      {"box", 0}, {"cylinder", 1}, {"plane", 2}, {"quad", 3}, {"wedge", 4}, {"merged", 5}});
[[maybe_unused]] const RegisterEnum<SurfaceLook> kLookNames(
    "SurfaceLook", {{"Plain", 0}, {"Asphalt", 1}, {"Grass", 2}, {"KerbStripes", 3}, {"BuildingWindows", 4},
                    {"ParkingBay", 5}, {"Glow", 6}});

// Converts by number alone, so both enums must list the shared shapes in the same order. Merged is
// not a single shape and is handled before this is called for a renderer's own mesh.
PrimitiveKind KindOf(MeshPrimitive p) { return static_cast<PrimitiveKind>(static_cast<int>(p)); }

Vector3 Mul(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

}  // namespace

// A part of a merged mesh: {"primitive": "Box", "position": [..], "rotation": [..],
// "size": [..], "color": "#..", "look": "Asphalt", "name": "LegL"}; everything but the
// primitive is optional.
template <>
struct FieldTraits<MeshPart> {
  static bool Read(FieldReader& r, MeshPart& v) {
    if (!r.IsRecord()) return r.Fail("a mesh part record");
    // Filled in a local copy, so a failure part way through leaves the caller's value untouched.
    MeshPart part;
    // A missing primitive gets its own message; one that is present but unreadable just passes on
    // the failure of the nested read.
    if (FieldReader* m = r.Member("primitive"); !m || !FieldTraits<MeshPrimitive>::Read(*m, part.primitive))
      return m ? false : r.Fail("a part with a \"primitive\"");
    // Parts have no parts of their own, so merged meshes cannot nest.
    if (part.primitive == MeshPrimitive::Merged) return r.Fail("a part that is a single primitive");
    if (FieldReader* m = r.Member("position"); m && !m->ReadVector3(part.position)) return false;
    if (FieldReader* m = r.Member("rotation"); m && !m->ReadVector3(part.eulerAngles)) return false;
    if (FieldReader* m = r.Member("size"); m && !m->ReadVector3(part.size)) return false;
    if (FieldReader* m = r.Member("color"); m && !m->ReadColor(part.color)) return false;
    if (FieldReader* m = r.Member("look"); m && !FieldTraits<SurfaceLook>::Read(*m, part.look)) return false;
    if (FieldReader* m = r.Member("name"); m && !m->ReadString(part.name)) return m->Fail("a part name");
    v = part;
    return true;
  }
  static std::string Text(const MeshPart& v) {
    return FieldTraits<MeshPrimitive>::Text(v.primitive) + "@" + FieldTraits<Vector3>::Text(v.position);
  }
};

KB_REGISTER_COMPONENT(MeshRenderer) {
  r.Field("mesh", &MeshRenderer::mesh)
      .Field("size", &MeshRenderer::size)
      .Field("offset", &MeshRenderer::offset)
      .Field("color", &MeshRenderer::color)
      .Field("look", &MeshRenderer::look)
      .Field("static", &MeshRenderer::isStatic)
      .Field("blobShadow", &MeshRenderer::blobShadow)
      .Field("parts", &MeshRenderer::parts);
}

void MeshRenderer::AppendInstances(std::vector<MeshInstance>& out) const {
  const Transform& t = transform();
  const Vector3 origin = t.position();
  const Quaternion rotation = t.rotation();
  const Vector3 scale = t.lossyScale();
  const int layer = gameObject()->layer();
  if (mesh != MeshPrimitive::Merged) {
    out.push_back(MeshInstance::Make(KindOf(mesh), origin + rotation * Mul(offset, scale), rotation, Mul(size, scale),
                                     RenderMaterial{color, look}, layer, blobShadow));
    return;
  }
  // One blob shadow for the whole mesh, under its widest part (a car's body, not each wheel):
  // overlapping blobs would darken the ground and cost a draw of the ground per part.
  size_t shadowPart = parts.size();
  // Starting below zero lets even a part with no footprint win, and the strict comparison keeps
  // the first of equals. A 2 by 4 body (8) beats a 0.3 by 0.7 wheel (0.21). Without blobShadow the
  // loop never runs, and shadowPart stays at parts.size(), which matches no index.
  float widest = -1.f;
  for (size_t i = 0; blobShadow && i < parts.size(); ++i) {
    const float footprint = std::fabs(parts[i].size.x * parts[i].size.z);
    if (footprint > widest) widest = footprint, shadowPart = i;
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    const MeshPart& part = parts[i];
    // Scale comes first, then rotation, then the move to the origin: with no offset, a part at x =
    // 1 under scale 2 lands 2 units along the object's turned x axis.
    const Vector3 at = origin + rotation * Mul(offset + part.position, scale);
    // Parts take the renderer's colour as a tint, so one merged block can be recoloured whole.
    const Color tint{part.color.r * color.r, part.color.g * color.g, part.color.b * color.b, part.color.a * color.a};
    out.push_back(MeshInstance::Make(KindOf(part.primitive), at, rotation * Quaternion::Euler(part.eulerAngles),
                                     Mul(part.size, scale), RenderMaterial{tint, part.look}, layer, i == shadowPart));
  }
}

void MeshRenderer::MarkStaticDirty() {
  // Does nothing when there is no current render system.
  if (RenderSystem* system = RenderSystem::Current()) system->MarkStaticDirty();
}

void MeshRenderer::OnEnable() {
  if (isStatic) MarkStaticDirty();
}

void MeshRenderer::OnDisable() {
  if (isStatic) MarkStaticDirty();
}

void MeshRenderer::OnDestroy() {
  if (isStatic) MarkStaticDirty();
}

}  // namespace kb
