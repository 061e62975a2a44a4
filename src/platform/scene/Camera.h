#pragma once
// Orthographic camera. The game's camera sits on the object named "Main Camera"; screen
// points are in pixels with the origin at the bottom left.
#include "platform/core/Reflection.h"

namespace eng {

class Camera : public Component {
  ENG_COMPONENT(Camera)
 public:
  float orthographicSize = 5.4f;  // half the visible height, world units
  Color background{0.98f, 0.86f, 0.66f, 1};

  /// World point of screen point (x, y) at `screen.z` world units in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// Screen point of a world point (z: distance in front of the camera).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// The camera on "Main Camera", looked up by name each call; nullptr when there is none.
  static Camera* Main();
  /// Through the main camera, or a default one at the origin when the scene has none.
  static Vec3 ScreenToWorld(Vec3 screen);
  static Vec3 WorldToScreen(Vec3 world);

  static void Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize).Field("background", &Camera::background);
  }
};

}  // namespace eng
