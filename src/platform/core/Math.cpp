/*
 * Implements the longer rotation, color and smoothing routines. Rotations are quaternions, with
 * angles in degrees at the interface and radians inside. RotateTowards measures the gap with Angle
 * and turns it into a fraction for Slerp, so both must agree that q and -q are the same rotation.
 */
#include "platform/core/Math.h"

#include <cstdio>

namespace kb {

namespace {
float WrapDegrees(float d) {
  d = std::fmod(d, 360.f);
  if (d < 0) d += 360.f;
  // Adding 360 to a tiny negative such as -0.000001 rounds to 360 itself, which must read as 0 to
  // keep the range half open.
  return d >= 360.f ? 0.f : d;
}
}  // namespace

Vector3 Quaternion::EulerAngles() const {
  // R = Ry(heading) * Rx(pitch) * Rz(roll); the elements below read the angles back.
  float m12 = 2 * (y * z - w * x);
  float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
  float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
  float m00 = 1 - 2 * (y * y + z * z), m20 = 2 * (x * z - w * y);
  // Rounding can push the element just past 1, where asin would give NaN.
  float pitch = std::asin(std::clamp(-m12, -1.f, 1.f));
  float heading, roll;
  if (std::fabs(m12) < 0.99999f) {
    heading = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  } else {  // looking straight up or down: fold roll into heading
    // Here cos(pitch) is nearly zero, so both arguments of the usual atan2 calls vanish and
    // heading and roll turn about the same axis.
    heading = std::atan2(-m20, m00);
    roll = 0;
  }
  return {WrapDegrees(pitch * kRad2Deg), WrapDegrees(heading * kRad2Deg), WrapDegrees(roll * kRad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() < 1e-12f) return Identity();
  // Crossing again below gives an up vector square to `f`, so the `up` passed in need not be
  // perpendicular.
  Vector3 r = Vector3::Cross(up, f).Normalized();
  if (r.SqrMagnitude() < 1e-12f) {  // forward parallel to up: pick any right axis
    r = Vector3::Cross(Vector3::Forward(), f).Normalized();
    if (r.SqrMagnitude() < 1e-12f) r = Vector3::Right();
  }
  Vector3 u = Vector3::Cross(f, r);
  // Columns of the rotation matrix are r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by a component known to be large enough, s being four times it. For the
  // identity, trace is 3, s is 4 and w is 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // Negating b leaves its rotation unchanged but makes the blend take the shorter way round.
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  // For nearly equal rotations sin(theta) approaches zero, so a normalized linear blend replaces
  // the division.
  if (dot > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float theta = std::acos(dot);
  float sa = std::sin((1 - t) * theta) / std::sin(theta), sb = std::sin(t * theta) / std::sin(theta);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.f * std::acos(std::min(dot, 1.f)) * kRad2Deg;
}

// With 90 degrees to go and a limit of 30, t is 1/3; a limit beyond the gap lands on `to` without
// overshooting.
Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

// Accepts #RRGGBB or #RRGGBBAA in either case, alpha defaulting to 255. `out` is written after all
// digits parse, so a failure leaves it untouched.
bool Color::FromHex(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
    unsigned byte = 0;
    for (size_t k = 0; k < 2; ++k) {
      char c = text[1 + i * 2 + k];
      int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (d < 0) return false;
      byte = byte * 16 + unsigned(d);
    }
    v[i] = byte;
  }
  out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
  return true;
}

std::string Color::ToHex() const {
  auto byte = [](float f) { return unsigned(std::lround(Mathf::Clamp01(f) * 255.f)); };
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
  return buf;
}

// The caller keeps `velocity` between calls. From 0 towards 10 at rest, with smoothTime 1 and
// deltaTime 0.1, e is about 0.819, the result about 0.17 and velocity about 3.28.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // Critically damped spring, the usual closed-form approximation.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  return target + (change + temp) * e;
}

}  // namespace kb
