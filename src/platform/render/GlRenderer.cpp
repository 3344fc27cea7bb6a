#include "platform/render/GlRenderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#include <SDL.h>

#include <algorithm>
#include <optional>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GlUiPass.h"
#include "platform/render/InstancePacking.h"
#include "platform/render/OcclusionBuffer.h"
#include "platform/render/PngFile.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/SceneryBaking.h"
#include "platform/render/SkyGrid.h"
#include "platform/render/StaticBatchRegistry.h"

namespace kb {

namespace {

// Instance buffers of one set of instances (the frame's moving meshes, or one static batch):
// a vertex array per primitive kind, and one for the blob shadows (drawn on the plane mesh).
struct GpuInstances {
  std::array<GLuint, kPrimitiveKindCount> vao{};
  std::array<GLuint, kPrimitiveKindCount> buffer{};
  std::array<int, kPrimitiveKindCount> count{};
  GLuint shadowVao = 0, shadowBuffer = 0;
  int shadowCount = 0;
};

// A static batch on the GPU: its scenery baked into world space, and the blob shadows of
// whatever in it casts one. The triangles themselves stay on the GPU; the index list is rebuilt for each camera from
// the pieces it can see, near first, which a software GL pays back many times over.
struct GpuScenery {
  GLuint vao = 0, vertices = 0, indices = 0;
  std::vector<BakedChunk> chunks;
  std::vector<BakedPiece> pieces;
  std::vector<std::uint32_t> allIndices;
  std::vector<float> facePlanes;  // per triangle of allIndices
  std::vector<std::vector<std::uint32_t>> shownIndices;  // per camera of the frame
  GpuInstances shadows;
};

// A chunk that passed the view test this camera, with what it is drawn from.
struct VisibleChunk {
  const BakedChunk* chunk;
  GpuScenery* scenery;
  float distance;
  int firstShown = 0, shownCount = 0;  // its pieces in view, in the frame's shown pieces
  int first = 0, count = 0;            // in the scenery's shown indices
};

// A piece of scenery in a camera's view, with its distance from the eye and its size on screen.
struct ShownPiece {
  float distance;
  float pixels;
  const BakedPiece* piece;
  bool ground;
};

constexpr float kStaticCellSize = 60.f;
// Scenery smaller than this on a perspective screen is left out: a far lamp post or hedge
// would touch a few fog-coloured pixels, and each piece's triangles are set up and binned on
// the game's own thread before the rasterizer's threads start. Moving meshes keep the finer
// cut-off of their own (kSmallestMeshPixels): a far car still shows on the road.
constexpr float kSmallestSceneryPixels = 6.f;
// Occluders: boxes at least this large on screen, the largest on it first, at most this many.
// Small ones hide little, and every one costs the buffer its rows of cells. The buffer's cells
// are ten screen pixels across at 1280 x 720: finer ones hide a little more and cost more rows.
constexpr float kSmallestOccluderPixels = 16.f;
constexpr std::size_t kMostOccluders = 150;
constexpr int kOcclusionCellsAcross = 128, kOcclusionCellsDown = 72;
// A camera covering less than this share of the window draws its scenery grouped by look.
constexpr float kSmallViewportShare = 0.25f;

float MaxComponent(Vector3 v) { return std::max({v.x, v.y, v.z}); }

// The six planes of a view volume, each as (normal, distance) with the inside positive.
struct Frustum {
  std::array<glm::vec4, 6> planes{};

  Frustum() = default;
  explicit Frustum(const glm::mat4& viewProj) {
    glm::mat4 t = glm::transpose(viewProj);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  }
  bool Touches(Vector3 lo, Vector3 hi) const {
    for (const glm::vec4& p : planes) {
      glm::vec3 far{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
      if (glm::dot(glm::vec3(p), far) + p.w < 0) return false;
    }
    return true;
  }
};

// What a camera can see of a box: inside its view volume, and not so deep in the fog that
// only fog colour would be drawn (fog follows depth along the view; see the mesh shader).
struct ViewTest {
  Frustum frustum;
  Vector3 eye, forward;
  float fogEnd = 0;
  bool fog = false;

  bool Shows(Vector3 centre, Vector3 half) const {
    if (fog) {
      float reach = std::fabs(forward.x) * half.x + std::fabs(forward.y) * half.y + std::fabs(forward.z) * half.z;
      if (Vector3::Dot(centre - eye, forward) - reach > fogEnd) return false;
    }
    return frustum.Touches(centre - half, centre + half);
  }
  float Distance(Vector3 lo, Vector3 hi) const {
    Vector3 nearest{std::clamp(eye.x, lo.x, hi.x), std::clamp(eye.y, lo.y, hi.y), std::clamp(eye.z, lo.z, hi.z)};
    return (nearest - eye).SqrMagnitude();
  }
};

// What one camera draws this frame, worked out on the game's thread before any of it goes to
// the GL (see GlRenderer::Draw).
struct CameraPlan {
  const RenderCamera* camera = nullptr;
  int x = 0, y = 0, w = 0, h = 0;  // window pixels
  std::optional<float> groundBelow;
  glm::mat4 viewProj{1.f}, inverseViewProj{1.f};
  ViewTest view;
  ScreenScale scale;
  std::vector<VisibleChunk> visibleChunks;
  std::vector<ShownPiece> shownPieces;
  CameraInstances packed;
  bool Drawn() const { return w > 0 && h > 0; }
};

// Points the per-instance attributes at record `first` of the bound instance buffer.
void PointInstanceAttributes(GLuint instanceBuffer, int first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  constexpr GLsizei stride = kInstanceFloats * sizeof(float);
  const int sizes[] = {4, 4, 4, 4, 4, 2};
  std::uintptr_t offset = static_cast<std::uintptr_t>(first) * stride;
  for (int i = 0; i < 6; ++i) {
    GLuint location = static_cast<GLuint>(2 + i);
    glVertexAttribPointer(location, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    offset += static_cast<std::uintptr_t>(sizes[i]) * sizeof(float);
  }
}

void BindInstanceAttributes(GLuint meshVbo, GLuint meshIbo, GLuint instanceBuffer) {
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexFloats * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kVertexFloats * sizeof(float),
                        reinterpret_cast<void*>(3 * sizeof(float)));
  for (GLuint location = 2; location < 8; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  PointInstanceAttributes(instanceBuffer, 0);
}

void Fill(GLuint buffer, const std::vector<float>& data, GLenum usage) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // A fresh store each time, so the driver never waits for last frame's draws to finish.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), usage);
}

glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }

// A plane lying flat with its sides along the world's axes: its box is its own outline.
bool Level(const Matrix4& world) {
  constexpr float kSlack = 1e-4f;
  return std::fabs(world.m[1]) < kSlack && std::fabs(world.m[2]) < kSlack && std::fabs(world.m[8]) < kSlack &&
         std::fabs(world.m[9]) < kSlack;
}
glm::vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

}  // namespace

struct GlRenderer::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoStarted = false;
  int width = 0, height = 0;
  GlPrograms programs;
  std::array<GLuint, kPrimitiveKindCount> meshVbo{};
  std::array<GLuint, kPrimitiveKindCount> meshIbo{};
  std::array<int, kPrimitiveKindCount> meshIndices{};
  std::vector<VisibleChunk> visibleChunks;
  std::vector<ShownPiece> shownPieces;
  OcclusionBuffer occlusion{kOcclusionCellsAcross, kOcclusionCellsDown};
  std::vector<const ShownPiece*> occluders;
  GpuInstances dynamic;
  // The frame's moving meshes; each camera packs the ones it sees (see PlanMovingMeshes).
  const std::vector<MeshInstance>* frameMeshes = nullptr;
  // The frame's cameras in drawing order and their plans; the last plan serves the UI's camera
  // views, each planned and drawn in turn.
  std::vector<const RenderCamera*> frameCameras;
  std::vector<CameraPlan> plans;
  // Cylinders with fewer sides, for wheels too small on screen to show eight: per lower level
  // of detail, the mesh and the instances one camera draws with it.
  static constexpr int kLowCylinderLevels = static_cast<int>(kCylinderDetailSides.size()) - 1;
  struct LowCylinder {
    GLuint vbo = 0, ibo = 0, vao = 0, buffer = 0;
    int indices = 0, count = 0;
  };
  std::array<LowCylinder, kLowCylinderLevels> lowCylinders;
  std::unordered_map<std::uint64_t, GpuScenery> statics;
  StaticBatchRegistry registry;
  PackedInstances packed;
  BakedScenery baked;
  GLuint skyVao = 0, skyCorners = 0, skyIndices = 0;
  std::unique_ptr<GlUiPass> ui;
  RenderStats stats;
  bool clearPending = false;
  // The frame drawn but not yet shown (see EndFrame), and whether any has been shown.
  bool presentPending = false;
  bool presentedOnce = false;

  ~Impl() {
    if (context) {
      for (auto& [id, scenery] : statics) DeleteScenery(scenery);
      DeleteInstances(dynamic);
      for (LowCylinder& low : lowCylinders) {
        glDeleteVertexArrays(1, &low.vao);
        GLuint buffers[] = {low.vbo, low.ibo, low.buffer};
        glDeleteBuffers(3, buffers);
      }
      glDeleteBuffers(kPrimitiveKindCount, meshVbo.data());
      glDeleteBuffers(kPrimitiveKindCount, meshIbo.data());
      glDeleteVertexArrays(1, &skyVao);
      GLuint skyBuffers[] = {skyCorners, skyIndices};
      glDeleteBuffers(2, skyBuffers);
      ui.reset();
      programs.Delete();
      SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open(const WindowOptions& options);
  void CreateResources(const std::string& fontPath);
  void CreateSky();
  void DrawSky(const RenderCamera& camera, const glm::mat4& inverseViewProj, float lowestClimb);
  std::optional<float> LowestMissingClimb(const RenderCamera& camera);
  std::vector<GroundRect> groundRects;
  GpuInstances CreateInstances();
  void DeleteInstances(GpuInstances& set);
  void DeleteScenery(GpuScenery& scenery);
  void UploadScenery(GpuScenery& scenery, const StaticBatch& batch, float groundHeight);
  void SyncStaticBatches(const RenderFrame& frame);
  void PlanCamera(const RenderCamera& camera, const RenderLight& light, CameraPlan& plan, int slot);
  void DrawCamera(const CameraPlan& plan, int slot, const RenderLight& light);
  void PresentPending();
  void UseMeshProgram(GLuint program);
  // The camera being drawn, for the mesh programs' uniforms.
  struct MeshPass {
    const RenderCamera* camera = nullptr;
    const RenderLight* light = nullptr;
    glm::mat4 viewProj{1.f};
  } pass;
  std::vector<GLuint> primedPrograms;
  void CollectVisibleScenery(CameraPlan& plan);
  void FillOcclusion(const CameraPlan& plan);
  void PlanMovingMeshes(CameraPlan& plan);
  void PlanSceneryIndices(CameraPlan& plan, int slot);
  void DrawMovingMeshes(const CameraPlan& plan);
  void DrawScenery(const CameraPlan& plan, int slot);
  void DrawShadows(const RenderCamera& camera, const RenderLight& light);
  void ClearIfPending();
  void RefreshSize() { SDL_GL_GetDrawableSize(window, &width, &height); }
};

bool GlRenderer::Impl::Open(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("No video for the renderer: ", SDL_GetError());
    return false;
  }
  videoStarted = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            std::max(options.width, 1), std::max(options.height, 1), flags);
  if (!window) {
    Log::Error("Window could not be opened: ", SDL_GetError());
    return false;
  }
  context = SDL_GL_CreateContext(window);
  if (!context) {
    Log::Error("OpenGL 3.3 core context unavailable: ", SDL_GetError());
    return false;
  }
  if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
    Log::Warning("Vsync unavailable: ", SDL_GetError());
  }
  RefreshSize();
  return true;
}

void GlRenderer::Impl::CreateResources(const std::string& fontPath) {
  for (int kind = 0; kind < kPrimitiveKindCount; ++kind) {
    PrimitiveMesh mesh = BuildPrimitiveMesh(static_cast<PrimitiveKind>(kind));
    meshIndices[kind] = static_cast<int>(mesh.indices.size());
    glGenBuffers(1, &meshVbo[kind]);
    Fill(meshVbo[kind], mesh.vertices, GL_STATIC_DRAW);
    glGenBuffers(1, &meshIbo[kind]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo[kind]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
  }
  dynamic = CreateInstances();
  for (int level = 0; level < kLowCylinderLevels; ++level) {
    LowCylinder& low = lowCylinders[level];
    PrimitiveMesh mesh = BuildCylinderMesh(kCylinderDetailSides[level + 1]);
    low.indices = static_cast<int>(mesh.indices.size());
    glGenBuffers(1, &low.vbo);
    Fill(low.vbo, mesh.vertices, GL_STATIC_DRAW);
    glGenBuffers(1, &low.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, low.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &low.buffer);
    glGenVertexArrays(1, &low.vao);
    glBindVertexArray(low.vao);
    BindInstanceAttributes(low.vbo, low.ibo, low.buffer);
  }
  glBindVertexArray(0);
  CreateSky();
  ui = std::make_unique<GlUiPass>(programs, fontPath);
}

void GlRenderer::Impl::CreateSky() {
  glGenVertexArrays(1, &skyVao);
  glBindVertexArray(skyVao);
  glGenBuffers(1, &skyCorners);
  glBindBuffer(GL_ARRAY_BUFFER, skyCorners);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  glGenBuffers(1, &skyIndices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIndices);
  glBindVertexArray(0);
}

GpuInstances GlRenderer::Impl::CreateInstances() {
  GpuInstances set;
  glGenVertexArrays(kPrimitiveKindCount, set.vao.data());
  glGenBuffers(kPrimitiveKindCount, set.buffer.data());
  for (int kind = 0; kind < kPrimitiveKindCount; ++kind) {
    glBindVertexArray(set.vao[kind]);
    BindInstanceAttributes(meshVbo[kind], meshIbo[kind], set.buffer[kind]);
  }
  glGenVertexArrays(1, &set.shadowVao);
  glGenBuffers(1, &set.shadowBuffer);
  glBindVertexArray(set.shadowVao);
  int plane = static_cast<int>(PrimitiveKind::Plane);
  BindInstanceAttributes(meshVbo[plane], meshIbo[plane], set.shadowBuffer);
  glBindVertexArray(0);
  return set;
}

void GlRenderer::Impl::DeleteInstances(GpuInstances& set) {
  glDeleteVertexArrays(kPrimitiveKindCount, set.vao.data());
  glDeleteBuffers(kPrimitiveKindCount, set.buffer.data());
  glDeleteVertexArrays(1, &set.shadowVao);
  glDeleteBuffers(1, &set.shadowBuffer);
  set = {};
}

void GlRenderer::Impl::DeleteScenery(GpuScenery& scenery) {
  glDeleteVertexArrays(1, &scenery.vao);
  glDeleteBuffers(1, &scenery.vertices);
  glDeleteBuffers(1, &scenery.indices);
  DeleteInstances(scenery.shadows);
  scenery = {};
}

void GlRenderer::Impl::UploadScenery(GpuScenery& scenery, const StaticBatch& batch, float groundHeight) {
  if (!scenery.vao) {
    glGenVertexArrays(1, &scenery.vao);
    glGenBuffers(1, &scenery.vertices);
    glGenBuffers(1, &scenery.indices);
    glBindVertexArray(scenery.vao);
    glBindBuffer(GL_ARRAY_BUFFER, scenery.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, scenery.indices);
    const int sizes[] = {3, 3, 3, 3, 3, 3, 4, 2};
    std::uintptr_t offset = 0;
    for (GLuint location = 0; location < 8; ++location) {
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, kBakedFloats * sizeof(float),
                            reinterpret_cast<void*>(offset * sizeof(float)));
      offset += static_cast<std::uintptr_t>(sizes[location]);
    }
    scenery.shadows = CreateInstances();
  }
  baked.Clear();
  BakeScenery(batch.instances, kStaticCellSize, groundHeight, baked);
  glBindVertexArray(scenery.vao);
  Fill(scenery.vertices, baked.vertices, GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(baked.indices.size() * sizeof(std::uint32_t)),
               baked.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  scenery.chunks = baked.chunks;
  scenery.pieces = baked.pieces;
  scenery.allIndices = baked.indices;
  BakeFacePlanes(baked, scenery.facePlanes);
  packed.Clear();
  PackInstances(batch.instances, packed);
  scenery.shadows.shadowCount = packed.ShadowCount();
  Fill(scenery.shadows.shadowBuffer, packed.shadows, GL_STATIC_DRAW);
}

void GlRenderer::Impl::SyncStaticBatches(const RenderFrame& frame) {
  StaticBatchRegistry::Changes changes = registry.Sync(frame.staticBatches);
  // The GL is about to be given new scenery (seldom: a new scene): the frame before goes up first.
  if (!changes.toRelease.empty() || !changes.toUpload.empty()) PresentPending();
  for (std::uint64_t id : changes.toRelease) {
    auto found = statics.find(id);
    if (found == statics.end()) continue;
    DeleteScenery(found->second);
    statics.erase(found);
  }
  for (const StaticBatch* batch : changes.toUpload) {
    UploadScenery(statics[batch->id], *batch, frame.light.groundHeight);
  }
}

// Moving meshes are packed again for each camera: only those in its view, and wheels small on
// its screen with fewer sides. A software GL runs the vertex stage of every instance it is
// given, seen or not, and wheels are most of a car's triangles.
void GlRenderer::Impl::PlanMovingMeshes(CameraPlan& plan) {
  plan.packed.Clear();
  if (!frameMeshes || frameMeshes->empty()) return;
  const ViewTest& view = plan.view;
  const RenderCamera& camera = *plan.camera;
  PackForCamera(
      *frameMeshes, plan.scale,
      [&](Vector3 centre, Vector3 half) { return view.Shows(centre, half) && !occlusion.Hidden(centre, half); },
      plan.packed, [&](int layer, Vector3 centre) { return camera.ShowsLayerAt(layer, centre); });
}

void GlRenderer::Impl::DrawMovingMeshes(const CameraPlan& plan) {
  const CameraInstances& packed = plan.packed;
  for (int kind = 0; kind < kPrimitiveKindCount; ++kind) {
    const std::vector<float>& records = packed.full.byKind[kind];
    dynamic.count[kind] = packed.full.Count(static_cast<PrimitiveKind>(kind));
    if (dynamic.count[kind] == 0) continue;
    Fill(dynamic.buffer[kind], records, GL_STREAM_DRAW);
    UseMeshProgram(programs.Instanced(packed.plain[kind] ? 0 : -1));
    glBindVertexArray(dynamic.vao[kind]);
    glDrawElementsInstanced(GL_TRIANGLES, meshIndices[kind], GL_UNSIGNED_SHORT, nullptr, dynamic.count[kind]);
    ++stats.drawCalls;
    stats.triangles += dynamic.count[kind] * meshIndices[kind] / 3;
  }
  const bool plainCylinders = packed.plain[static_cast<int>(PrimitiveKind::Cylinder)];
  for (int level = 0; level < kLowCylinderLevels; ++level) {
    LowCylinder& low = lowCylinders[level];
    const std::vector<float>& records = packed.lowCylinders[level];
    low.count = static_cast<int>(records.size() / kInstanceFloats);
    if (low.count == 0) continue;
    Fill(low.buffer, records, GL_STREAM_DRAW);
    UseMeshProgram(programs.Instanced(plainCylinders ? 0 : -1));
    glBindVertexArray(low.vao);
    glDrawElementsInstanced(GL_TRIANGLES, low.indices, GL_UNSIGNED_SHORT, nullptr, low.count);
    ++stats.drawCalls;
    stats.triangles += low.count * low.indices / 3;
  }
}

// The scenery chunks in view, near first so hidden pixels fail the depth test before
// shading, and in each the pieces in view and not a speck on screen, near first too. Ground
// planes go last, as they lie under everything and are always "near", the smaller first (a
// road before the field it lies on, so the field is not shaded under it too).
void GlRenderer::Impl::CollectVisibleScenery(CameraPlan& plan) {
  const ViewTest& view = plan.view;
  const ScreenScale& scale = plan.scale;
  const RenderCamera& camera = *plan.camera;
  std::vector<VisibleChunk>& visibleChunks = plan.visibleChunks;
  std::vector<ShownPiece>& shownPieces = plan.shownPieces;
  visibleChunks.clear();
  shownPieces.clear();
  for (auto& [id, scenery] : statics) {
    for (const BakedChunk& c : scenery.chunks) {
      if (!view.Shows((c.boundsMin + c.boundsMax) * 0.5f, (c.boundsMax - c.boundsMin) * 0.5f)) continue;
      visibleChunks.push_back({&c, &scenery, view.Distance(c.boundsMin, c.boundsMax)});
    }
  }
  auto area = [](const BakedChunk* c) {
    return (c->boundsMax.x - c->boundsMin.x) * (c->boundsMax.z - c->boundsMin.z);
  };
  // A camera over part of the window (a mirror, a map) has few pixels to save by drawing near
  // first but pays for every call: its chunks go by look, so a look's chunks are one draw.
  const ViewportRect& vp = camera.viewport;
  const bool byLook = vp.width * vp.height < kSmallViewportShare;
  std::sort(visibleChunks.begin(), visibleChunks.end(), [&](const VisibleChunk& a, const VisibleChunk& b) {
    if (a.chunk->ground != b.chunk->ground) return b.chunk->ground;
    if (byLook && a.chunk->look != b.chunk->look) return a.chunk->look < b.chunk->look;
    if (a.chunk->ground) return area(a.chunk) < area(b.chunk);
    return a.distance < b.distance;
  });
  for (VisibleChunk& v : visibleChunks) {
    v.firstShown = static_cast<int>(shownPieces.size());
    for (int p = v.chunk->firstPiece; p < v.chunk->firstPiece + v.chunk->pieceCount; ++p) {
      const BakedPiece& piece = v.scenery->pieces[p];
      // The shader would drop it (a layer the camera leaves out, or past the layer's distance):
      // dropped here, it costs no triangles either, which counts for a small view such as a
      // mirror or a map that leaves the small things out.
      if (!camera.ShowsLayerAt(piece.layer, piece.centre)) continue;
      const float pixels = scale.PixelsAcross(piece.centre, 2.f * MaxComponent(piece.halfExtents));
      if (!scale.orthographic && pixels < kSmallestSceneryPixels) continue;
      if (!view.Shows(piece.centre, piece.halfExtents)) continue;
      const float distance = view.Distance(piece.centre - piece.halfExtents, piece.centre + piece.halfExtents);
      shownPieces.push_back({distance, pixels, &piece, v.chunk->ground});
    }
    v.shownCount = static_cast<int>(shownPieces.size()) - v.firstShown;
    std::sort(shownPieces.begin() + v.firstShown, shownPieces.end(),
              [](const ShownPiece& a, const ShownPiece& b) { return a.distance < b.distance; });
  }
}

// The boxes largest on screen go into the occlusion buffer, nearest first: what they cover is
// left out before it costs the GL anything. A software GL pays for every pixel a triangle
// covers, even one the depth test then throws away, and a street's first rows of buildings
// hide most of the city behind them.
void GlRenderer::Impl::FillOcclusion(const CameraPlan& plan) {
  Matrix4 viewProj;
  std::copy_n(glm::value_ptr(plan.viewProj), 16, viewProj.m.begin());
  occlusion.Begin(viewProj);
  occluders.clear();
  for (const ShownPiece& shown : plan.shownPieces) {
    const BakedPiece& piece = *shown.piece;
    // A box on a layer this camera does not draw hides nothing.
    if (shown.ground || !piece.solidBox || !plan.camera->ShowsLayerAt(piece.layer, piece.centre)) continue;
    if (!plan.scale.orthographic && shown.pixels < kSmallestOccluderPixels) continue;
    occluders.push_back(&shown);
  }
  const auto kept = static_cast<std::ptrdiff_t>(std::min(occluders.size(), kMostOccluders));
  std::partial_sort(occluders.begin(), occluders.begin() + kept, occluders.end(),
                    [](const ShownPiece* a, const ShownPiece* b) { return a->pixels > b->pixels; });
  std::sort(occluders.begin(), occluders.begin() + kept,
            [](const ShownPiece* a, const ShownPiece* b) { return a->distance < b->distance; });
  for (auto it = occluders.begin(); it != occluders.begin() + kept; ++it) occlusion.AddBox((*it)->piece->world);
}

// Each scenery's index list for this camera: the facing triangles of its shown pieces that the
// occlusion buffer does not hide, chunk after chunk in drawing order.
void GlRenderer::Impl::PlanSceneryIndices(CameraPlan& plan, int slot) {
  const ScreenScale& scale = plan.scale;
  const FacingTest facing{scale.eye, scale.forward, scale.orthographic};
  for (auto& [id, scenery] : statics) {
    if (scenery.shownIndices.size() <= static_cast<std::size_t>(slot)) scenery.shownIndices.resize(slot + 1);
    scenery.shownIndices[slot].clear();
  }
  for (VisibleChunk& v : plan.visibleChunks) {
    GpuScenery& scenery = *v.scenery;
    std::vector<std::uint32_t>& shown = scenery.shownIndices[slot];
    v.first = static_cast<int>(shown.size());
    for (int i = v.firstShown; i < v.firstShown + v.shownCount; ++i) {
      const BakedPiece& piece = *plan.shownPieces[i].piece;
      if (!v.chunk->ground && occlusion.Hidden(piece.centre, piece.halfExtents)) continue;
      AppendFacingTriangles(scenery.allIndices, scenery.facePlanes, piece.firstIndex, piece.indexCount, facing,
                            shown);
    }
    v.count = static_cast<int>(shown.size()) - v.first;
  }
}

void GlRenderer::Impl::DrawScenery(const CameraPlan& plan, int slot) {
  for (auto& [id, scenery] : statics) {
    const std::vector<std::uint32_t>& shown = scenery.shownIndices[slot];
    if (shown.empty()) continue;
    glBindVertexArray(scenery.vao);
    // A fresh store each camera: the draws of the one before still read the old one.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shown.size() * sizeof(std::uint32_t)),
                 shown.data(), GL_STREAM_DRAW);
  }
  // Neighbouring chunks of one scenery and one look lie side by side in its index list, so a
  // run of them is one draw: a software GL pays a good deal for each call.
  GLuint program = 0, vao = 0;
  int runFirst = 0, runCount = 0;
  auto flush = [&] {
    if (runCount == 0) return;
    glDrawElements(GL_TRIANGLES, runCount, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(runFirst) * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    stats.triangles += runCount / 3;
    runCount = 0;
  };
  for (const VisibleChunk& v : plan.visibleChunks) {
    if (v.count == 0) continue;
    const GLuint wanted = programs.Baked(static_cast<int>(v.chunk->look));
    if (wanted == program && v.scenery->vao == vao && v.first == runFirst + runCount) {
      runCount += v.count;
      continue;
    }
    flush();
    if (wanted != program) UseMeshProgram(program = wanted);
    if (v.scenery->vao != vao) glBindVertexArray(vao = v.scenery->vao);
    runFirst = v.first;
    runCount = v.count;
  }
  flush();
}

namespace {
struct CameraMatrices {
  glm::mat4 viewProj;
  glm::mat4 inverseViewProj;
};

CameraMatrices MatricesFor(const RenderCamera& camera, float aspect) {
  glm::vec3 right = ToGlm(camera.rotation * Vector3::Right());
  glm::vec3 up = ToGlm(camera.rotation * Vector3::Up());
  glm::vec3 forward = ToGlm(camera.rotation * Vector3::Forward());
  glm::vec3 eye = ToGlm(camera.position);
  // Eye space looks down -z with x right and y up; the world looks along +z, so forward flips.
  glm::mat4 view(1.f);
  for (int c = 0; c < 3; ++c) {
    view[c][0] = right[c];
    view[c][1] = up[c];
    view[c][2] = -forward[c];
  }
  view[3] = glm::vec4(-glm::dot(right, eye), -glm::dot(up, eye), glm::dot(forward, eye), 1.f);
  float nearPlane = std::max(camera.nearPlane, 1e-3f), farPlane = std::max(camera.farPlane, nearPlane + 1e-2f);
  glm::mat4 projection =
      camera.orthographic
          ? glm::ortho(-camera.orthographicSize * aspect, camera.orthographicSize * aspect, -camera.orthographicSize,
                       camera.orthographicSize, nearPlane, farPlane)
          : glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 1.f, 179.f)), aspect, nearPlane, farPlane);
  if (camera.mirrored) projection = glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f)) * projection;
  CameraMatrices out;
  out.viewProj = projection * view;
  out.inverseViewProj = glm::inverse(out.viewProj);
  return out;
}

void SetCommonUniforms(GLuint program, const RenderCamera& camera, const glm::mat4& viewProj) {
  glUseProgram(program);
  glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3f(glGetUniformLocation(program, "uCameraPos"), camera.position.x, camera.position.y, camera.position.z);
  glUniform1fv(glGetUniformLocation(program, "uCullDistances"), kRenderLayerCount, camera.layerCullDistances.data());
  glUniform1ui(glGetUniformLocation(program, "uCullingMask"), camera.cullingMask);
}
}  // namespace

// A camera's uniforms go to a mesh program the first time the camera uses it: most cameras
// use only a few of the looks, and each uniform call has a price.
void GlRenderer::Impl::UseMeshProgram(GLuint program) {
  if (std::find(primedPrograms.begin(), primedPrograms.end(), program) != primedPrograms.end()) {
    glUseProgram(program);
    return;
  }
  primedPrograms.push_back(program);
  const RenderCamera& camera = *pass.camera;
  const RenderLight& light = *pass.light;
  const Vector3 toLight = (-light.direction).Normalized();
  const Vector3 forward = camera.rotation * Vector3::Forward();
  {
    SetCommonUniforms(program, camera, pass.viewProj);
    glUniform3f(glGetUniformLocation(program, "uCameraForward"), forward.x, forward.y, forward.z);
    glUniform3f(glGetUniformLocation(program, "uToLight"), toLight.x, toLight.y, toLight.z);
    glUniform3fv(glGetUniformLocation(program, "uLightColour"), 1, glm::value_ptr(Rgb(light.colour)));
    glUniform3fv(glGetUniformLocation(program, "uAmbient"), 1, glm::value_ptr(Rgb(light.ambient)));
    glUniform3fv(glGetUniformLocation(program, "uFogColour"), 1, glm::value_ptr(Rgb(light.fogColour)));
    glUniform2f(glGetUniformLocation(program, "uFogRange"), light.fogStart, light.fogEnd);
    glUniform1i(glGetUniformLocation(program, "uFog"), light.fog ? 1 : 0);
  }
}

void GlRenderer::Impl::DrawShadows(const RenderCamera& camera, const RenderLight& light) {
  bool any = dynamic.shadowCount > 0;
  for (const auto& [id, scenery] : statics) any = any || scenery.shadows.shadowCount > 0;
  const GLuint program = any ? programs.Shadow() : 0;
  if (!program) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.f, -1.f);
  SetCommonUniforms(program, camera, pass.viewProj);
  glUniform1f(glGetUniformLocation(program, "uGroundHeight"), light.groundHeight);
  const int plane = static_cast<int>(PrimitiveKind::Plane);
  auto draw = [&](const GpuInstances& set) {
    if (set.shadowCount == 0) return;
    glBindVertexArray(set.shadowVao);
    glDrawElementsInstanced(GL_TRIANGLES, meshIndices[plane], GL_UNSIGNED_SHORT, nullptr, set.shadowCount);
    ++stats.drawCalls;
    stats.triangles += set.shadowCount * meshIndices[plane] / 3;
  };
  draw(dynamic);
  for (const auto& [id, scenery] : statics) draw(scenery.shadows);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
}

// The lowest climb at which this camera's rays may miss the ground, when it is above a level
// ground plane it draws; none when no plane can be relied on.
std::optional<float> GlRenderer::Impl::LowestMissingClimb(const RenderCamera& camera) {
  if (camera.orthographic) return std::nullopt;
  groundRects.clear();
  for (const auto& [id, scenery] : statics) {
    for (const BakedChunk& chunk : scenery.chunks) {
      if (!chunk.ground) continue;
      for (int p = chunk.firstPiece; p < chunk.firstPiece + chunk.pieceCount; ++p) {
        const BakedPiece& piece = scenery.pieces[p];
        if (!Level(piece.world) || !camera.ShowsLayerAt(piece.layer, piece.centre)) continue;
        const Vector3 lo = piece.centre - piece.halfExtents, hi = piece.centre + piece.halfExtents;
        groundRects.push_back({{lo.x, lo.z}, {hi.x, hi.z}, piece.centre.y});
      }
    }
  }
  return kb::LowestMissingClimb(ToGlm(camera.position), groundRects, camera.farPlane);
}

// Everything the camera's drawing needs that the GL plays no part in: where it goes, what
// its view holds, what hides what, and the lists the GL will be handed.
void GlRenderer::Impl::PlanCamera(const RenderCamera& camera, const RenderLight& light, CameraPlan& plan, int slot) {
  const ViewportRect& vp = camera.viewport;
  plan.camera = &camera;
  plan.x = static_cast<int>(std::lround(std::clamp(vp.x, 0.f, 1.f) * width));
  plan.y = static_cast<int>(std::lround(std::clamp(vp.y, 0.f, 1.f) * height));
  plan.w = std::min(static_cast<int>(std::lround(std::max(vp.width, 0.f) * width)), width - plan.x);
  plan.h = std::min(static_cast<int>(std::lround(std::max(vp.height, 0.f) * height)), height - plan.y);
  if (!plan.Drawn()) return;
  // Where the ground covers every ray below the sky's lowest cells, the sky and the ground
  // fill the view between them and the colour buffer needs no clear (see DrawCamera).
  plan.groundBelow = camera.clear == CameraClear::Sky ? LowestMissingClimb(camera) : std::nullopt;
  CameraMatrices m = MatricesFor(camera, static_cast<float>(plan.w) / static_cast<float>(plan.h));
  plan.viewProj = m.viewProj;
  plan.inverseViewProj = m.inverseViewProj;
  plan.view = ViewTest{Frustum(m.viewProj), camera.position, (camera.rotation * Vector3::Forward()).Normalized(),
                       light.fogEnd, light.fog};
  plan.scale = ScreenScale{camera.position, plan.view.forward, camera.orthographic, 0.f};
  const float h = static_cast<float>(plan.h);
  plan.scale.pixelsPerUnit =
      camera.orthographic
          ? h / (2.f * std::max(camera.orthographicSize, 1e-3f))
          : h / (2.f * std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.f, 179.f)) * 0.5f));
  CollectVisibleScenery(plan);
  FillOcclusion(plan);
  PlanMovingMeshes(plan);
  PlanSceneryIndices(plan, slot);
}

void GlRenderer::Impl::DrawCamera(const CameraPlan& plan, int slot, const RenderLight& light) {
  const RenderCamera& camera = *plan.camera;
  const bool clearsAll = (camera.clear == CameraClear::Colour || camera.clear == CameraClear::Sky) &&
                         plan.x == 0 && plan.y == 0 && plan.w == width && plan.h == height;
  if (clearsAll) clearPending = false;
  ClearIfPending();
  if (!plan.Drawn()) return;
  glViewport(plan.x, plan.y, plan.w, plan.h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(plan.x, plan.y, plan.w, plan.h);
  glDepthMask(GL_TRUE);
  // Where the ground covers every ray below the sky's lowest cells, the sky and the ground
  // fill the view between them and the colour buffer needs no clear: a software GL writes
  // every pixel of one. Elsewhere the clear colour is the horizon's, and the sky is drawn
  // only above the horizon.
  if (camera.clear == CameraClear::Colour || (camera.clear == CameraClear::Sky && !plan.groundBelow)) {
    glClearColor(camera.clearColour.r, camera.clearColour.g, camera.clearColour.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clear == CameraClear::Sky || camera.clear == CameraClear::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  glFrontFace(camera.mirrored ? GL_CW : GL_CCW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);

  pass = {&camera, &light, plan.viewProj};
  primedPrograms.clear();
  // Moving things first: they are mostly near the camera and hide scenery behind them.
  DrawMovingMeshes(plan);
  DrawScenery(plan, slot);

  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  DrawShadows(camera, light);
  if (camera.clear == CameraClear::Sky) DrawSky(camera, plan.inverseViewProj, plan.groundBelow.value_or(0.f));
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
}

// Last, on the far plane, over the cells where a ray may climb at least `lowestClimb`: the
// depth test leaves it only the pixels no mesh covered.
void GlRenderer::Impl::DrawSky(const RenderCamera& camera, const glm::mat4& inverseViewProj, float lowestClimb) {
  const GLuint program = programs.Sky();
  const std::vector<glm::vec3> corners = SkyGrid(inverseViewProj);
  const std::vector<unsigned short> indices = SkyGridIndices(corners, lowestClimb);
  if (!program || indices.empty()) return;
  glUseProgram(program);
  glUniform3fv(glGetUniformLocation(program, "uHorizon"), 1, glm::value_ptr(Rgb(camera.clearColour)));
  glUniform3fv(glGetUniformLocation(program, "uZenith"), 1, glm::value_ptr(Rgb(camera.skyTopColour)));
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao);
  glBindBuffer(GL_ARRAY_BUFFER, skyCorners);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(glm::vec3)), corners.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned short)),
               indices.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(indices.size()) / 3;
}

// ---------------------------------------------------------------- GlRenderer

std::unique_ptr<GlRenderer> GlRenderer::Create(const WindowOptions& options) {
  auto impl = std::make_unique<Impl>();
  if (!impl->Open(options)) return nullptr;
  impl->CreateResources(options.fontPath);
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlRenderer::~GlRenderer() = default;

// The window is cleared once a frame: by the first camera when it fills the window and
// clears, otherwise to black before anything is drawn. A software GL writes every pixel of a
// clear, so a second one would cost as much as the empty frame's.
void GlRenderer::Impl::ClearIfPending() {
  if (!clearPending) return;
  clearPending = false;
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::BeginFrame() {
  impl_->RefreshSize();
  impl_->stats = {};
  impl_->clearPending = true;
}

// The frame before is still on the rasterizer's threads: everything the game's thread can do
// for this one without the GL (what each camera sees, hides and packs) is done first, and the
// frame before is shown only when the GL is needed.
void GlRenderer::Draw(const RenderFrame& frame) {
  Impl& r = *impl_;
  r.SyncStaticBatches(frame);
  r.packed.Clear();
  PackInstances(frame.meshes, r.packed);
  r.frameMeshes = &frame.meshes;
  r.stats.meshInstances = static_cast<int>(frame.meshes.size());
  for (const StaticBatch* batch : frame.staticBatches) {
    if (batch) r.stats.meshInstances += static_cast<int>(batch->instances.size());
  }
  r.stats.uiItems = static_cast<int>(frame.ui.items.size());

  std::vector<const RenderCamera*>& cameras = r.frameCameras;
  cameras.clear();
  for (const RenderCamera& camera : frame.cameras) cameras.push_back(&camera);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const RenderCamera* a, const RenderCamera* b) { return a->depth < b->depth; });
  const int viewSlot = static_cast<int>(cameras.size());
  if (r.plans.size() < cameras.size() + 1) r.plans.resize(cameras.size() + 1);
  for (int i = 0; i < viewSlot; ++i) r.PlanCamera(*cameras[i], frame.light, r.plans[i], i);

  r.PresentPending();
  // Only the shadows go up once a frame; each camera uploads the moving meshes it sees.
  r.dynamic.shadowCount = r.packed.ShadowCount();
  if (r.dynamic.shadowCount > 0) Fill(r.dynamic.shadowBuffer, r.packed.shadows, GL_STREAM_DRAW);
  for (int i = 0; i < viewSlot; ++i) r.DrawCamera(r.plans[i], i, frame.light);
  r.ClearIfPending();
  // A camera view draws over the canvas items before it: only its rect, on a depth cleared there.
  auto drawView = [&r, &frame, viewSlot](const UiCameraView& view, const UiRectArea& px) {
    if (r.width <= 0 || r.height <= 0) return;
    RenderCamera camera = view.camera;
    camera.viewport = {px.x / static_cast<float>(r.width), 1.f - (px.y + px.height) / static_cast<float>(r.height),
                       px.width / static_cast<float>(r.width), px.height / static_cast<float>(r.height)};
    camera.clear = CameraClear::DepthOnly;
    CameraPlan& plan = r.plans[viewSlot];
    r.PlanCamera(camera, frame.light, plan, viewSlot);
    r.DrawCamera(plan, viewSlot, frame.light);
  };
  r.stats.drawCalls += r.ui->Draw(frame.ui, r.width, r.height, drawView);
  r.frameMeshes = nullptr;
  glBindVertexArray(0);
}

// The frame is handed to the rasterizer's threads and shown during the next one's Draw, so
// the game's work on the next frame runs while they fill this one's pixels; showing it waits
// for them. The first frame is shown at once: the player is waiting for it. While the
// rasterizer is busy, a program no frame has asked for yet is built, so later pages find
// theirs ready.
void GlRenderer::EndFrame() {
  Impl& r = *impl_;
  r.PresentPending();  // a frame begun and ended without a Draw
  r.ClearIfPending();
  if (!r.presentedOnce) {
    r.presentedOnce = true;
    SDL_GL_SwapWindow(r.window);
    Log::Info("First frame shown");
    return;
  }
  glFlush();
  r.presentPending = true;
  r.programs.BuildNext();
}

void GlRenderer::Impl::PresentPending() {
  if (!presentPending) return;
  presentPending = false;
  SDL_GL_SwapWindow(window);
}

void GlRenderer::Present() { impl_->PresentPending(); }

void GlRenderer::Resize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  SDL_SetWindowSize(impl_->window, width, height);
  impl_->RefreshSize();
}

void GlRenderer::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Error("Full screen switch failed: ", SDL_GetError());
  }
  impl_->RefreshSize();
}

int GlRenderer::Width() const { return impl_->width; }
int GlRenderer::Height() const { return impl_->height; }
RenderStats GlRenderer::LastFrameStats() const { return impl_->stats; }
bool GlRenderer::VsyncActive() const { return SDL_GL_GetSwapInterval() != 0; }

CapturedImage GlRenderer::CaptureFrame() {
  CapturedImage image;
  image.width = impl_->width;
  image.height = impl_->height;
  if (image.Empty()) return {};
  std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * image.height);
  impl_->ClearIfPending();
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  for (int row = 0; row < image.height; ++row) {
    std::copy_n(&bottomUp[(image.height - 1 - row) * rowBytes], rowBytes, &image.rgba[row * rowBytes]);
  }
  return image;
}

bool GlRenderer::Screenshot(const std::string& pngPath) {
  CapturedImage image = CaptureFrame();
  if (image.Empty()) {
    Log::Error("Screenshot ", pngPath, " not saved: the window has no pixels");
    return false;
  }
  std::string error;
  bool saved = SavePng(pngPath, image.width, image.height, image.rgba, error);
  if (!saved) Log::Error("Screenshot ", pngPath, " not saved: ", error);
  return saved;
}

}  // namespace kb
