/*
 * Builds the vectors, rotations, colours and scalar helpers on one another. Lengths and distances
 * feed the vector normalization, which AngleAxis uses to make a unit axis; Euler then multiplies
 * three AngleAxis results into one rotation. Quaternion products apply the right factor first, and
 * both rotating a vector and inverting a quaternion count on unit length, so long product chains
 * have to be renormalized. Apart from the compound assignments, the operations defined here return
 * new values and leave their operands unchanged.
 */
#pragma once
// Small value types shared by the engine and the game. Axes: x right, y up, z forward
// (right-handed). A positive heading turns +z toward +x. Euler angles are degrees
// (x pitch, y heading, z roll) composed as heading * pitch * roll.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace kb {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares the components exactly, with no tolerance, so two results that differ only by
  // rounding are unequal.
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;

  // Avoids the square root, which suits comparisons against a limit that is itself squared: a
  // distance of 1e-6 is tested as 1e-12.
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vector3 Normalized() const {
    float m = Magnitude();
    // Vectors of length 1e-6 or less become zero, since dividing by so small a length would blow
    // up rounding noise into a direction. Callers can get a zero vector back and not a unit one.
    return m > 1e-6f ? *this / m : Vector3{};
  }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    // The order of the arguments sets the sign: Right x Up gives (0, 0, 1), which is Forward,
    // while Up x Right gives (0, 0, -1).
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  // t is not clamped, unlike in Mathf::Lerp: 1.5 goes half the distance past b.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    Vector3 d = to - from;
    float m = d.Magnitude();
    // Returns `to` itself once it is within reach, so repeated steps end exactly on the target
    // without overshooting. The second test keeps the division away from a near-zero length even
    // when maxStep is negative.
    return (m <= maxStep || m < 1e-6f) ? to : from + d / m * maxStep;
  }

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Quaternion {
  // The defaults form the identity rotation, which is what Identity() returns through its empty
  // braces.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {}; }

  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    // A quaternion holds the sine and cosine of half the angle. For 90 degrees about Up, h is 45
    // degrees and the result is about (0, 0.707, 0, 0.707), which turns +z onto +x.
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }

  // Degrees; x pitch, y heading, z roll; heading * pitch * roll.
  static Quaternion Euler(float pitch, float heading, float roll) {
    // The rightmost factor acts first: roll about z, then pitch about x, then heading about y.
    // Changing the order changes the rotation for the same three angles.
    return AngleAxis(heading, Vector3::Up()) * AngleAxis(pitch, Vector3::Right()) *
           AngleAxis(roll, Vector3::Forward());
  }
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

  // The inverse of Euler(): angles in [0, 360).
  Vector3 EulerAngles() const;

  // Applying a * b to a vector equals applying b and then a. The product is not commutative, so a
  // parent's rotation belongs on the left of its child's.
  constexpr Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    // Rotates with two cross products in place of the full q * v * inverse(q) product. The short
    // form equals it only for a unit quaternion; another length would distort the vector.
    Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * w + Vector3::Cross(u, t);
  }
  // This is the conjugate, which is the true inverse only at unit length; normalize first if the
  // quaternion may have drifted.
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
  // q and -q describe the same rotation but compare unequal here.
  constexpr bool operator==(const Quaternion&) const = default;

  Quaternion Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // The all-zero quaternion has no direction to keep, so it becomes the identity and no division
    // by zero takes place.
    return m > 0 ? Quaternion{x / m, y / m, z / m, w / m} : Identity();
  }

  // A rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static float Angle(Quaternion a, Quaternion b);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
};

struct Color {
  // A default colour is opaque white, so multiplying by it would change nothing.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // "#RRGGBB" or "#RRGGBBAA"; false when the text is not such a colour.
  static bool FromHex(const std::string& text, Color& out);
  std::string ToHex() const;
};

namespace Mathf {
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float from, float to, float maxStep) {
  // The last step lands on `to` exactly: from 9 towards 10 with maxStep 3 gives 10, while from 0
  // it gives 3.
  return std::fabs(to - from) <= maxStep ? to : from + (to > from ? maxStep : -maxStep);
}
// Wraps an angle difference into (-180, 180].
inline float DeltaAngle(float from, float to) {
  // fmod keeps the sign of the difference and leaves it between -360 and 360, so one correction is
  // enough. From 350 to 10 the difference is -340, which becomes 20; exactly -180 becomes 180.
  float d = std::fmod(to - from, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
}  // namespace Mathf

}  // namespace kb
