/*
 * Converts between screen pixels and world units for an orthographic view. ToWorld and ToScreen
 * undo each other, and both need a nonzero screen height and orthographicSize. The member
 * functions pass in their own camera, the static ones whichever Main finds.
 */
#include "platform/scene/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

namespace eng {

ENG_REGISTER(Camera, "Camera")

static Vec3 ToWorld(Vec3 screen, Vec3 cam, float orthographicSize) {
  const Engine& e = Engine::Current();
  const float h = static_cast<float>(e.screenHeight), w = static_cast<float>(e.screenWidth);
  // The visible height is twice orthographicSize: 5.4 on a 1080-pixel screen gives 0.01 units per
  // pixel. Width uses the same scale, so a wider screen shows more.
  const float unitsPerPixel = 2 * orthographicSize / h;
  return {cam.x + (screen.x - w * 0.5f) * unitsPerPixel, cam.y + (screen.y - h * 0.5f) * unitsPerPixel,
          cam.z + screen.z};
}

static Vec3 ToScreen(Vec3 world, Vec3 cam, float orthographicSize) {
  const Engine& e = Engine::Current();
  const float h = static_cast<float>(e.screenHeight), w = static_cast<float>(e.screenWidth);
  const float pixelsPerUnit = h / (2 * orthographicSize);
  return {(world.x - cam.x) * pixelsPerUnit + w * 0.5f, (world.y - cam.y) * pixelsPerUnit + h * 0.5f, world.z - cam.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ToWorld(screen, gameObject->Position(), orthographicSize); }
Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ToScreen(world, gameObject->Position(), orthographicSize); }

Vec3 Camera::ScreenToWorld(Vec3 screen) {
  Camera* c = Main();
  // The fallback also serves when "Main Camera" exists without a Camera component. At z -10, a
  // screen.z of 10 lands on world z 0.
  return c ? c->ScreenToWorldPoint(screen) : ToWorld(screen, {0, 0, -10}, 5.4f);
}

Vec3 Camera::WorldToScreen(Vec3 world) {
  Camera* c = Main();
  return c ? c->WorldToScreenPoint(world) : ToScreen(world, {0, 0, -10}, 5.4f);
}

Camera* Camera::Main() {
  GameObject* o = Engine::Current().scenes.Find("Main Camera");
  return o ? o->GetComponent<Camera>() : nullptr;
}

}  // namespace eng
