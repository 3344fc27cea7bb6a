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
out vec3 vLight;
out float vFog;
out vec2 vGround;
out vec3 vLocalPos;
flat out vec3 vLocalNormal;
flat out vec3 vHalfSize;
flat out vec2 vSeed;
flat out vec4 vColour;
flat out int vLook;
bool Culled(vec3 centre, float layerValue) {
  int layer = int(layerValue + 0.5);
  float limit = uCullDistances[layer];
  return ((uCullingMask >> uint(layer)) & 1u) == 0u || (limit > 0.0 && distance(centre, uCameraPos) > limit);
}
void Shade(vec3 world, vec3 normal) {
  vec3 n = normalize(normal);
  float diffuse = max(dot(n, uToLight), 0.0);
  vLight = uAmbient * (0.7 + 0.3 * n.y) + uLightColour * diffuse;
  float along = dot(world - uCameraPos, uCameraForward);
  vFog = uFog != 0 ? (along - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3) : -1.0;
  vGround = world.xz;
}
)";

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
  Shade(world.xyz, mat3(model) * (aNormal / max(size * size, vec3(1e-8))));
  vLocalPos = aPos * size;
  vLocalNormal = aNormal;
  vHalfSize = size * 0.5;
  vSeed = model[3].xz * 0.37;
  vColour = iColour;
  vLook = int(iLookLayer.x + 0.5);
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
  Shade(aPos, aNormal);
  vLocalPos = aLocalPos;
  vLocalNormal = aLocalNormal;
  vHalfSize = aHalfSize;
  vSeed = aCentre.xz * 0.37;
  vColour = aColour;
  vLook = int(aLookLayer.x + 0.5);
  gl_Position = Culled(aCentre, aLookLayer.y) ? vec4(0.0, 0.0, -2.0, 1.0) : uViewProj * vec4(aPos, 1.0);
}
)";

// LOOK picks one surface look at compile time; -1 picks it per pixel. A software GL runs
// every branch of an `if` for every pixel, so a program per look shades only what it shows.
constexpr const char* kMeshFragment = R"(
in vec3 vLight;
in float vFog;
in vec2 vGround;
in vec3 vLocalPos;
flat in vec3 vLocalNormal;
flat in vec3 vHalfSize;
flat in vec2 vSeed;
flat in vec4 vColour;
flat in int vLook;
uniform vec3 uFogColour;
out vec4 oColour;

// Arithmetic hash: no sine, which a software GL evaluates as a long polynomial.
float Hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}
// 1 on a line of half width w around d = 0, softened by the pixel footprint.
float Line(float d, float w) {
  float aa = fwidth(d);
  return 1.0 - smoothstep(w - aa, w + aa, abs(d));
}
bool FacesUp() { return vLocalNormal.y > 0.5; }

vec3 Asphalt(vec3 tint) {
  return tint * (0.88 + 0.12 * Noise(vGround * 1.7));
}

vec3 Road(vec3 tint) {
  vec3 colour = Asphalt(tint);
  if (!FacesUp()) return colour;
  float x = vLocalPos.x, z = vLocalPos.z;
  float dash = step(fract(z / 6.0), 0.5);
  float centre = Line(x, 0.08) * dash;
  float edges = Line(abs(x) - (vHalfSize.x - 0.45), 0.08);
  colour = mix(colour, vec3(0.95, 0.82, 0.3), centre);
  return mix(colour, vec3(0.92), edges);
}

vec3 Grass(vec3 tint) {
  float patches = Noise(vGround * 0.15) * 0.6 + Noise(vGround * 0.9) * 0.4;
  float stripes = step(0.5, fract(vGround.x / 5.0)) * 0.05;
  return tint * (0.8 + 0.35 * patches + stripes);
}

vec3 Kerb(vec3 tint) {
  float along = vHalfSize.x > vHalfSize.z ? vLocalPos.x : vLocalPos.z;
  return mix(tint, vec3(0.93), step(0.5, fract(along / 1.2)));
}

vec3 Building(vec3 tint, out vec3 glow) {
  glow = vec3(0.0);
  if (abs(vLocalNormal.y) > 0.5) return mix(tint, vec3(0.42, 0.42, 0.45), 0.55);
  float across = abs(vLocalNormal.x) > 0.5 ? vLocalPos.z : vLocalPos.x;
  float height = vLocalPos.y + vHalfSize.y;
  vec2 cell = vec2((across + vHalfSize.x + vHalfSize.z) / 2.6, height / 3.1);
  vec2 f = fract(cell);
  bool window = f.x > 0.22 && f.x < 0.78 && f.y > 0.3 && f.y < 0.78 && height > 2.0 &&
                height < vHalfSize.y * 2.0 - 0.6;
  vec3 wall = tint * (0.92 + 0.08 * step(0.9, f.y));
  if (height < 1.0) wall *= 0.75;  // darker plinth along the pavement
  if (!window) return wall;
  float lit = Hash(floor(cell) + vSeed);
  vec3 glass = mix(vec3(0.22, 0.3, 0.4), vec3(0.5, 0.62, 0.75), f.y);
  if (lit > 0.82) glow = vec3(0.55, 0.45, 0.25);
  return glass;
}

vec3 ParkingBay(vec3 paint) {
  vec3 ground = Asphalt(vec3(0.3, 0.3, 0.32));
  if (!FacesUp()) return ground;
  vec2 edge = vHalfSize.xz - abs(vLocalPos.xz);
  float outline = 1.0 - smoothstep(0.12, 0.12 + fwidth(min(edge.x, edge.y)) * 1.5, min(edge.x, edge.y));
  vec3 floorColour = mix(ground, paint, 0.28);
  return mix(floorColour, paint, outline);
}

void main() {
  vec3 tint = vColour.rgb;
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

constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
// Homogeneous points are linear across the screen, so they interpolate exactly.
noperspective out vec4 vNear;
noperspective out vec4 vFar;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNear = uInverseViewProj * vec4(p, -1.0, 1.0);
  vFar = uInverseViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only pixels no mesh covered are shaded
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
noperspective in vec4 vNear;
noperspective in vec4 vFar;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 oColour;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
  float up = clamp(dir.y, 0.0, 1.0);
  oColour = vec4(mix(uHorizon, uZenith, sqrt(up)), 1.0);
}
)";

constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec4 iRect;     // pixels: x, y, width, height (y down)
layout(location = 1) in vec4 iRegion;   // shown part of the rect, fractions
layout(location = 2) in vec4 iColour;
layout(location = 3) in vec4 iShape;    // corner radius px, fill method, fill amount, reversed
layout(location = 4) in vec4 iTexRect;  // u0, v0, u1, v1
layout(location = 5) in vec2 iModeAngle;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vTex;
flat out vec4 vColour;
flat out vec4 vShape;
flat out vec2 vSize;
flat out int vMode;
void main() {
  vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  vec2 local = mix(iRegion.xy, iRegion.zw, corner);
  vec2 centre = iRect.xy + iRect.zw * 0.5;
  vec2 offset = (local - 0.5) * iRect.zw;
  float s = sin(iModeAngle.y), c = cos(iModeAngle.y);
  vec2 pixel = centre + vec2(c * offset.x - s * offset.y, s * offset.x + c * offset.y);
  vLocal = local;
  vTex = mix(iTexRect.xy, iTexRect.zw, local);
  vColour = iColour;
  vShape = iShape;
  vSize = iRect.zw;
  vMode = int(iModeAngle.x + 0.5);
  gl_Position = vec4(pixel.x / uScreen.x * 2.0 - 1.0, 1.0 - pixel.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vLocal;
in vec2 vTex;
flat in vec4 vColour;
flat in vec4 vShape;
flat in vec2 vSize;
flat in int vMode;
uniform sampler2D uIcons;
uniform sampler2D uGlyphs;
uniform sampler2D uPicture;
out vec4 oColour;
void main() {
  vec4 colour = vColour;
  if (vMode == 1) colour *= texture(uIcons, vTex);
  else if (vMode == 2) colour.a *= texture(uGlyphs, vTex).r;
  else if (vMode == 3) colour *= texture(uPicture, vTex);
  float radius = min(vShape.x, 0.5 * min(vSize.x, vSize.y));
  if (radius > 0.0) {
    vec2 p = (vLocal - 0.5) * vSize;
    vec2 q = abs(p) - (0.5 * vSize - radius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    colour.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  if (int(vShape.y + 0.5) == 3) {
    float dx = vLocal.x - 0.5, dy = 0.5 - vLocal.y;
    if (vShape.w > 0.5) dx = -dx;
    float turns = atan(dx, dy) / 6.28318530718;
    if (turns < 0.0) turns += 1.0;
    if (turns > vShape.z) discard;
  }
  if (colour.a <= 0.002) discard;
  oColour = colour;
}
)";

GLuint CompileStage(GLenum stage, const std::string& source, const char* name) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("Shader ", name, (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"), " failed: ", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint LinkProgram(const std::string& vertex, const std::string& fragment, const char* name) {
  GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, name);
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragment, name);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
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

}  // namespace

GlPrograms BuildGlPrograms() {
  GlPrograms programs;
  for (int look = -1; look < kMeshLooks; ++look) {
    const std::string define = "#version 330 core\n#define LOOK " + std::to_string(look) + "\n";
    const std::string fragment = define + kMeshFragment;
    const std::string name = "mesh look " + std::to_string(look);
    programs.instanced[look + 1] = LinkProgram(define + kMeshCommon + kInstancedVertex, fragment, name.c_str());
    if (look >= 0) programs.baked[look] = LinkProgram(define + kMeshCommon + kBakedVertex, fragment, name.c_str());
  }
  programs.shadow = LinkProgram(std::string(kInstanceHeader) + kShadowVertex, kShadowFragment, "shadow");
  programs.sky = LinkProgram(kSkyVertex, kSkyFragment, "sky");
  programs.ui = LinkProgram(kUiVertex, kUiFragment, "ui");
  return programs;
}

void DeleteGlPrograms(GlPrograms& programs) {
  auto drop = [](unsigned& program) {
    if (program) glDeleteProgram(program);
    program = 0;
  };
  for (unsigned& program : programs.instanced) drop(program);
  for (unsigned& program : programs.baked) drop(program);
  for (unsigned* program : {&programs.shadow, &programs.sky, &programs.ui}) drop(*program);
}

bool GlPrograms::Ok() const {
  for (unsigned program : instanced)
    if (!program) return false;
  for (unsigned program : baked)
    if (!program) return false;
  return shadow && sky && ui;
}

}  // namespace kb
