#include "platform/core/Math.h"

namespace eng {

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // Build as qy * qx * qz so that z is applied first, then x, then y.
  const float hx = xDeg * kDegToRad * 0.5f, hy = yDeg * kDegToRad * 0.5f, hz = zDeg * kDegToRad * 0.5f;
  const Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
  const Quat qy{0, std::sin(hy), 0, std::cos(hy)};
  const Quat qz{0, 0, std::sin(hz), std::cos(hz)};
  return qy * qx * qz;
}

Vec3 Quat::Rotate(Vec3 v) const {
  // v' = v + 2w(u×v) + 2u×(u×v)
  const Vec3 u{x, y, z};
  const Vec3 c1{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  const Vec3 c2{u.y * c1.z - u.z * c1.y, u.z * c1.x - u.x * c1.z, u.x * c1.y - u.y * c1.x};
  return {v.x + 2 * (w * c1.x + c2.x), v.y + 2 * (w * c1.y + c2.y), v.z + 2 * (w * c1.z + c2.z)};
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler() for the y·x·z order.
  const float sinX = 2 * (w * x - y * z);
  const float clamped = sinX > 1 ? 1 : (sinX < -1 ? -1 : sinX);
  const float ax = std::asin(clamped);
  float ay, az;
  if (std::fabs(clamped) < 0.9999f) {
    ay = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
    az = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
  } else {
    ay = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
    az = 0;
  }
  const float toDeg = 57.29578f;
  return {Wrap360(ax * toDeg), Wrap360(ay * toDeg), Wrap360(az * toDeg)};
}

float Quat::ZDegrees() const {
  // Angle of the rotated x axis in the x-y plane.
  const Vec3 ax = Rotate({1, 0, 0});
  return std::atan2(ax.y, ax.x) * 57.29578f;
}

}  // namespace eng
