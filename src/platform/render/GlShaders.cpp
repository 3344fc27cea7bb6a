/*
 * Holds the GLSL text for meshes, baked scenery, blob shadows, sky and UI, and builds it into GL
 * programs when they are first asked for. Each program has a small integer id: the accessors turn
 * a look or UI variant into one, Get looks it up in tried_ and built_, and BuildProgram assembles
 * the text, with #defines fixing the look or mode. CompileStage and LinkProgram return a GL name,
 * or 0 after logging the error. BuildNext fills the same tables one program a call, so building
 * can be spread out ahead of use. Building and deleting need a current GL context.
 */
#include "platform/render/GlShaders.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <string>

#include "platform/core/Log.h"

namespace kb {

namespace {

// Instances hidden by the camera's culling mask or per-layer distance collapse outside the
// clip volume, so culling costs no draw call and no upload. Light and fog are worked out per
// corner: faces are flat, and fog follows the distance along the view, which is linear across
// a triangle, so the interpolated value is exact even on a ground plane hundreds of metres long.
constexpr const char* kMeshCommon = R"(
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform float uCullDistances[32];
uniform uint uCullingMask;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec2 uFogRange;
uniform int uFog;
FACE_LIGHT out vec3 vLight;
out float vFog;
// xy: the look's own surface coordinates; zw: world x and z, for ground grain.
out vec4 vSurface;
// Per face: the look's constants (see Prepare).
flat out vec4 vParams;
flat out vec3 vTint;
flat out int vLook;
bool Culled(vec3 centre, float layerValue) {
  int layer = int(layerValue + 0.5);
  float limit = uCullDistances[layer];
  return ((uCullingMask >> uint(layer)) & 1u) == 0u || (limit > 0.0 && distance(centre, uCameraPos) > limit);
}
// Everything that is the same across a face or linear along it is worked out here, once per
// corner, so the pixels only do what varies: light and fog, and each look's surface
// coordinates in its own units (lane dashes, kerb bands, window cells).
void Prepare(vec3 world, vec3 normal, vec3 local, vec3 localNormal, vec3 halfSize, vec3 centre, vec3 tint, int look) {
  vec3 n = normalize(normal);
  float diffuse = max(dot(n, uToLight), 0.0);
  vLight = uAmbient * (0.7 + 0.3 * n.y) + uLightColour * diffuse;
  float along = dot(world - uCameraPos, uCameraForward);
  vFog = uFog != 0 ? (along - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3) : -1.0;
  vLook = look;
  vTint = tint;
  float up = localNormal.y > 0.5 ? 1.0 : 0.0;
  vSurface = vec4(local.xz, world.xz);
  vParams = vec4(up, halfSize.x - 0.45, halfSize.xz);
  if (look == 1) {
    vSurface.y = local.z / 6.0;  // one dash and its gap every six metres
  } else if (look == 3) {
    vSurface.x = (halfSize.x > halfSize.z ? local.x : local.z) / 1.2;
  } else if (look == 4) {
    bool roof = abs(localNormal.y) > 0.5;
    float across = abs(localNormal.x) > 0.5 ? local.z : local.x;
    float height = local.y + halfSize.y;
    // Window cells 2.6 m wide and 3.1 m tall; windows only between 2 m up and 0.6 m below the top.
    vSurface.xy = roof ? vec2(0.0, 0.5) : vec2((across + halfSize.x + halfSize.z) / 2.6, height / 3.1);
    vParams = vec4(roof ? vec2(1e9, -1e9) : vec2(2.0 / 3.1, (halfSize.y * 2.0 - 0.6) / 3.1), centre.xz * 0.37);
    vTint = roof ? mix(tint, vec3(0.42, 0.42, 0.45), 0.55) / 0.92 : tint;
  } else if (look == 6) {
    vLight = vec3(1.0);
  }
}
)";

// The lengths of the model matrix's columns give back the scale, so aPos * size is in metres
// without the rotation, which the looks measure their patterns in. On an axis scaled by 4 the
// normal is divided by 16 and then multiplied by the matrix's 4, leaving the 1/4 an
// inverse-transpose gives; the 1e-8 floor keeps a flattened axis from dividing by zero. Culling
// tests the instance's origin, the same for each of its corners, so a mesh goes whole or not at
// all: z = -2 with w = 1 lies outside the clip range of -1 to 1.
constexpr const char* kInstancedVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColour;
layout(location = 7) in vec2 iLookLayer;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec3 size = vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz));
  vec4 world = model * vec4(aPos, 1.0);
  // Inverse-transpose of a scaled rotation: the same matrix with the scale divided out twice.
  vec3 normal = mat3(model) * (aNormal / max(size * size, vec3(1e-8)));
  Prepare(world.xyz, normal, aPos * size, aNormal, size * 0.5, model[3].xyz, iColour.rgb, LOOK < 0 ? int(iLookLayer.x + 0.5) : LOOK);
  gl_Position = Culled(model[3].xyz, iLookLayer.y) ? vec4(0.0, 0.0, -2.0, 1.0) : uViewProj * world;
}
)";

// Scenery baked into world space (see SceneryBaking.h).
constexpr const char* kBakedVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aLocalPos;
layout(location = 3) in vec3 aLocalNormal;
layout(location = 4) in vec3 aHalfSize;
layout(location = 5) in vec3 aCentre;
layout(location = 6) in vec4 aColour;
layout(location = 7) in vec2 aLookLayer;
void main() {
  Prepare(aPos, aNormal, aLocalPos, aLocalNormal, aHalfSize, aCentre, aColour.rgb, LOOK);
  gl_Position = Culled(aCentre, aLookLayer.y) ? vec4(0.0, 0.0, -2.0, 1.0) : uViewProj * vec4(aPos, 1.0);
}
)";

// The baked looks other than plain lie on boxes and planes, whose faces each have one normal:
// their light is the same over a face, so it is handed on flat, not interpolated per pixel
// (which a software GL pays for every pixel). Plain scenery and moving meshes have round
// shapes and keep it smooth.
constexpr const char* kFaceLight = R"(#if LOOK >= 1
#define FACE_LIGHT flat
#else
#define FACE_LIGHT
#endif
)";

// LOOK picks one surface look at compile time; -1 picks it per pixel. A software GL runs
// every branch of an `if` for every pixel, so a program per look shades only what it shows,
// and each look is written without branches.
constexpr const char* kMeshFragment = R"(
FACE_LIGHT in vec3 vLight;
in float vFog;
in vec4 vSurface;
flat in vec4 vParams;
flat in vec3 vTint;
flat in int vLook;
uniform vec3 uFogColour;
out vec4 oColour;

// Arithmetic hash: no sine, which a software GL evaluates as a long polynomial.
float Hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
// Smooth value noise. A small tiling texture of it costs a software GL more per pixel than
// these four hashes do (the sampler works out a level of detail and filters), so it stays sums.
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}
// 1 on a line of half width w around d = 0, ramping down across the pixel footprint `aa` of
// d (a straight ramp: over a pixel or two it looks no different from an eased one).
float Line(float d, float w, float aa) {
  return clamp((w + aa - abs(d)) / (2.0 * aa), 0.0, 1.0);
}

// The grain follows the surface's own metres, which its look interpolates anyway: the world's
// x and z would be two more values to interpolate for every pixel of every road.
vec3 Asphalt(vec3 tint, vec2 metres) {
  return tint * (0.88 + 0.12 * Noise(metres * 1.7));
}

// vSurface.x: metres across, .y: dash periods along; vParams.x: 1 on the top face,
// .y: distance of the edge lines from the middle.
vec3 Road(vec3 tint) {
  float up = vParams.x;
  // Both lines run along the road: one footprint serves them.
  float aa = max(fwidth(vSurface.x), 1e-4);
  float centre = Line(vSurface.x, 0.08, aa) * step(fract(vSurface.y), 0.5) * up;
  float edges = Line(abs(vSurface.x) - vParams.y, 0.08, aa) * up;
  vec3 colour = mix(Asphalt(tint, vec2(vSurface.x, vSurface.y * 6.0)), vec3(0.95, 0.82, 0.3), centre);
  return mix(colour, vec3(0.92), edges);
}

vec3 Grass(vec3 tint) {
  float patches = Noise(vSurface.zw * 0.15) * 0.6 + Noise(vSurface.zw * 0.9) * 0.4;
  float stripes = step(0.5, fract(vSurface.z / 5.0)) * 0.05;
  return tint * (0.8 + 0.35 * patches + stripes);
}

// vSurface.x: bands along the kerb.
vec3 Kerb(vec3 tint) {
  return mix(tint, vec3(0.93), step(0.5, fract(vSurface.x)));
}

// vSurface.xy: window cells across and up; vParams.xy: the lowest and highest cell height
// with windows (an empty range on the roof), .zw: which windows are lit.
vec3 Building(vec3 tint, out vec3 glow) {
  vec2 f = fract(vSurface.xy);
  vec2 inside = step(vec2(0.22, 0.3), f) * step(f, vec2(0.78));
  float window = inside.x * inside.y * step(vParams.x, vSurface.y) * step(vSurface.y, vParams.y);
  // A ledge line under each row, and a darker plinth along the pavement.
  vec3 wall = tint * (0.92 + 0.08 * step(0.9, f.y)) * (1.0 - 0.25 * step(vSurface.y, 1.0 / 3.1));
  vec3 glass = mix(vec3(0.22, 0.3, 0.4), vec3(0.5, 0.62, 0.75), f.y);
  float lit = step(0.82, Hash(floor(vSurface.xy) + vParams.zw));
  glow = vec3(0.55, 0.45, 0.25) * (lit * window);
  return mix(wall, glass, window);
}

// vSurface.xy: metres from the middle; vParams.x: 1 on the top face, .zw: half size.
vec3 ParkingBay(vec3 paint) {
  vec3 ground = Asphalt(vec3(0.3, 0.3, 0.32), vSurface.xy);
  vec2 edge = vParams.zw - abs(vSurface.xy);
  float nearest = min(edge.x, edge.y);
  float outline = (1.0 - smoothstep(0.12, 0.12 + fwidth(nearest) * 1.5, nearest)) * vParams.x;
  vec3 floorColour = mix(ground, paint, 0.28 * vParams.x);
  return mix(floorColour, paint, outline);
}

void main() {
  vec3 tint = vTint;
  vec3 glow = vec3(0.0);
  vec3 albedo = tint;
#if LOOK < 0
  if (vLook == 1) albedo = Road(tint);
  else if (vLook == 2) albedo = Grass(tint);
  else if (vLook == 3) albedo = Kerb(tint);
  else if (vLook == 4) albedo = Building(tint, glow);
  else if (vLook == 5) albedo = ParkingBay(tint);
#elif LOOK == 1
  albedo = Road(tint);
#elif LOOK == 2
  albedo = Grass(tint);
#elif LOOK == 3
  albedo = Kerb(tint);
#elif LOOK == 4
  albedo = Building(tint, glow);
#elif LOOK == 5
  albedo = ParkingBay(tint);
#endif
  // A glowing lamp (look 6) is its own colour: Prepare gives it full light.
  vec3 colour = albedo * vLight + glow;
  oColour = vec4(mix(colour, uFogColour, clamp(vFog, 0.0, 1.0)), 1.0);
}
)";

// The blob shadows keep the instanced layout of the meshes they lie under.
constexpr const char* kInstanceHeader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColour;
layout(location = 7) in vec2 iLookLayer;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform float uCullDistances[32];
uniform uint uCullingMask;
bool Culled(vec3 centre) {
  int layer = int(iLookLayer.y + 0.5);
  float limit = uCullDistances[layer];
  return ((uCullingMask >> uint(layer)) & 1u) == 0u || (limit > 0.0 && distance(centre, uCameraPos) > limit);
}
)";

// Has no #version of its own, as it is appended to kInstanceHeader. Every corner keeps its world x
// and z but drops to 3 cm above uGroundHeight, which flattens the mesh into its own footprint and
// keeps it from sharing a depth with ground at that height. Culling goes by the instance's origin
// and layer, as for the meshes, so with the same uniforms a hidden mesh loses its shadow too.
// vLocal runs from -1 to 1 across a mesh that spans -0.5 to 0.5.
constexpr const char* kShadowVertex = R"(
uniform float uGroundHeight;
out vec2 vLocal;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPos, 1.0);
  world.y = uGroundHeight + 0.03;
  vLocal = aPos.xz * 2.0;
  gl_Position = Culled(model[3].xyz) ? vec4(0.0, 0.0, -2.0, 1.0) : uViewProj * world;
}
)";

constexpr const char* kShadowFragment = R"(#version 330 core
in vec2 vLocal;
out vec4 oColour;
void main() {
  // A rounded-rectangle falloff, so a car's shadow is as long as the car.
  vec2 q = abs(vLocal) - vec2(0.55);
  float d = length(max(q, 0.0)) / 0.45;
  oColour = vec4(0.0, 0.0, 0.0, 0.5 * (1.0 - smoothstep(0.0, 1.0, d)));
}
)";

// The sky grid's corners (see SkyGrid.h): screen position and how far the view ray climbs.
constexpr const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 aCorner;
noperspective out float vClimb;
void main() {
  vClimb = aCorner.z;
  gl_Position = vec4(aCorner.xy, 1.0, 1.0);  // on the far plane: only pixels no mesh covered are shaded
}
)";

// Below the horizon the climb clamps to 0: the horizon colour, which the ground covers but
// where it ends.
constexpr const char* kSkyFragment = R"(#version 330 core
noperspective in float vClimb;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 oColour;
void main() {
  oColour = vec4(mix(uHorizon, uZenith, sqrt(clamp(vClimb, 0.0, 1.0))), 1.0);
}
)";

// Draws a quad with no corner buffer: vertex ids 0 to 3 give corners (0,0), (1,0), (0,1) and
// (1,1), in triangle strip order, so the attributes must advance per instance and the ids must
// start at 0. iRegion crops without squeezing, as position and texture both follow local: with
// region (0, 0, 0.5, 1) a 200 pixel wide rect shows its left 100 pixels and the left half of its
// texture. Rotation turns about the centre of the whole rect, not of the shown part. The last line
// flips y, so pixel row 0 lands at the top.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec4 iRect;     // pixels: x, y, width, height (y down)
layout(location = 1) in vec4 iRegion;   // shown part of the rect, fractions
layout(location = 2) in vec4 iColour;
layout(location = 3) in vec4 iShape;    // corner radius px, fill method, fill amount, reversed
layout(location = 4) in vec4 iTexRect;  // u0, v0, u1, v1
layout(location = 5) in vec2 iTurn;     // cosine and sine of the rotation, worked out once a quad
uniform vec2 uScreen;
// The UI lies flat on the screen: nothing to correct for perspective, per pixel.
noperspective out vec2 vLocal;
noperspective out vec2 vTex;
flat out vec4 vColour;
flat out vec4 vShape;
flat out vec2 vSize;
void main() {
  vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  vec2 local = mix(iRegion.xy, iRegion.zw, corner);
  vec2 centre = iRect.xy + iRect.zw * 0.5;
  vec2 offset = (local - 0.5) * iRect.zw;
  vec2 pixel = centre + vec2(iTurn.x * offset.x - iTurn.y * offset.y, iTurn.y * offset.x + iTurn.x * offset.y);
  vLocal = local;
  vTex = mix(iTexRect.xy, iTexRect.zw, local);
  vColour = iColour;
  vShape = iShape;
  vSize = iRect.zw;
  gl_Position = vec4(pixel.x / uScreen.x * 2.0 - 1.0, 1.0 - pixel.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// MODE is the quad's texture (0 none, 1 icon atlas, 2 glyph atlas, 3 a picture), RADIAL
// whether it has a clockwise fill and ROUNDED whether its pixels may lie near a rounded
// corner: fixed per program, as a software GL would otherwise sample every texture and work
// out the angle and the corner distance for every UI pixel. A large rounded quad is drawn as
// plain inner pieces and rounded edge and corner pieces (see UiQuadPieces.h). A pixel of
// no coverage blends to what lies under it anyway; only the clockwise fill discards.
constexpr const char* kUiFragment = R"(
noperspective in vec2 vLocal;
noperspective in vec2 vTex;
flat in vec4 vColour;
flat in vec4 vShape;
flat in vec2 vSize;
uniform sampler2D uIcons;
uniform sampler2D uGlyphs;
uniform sampler2D uPicture;
out vec4 oColour;
void main() {
  vec4 colour = vColour;
#if MODE == 1
  colour *= texture(uIcons, vTex);
#elif MODE == 2
  colour.a *= texture(uGlyphs, vTex).r;
#elif MODE == 3
  colour *= texture(uPicture, vTex);
#endif
#if ROUNDED
  {
    float radius = min(vShape.x, 0.5 * min(vSize.x, vSize.y));
    vec2 p = (vLocal - 0.5) * vSize;
    vec2 q = abs(p) - (0.5 * vSize - radius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    colour.a *= clamp(0.5 - d, 0.0, 1.0);
  }
#endif
#if RADIAL
  {
    float dx = vLocal.x - 0.5, dy = 0.5 - vLocal.y;
    if (vShape.w > 0.5) dx = -dx;
    float turns = atan(dx, dy) / 6.28318530718;
    if (turns < 0.0) turns += 1.0;
    if (turns > vShape.z) discard;
  }
#endif
  oColour = colour;
}
)";

// Returns a shader the caller must delete, or 0 once the error is logged and the failed shader
// freed. The name serves the log message alone.
GLuint CompileStage(GLenum stage, const std::string& source, const char* name) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  // The null lengths argument means the text ends at its terminating zero. GL copies the source
  // during this call, so the pointer need not outlive it.
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zero-filled, so the message still ends properly if the driver writes nothing; a log longer
    // than 2047 characters is cut off.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("Shader ", name, (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"), " failed: ", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Links one vertex and one fragment source into a program the caller owns, or returns 0 with the
// reason logged and nothing left allocated.
GLuint LinkProgram(const std::string& vertex, const std::string& fragment, const char* name) {
  GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, name);
  // Both stages are compiled before either result is looked at, so errors in both show up in one
  // run.
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragment, name);
  if (!vs || !fs) {
    // One stage may have compiled although the other failed, and it would leak if not deleted
    // here.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion and lives on until its program goes. Doing this
  // before the link status is read covers both outcomes: glDeleteProgram frees the shaders too.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error("Shader program ", name, " failed to link: ", log);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Program ids: the instanced looks, the baked looks, the shadow, the sky, the UI variants.
constexpr int kFirstBaked = kMeshLooks + 1;
// The id ranges follow each other without gaps. The instanced range has one id more than there are
// looks, as id 0 is the program that picks its look per pixel. With 7 looks, for example,
// instanced programs take ids 0 to 7, baked ones 8 to 14, the shadow 15, the sky 16 and the UI
// variants 17 onwards.
constexpr int kShadowProgram = kFirstBaked + kMeshLooks;
constexpr int kSkyProgram = kShadowProgram + 1;
constexpr int kFirstUi = kSkyProgram + 1;
// BuildNext and AllBuilt walk the ids up to kCount, so a change in the number of looks or variants
// must be matched there; this stops the build if the two disagree.
static_assert(kFirstUi + kUiVariants == GlPrograms::kCount);

// Maps an id back to its sources by testing the ranges in ascending order, so whatever is past the
// sky is a UI variant. It keeps nothing itself; caching is left to Get.
GLuint BuildProgram(int id) {
  if (id < kShadowProgram) {
    const bool baked = id >= kFirstBaked;
    // Undoes the offsets used by Instanced and Baked: id 0 becomes look -1, id 3 look 2, and
    // kFirstBaked + 4 baked look 4. The baked range starts at look 0 because kBakedVertex passes
    // LOOK straight on and has no per-instance look to fall back to.
    const int look = baked ? id - kFirstBaked : id - 1;
    // The order matters: #version has to come before any other code, and LOOK has to be defined
    // before kFaceLight tests it. Look -1 fails that test and so keeps smooth light.
    const std::string define = "#version 330 core\n#define LOOK " + std::to_string(look) + "\n" + kFaceLight;
    const std::string name = std::string(baked ? "baked" : "mesh") + " look " + std::to_string(look);
    // Both stages get the same define string, so vLight is flat or smooth in both; a mismatch
    // between the stages would fail to link. kMeshCommon goes ahead of the vertex source, which
    // calls its Prepare and Culled.
    return LinkProgram(define + kMeshCommon + (baked ? kBakedVertex : kInstancedVertex), define + kMeshFragment,
                       name.c_str());
  }
  // Only the vertex side needs a header joined on; the fragment source carries its own #version
  // line.
  if (id == kShadowProgram) return LinkProgram(std::string(kInstanceHeader) + kShadowVertex, kShadowFragment, "shadow");
  if (id == kSkyProgram) return LinkProgram(kSkyVertex, kSkyFragment, "sky");
  const int variant = id - kFirstUi;
  // The flags are written as 1 or 0 because the shader tests them with #if.
  const std::string define = "#version 330 core\n#define MODE " + std::to_string(UiVariantMode(variant)) +
                             "\n#define RADIAL " + std::to_string(UiVariantRadial(variant) ? 1 : 0) +
                             "\n#define ROUNDED " + std::to_string(UiVariantRounded(variant) ? 1 : 0) + "\n";
  // One vertex source serves all UI variants, and its outputs are written whether or not a variant
  // reads them; only the fragment text changes with the defines.
  return LinkProgram(kUiVertex, define + kUiFragment, "ui");
}

}  // namespace

// Takes look -1 as well, which gives id 0, the program that reads the look from each instance.
unsigned GlPrograms::Instanced(int look) { return Get(look + 1); }
// Unlike Instanced, this must not be given -1: the id would fall on the last instanced look, whose
// vertex layout is a different one.
unsigned GlPrograms::Baked(int look) { return Get(kFirstBaked + look); }
unsigned GlPrograms::Shadow() { return Get(kShadowProgram); }
unsigned GlPrograms::Sky() { return Get(kSkyProgram); }
unsigned GlPrograms::Ui(int variant) { return Get(kFirstUi + variant); }
// Tells whether Ui would return at once instead of compiling first. It reads tried_, so it is also
// true for a variant that failed to build, whose handle is 0.
bool GlPrograms::UiReady(int variant) const { return tried_[kFirstUi + variant]; }

// The one place that builds programs, reached by the accessors and by BuildNext alike, so a
// program is not compiled twice between calls to Delete. The id must lie in 0 to kCount - 1. A
// first call can stall while the driver compiles.
unsigned GlPrograms::Get(int id) {
  if (!tried_[id]) {
    // Kept apart from the handle because a failed build also leaves 0 there. Judging by the handle
    // alone would recompile a broken shader and log its error again on every request.
    tried_[id] = true;
    built_[id] = BuildProgram(id);
  }
  // Zero if the build failed, now or on an earlier call.
  return built_[id];
}

// Attempts at most one program, the lowest id not yet tried, and returns true if there was one. A
// failed build counts as tried, so calling this until it returns false always ends. Programs
// already built through the accessors are skipped.
bool GlPrograms::BuildNext() {
  for (int id = 0; id < kCount; ++id) {
    if (tried_[id]) continue;
    Get(id);
    return true;
  }
  return false;
}

// Looks at the handles, not at tried_, so it is false both while programs are still to be built
// and when one has failed. Once BuildNext has returned false, a false here means that at least one
// build failed.
bool GlPrograms::AllBuilt() const {
  for (int id = 0; id < kCount; ++id)
    if (!built_[id]) return false;
  return true;
}

// Frees the programs and returns both tables to their starting state, so a later request builds
// afresh. Handles given out earlier are no longer valid. Calling it twice does no harm, as the
// second pass finds only zeros.
void GlPrograms::Delete() {
  // Taken by reference so that the zero is written back into the table.
  for (unsigned& program : built_) {
    if (program) glDeleteProgram(program);
    program = 0;
  }
  // Without this Get would take the deleted programs as already tried and go on returning 0 for
  // them.
  tried_ = {};
}

}  // namespace kb
