#include "helpers/ExtensionMethods.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "platform/scene/ui/Image.h"
#include "platform/scene/ui/UIRect.h"

namespace ExtensionMethods {

using eng::GameObject;
using eng::Vec3;

namespace {

// Scene authoring errors (an unset reference, a component left off an object) must not take
// the game down: one log line naming the helper and the object, and the helper does nothing.
bool Present(const char* helper, const GameObject* obj) {
  if (obj) return true;
  eng::Log::Write(std::string("ExtensionMethods::") + helper + ": no object");
  return false;
}

template <class T>
T* Need(const char* helper, const GameObject* obj, const char* typeName) {
  if (!Present(helper, obj)) return nullptr;
  T* c = obj->GetComponent<T>();
  if (!c) eng::Log::Write(std::string("ExtensionMethods::") + helper + ": '" + obj->Path() + "' has no " + typeName);
  return c;
}

eng::GroupAlpha* Group(const char* helper, const GameObject* obj) {
  return Need<eng::GroupAlpha>(helper, obj, "GroupAlpha");
}
eng::Image* ImageOf(const char* helper, const GameObject* obj) { return Need<eng::Image>(helper, obj, "Image"); }
eng::UIRect* RectOf(const char* helper, const GameObject* obj) { return Need<eng::UIRect>(helper, obj, "UIRect"); }
eng::Animator* AnimatorOf(const char* helper, const GameObject* obj) {
  return Need<eng::Animator>(helper, obj, "Animator");
}

// Kept as a string so that looking the camera up on every drag event builds nothing.
const std::string kMainCamera = "Main Camera";

}  // namespace

// ---------------------------------------------------------------- pointer input and visibility
void EnableDrag(GameObject* obj, bool mode) {
  if (!Present("EnableDrag", obj)) return;
  auto* g = obj->GetComponent<eng::GroupAlpha>();
  if (!g) g = obj->AddComponent<eng::GroupAlpha>();  // a new group starts at alpha 1
  g->interactable = mode;
  g->blocksPointer = mode;
}

void EnableDrag(Objects& obj, bool mode) {
  for (GameObject* o : obj) EnableDrag(o, mode);
}

void VisibleObj(GameObject* obj, bool mode) {
  auto* g = Group("VisibleObj", obj);
  if (!g) return;
  g->alpha = mode ? 1.0f : 0.0f;
  g->interactable = mode;
  g->blocksPointer = mode;
}

void VisibleObj(Objects& obj, bool mode) {
  for (GameObject* o : obj) VisibleObj(o, mode);
}

float getAlpha(GameObject* obj) {
  auto* g = Group("getAlpha", obj);
  return g ? g->alpha : 0.0f;
}

float getAlpha(Objects& obj) {
  float sum = 0;
  for (GameObject* o : obj) sum += getAlpha(o);
  return sum;
}

void setAlpha(GameObject* obj, float alpha) {
  if (auto* g = Group("setAlpha", obj)) g->alpha = alpha;
}

void setAlpha(Objects& obj, float alpha) {
  for (GameObject* o : obj) setAlpha(o, alpha);
}

// ---------------------------------------------------------------- active flag and placement
void Active(Objects& obj, bool mode) {
  for (GameObject* o : obj) Active(o, mode);
}

// No scene calls the single form; it sets the active flag so that it does what the array
// form does for each element.
void Active(GameObject* obj, bool mode) {
  if (Present("Active", obj)) obj->SetActive(mode);
}

void SetPositionAndVisible(GameObject* obj, GameObject* targetObj, bool visible) {
  if (!Present("SetPositionAndVisible", obj) || !Present("SetPositionAndVisible", targetObj)) return;
  obj->SetPosition(targetObj->Position());
  obj->SetActive(visible);
}

void HAdHideAndSetDefaultPos(GameObject* obj) { HAdHideAndSetPos(obj, {-370, -180}); }

void HAdHideAndSetPos(GameObject* obj, eng::Vec2 pos) {
  auto* r = RectOf("HAdHideAndSetPos", obj);
  if (!r) return;
  r->setAnchoredPosition(pos);
  obj->SetActive(false);
}

// ---------------------------------------------------------------- position, rotation, scale
void SetPosition(GameObject* obj, Vec3 Pos) {
  if (Present("SetPosition", obj)) obj->SetPosition(Pos);
}

void SetPosition(GameObject* obj, GameObject* targetObj) {
  if (Present("SetPosition", obj) && Present("SetPosition", targetObj)) obj->SetPosition(targetObj->Position());
}

void SetPosition(GameObject* obj, float posX, float posY, float posZ) { SetPosition(obj, Vec3{posX, posY, posZ}); }

void SetLocalPosition(GameObject* obj, Vec3 Pos) {
  if (Present("SetLocalPosition", obj)) obj->SetLocalPosition(Pos);
}

void SetLocalPosition(GameObject* obj, float posX, float posY, float posZ) {
  SetLocalPosition(obj, Vec3{posX, posY, posZ});
}

Vec3 GetPosition(GameObject* obj) { return Present("GetPosition", obj) ? obj->Position() : Vec3{}; }

Vec3 GetLocalPosition(GameObject* obj) { return Present("GetLocalPosition", obj) ? obj->LocalPosition() : Vec3{}; }

// Quat::Euler turns the degrees into radians (x 0.017453292) and applies z, then x, then y.
void SetRotation(GameObject* obj, float rotValueX, float rotValueY, float rotValueZ) {
  if (Present("SetRotation", obj)) obj->SetRotation(eng::Quat::Euler(rotValueX, rotValueY, rotValueZ));
}

void SetRotation(GameObject* obj, GameObject* targetObj) {
  if (Present("SetRotation", obj) && Present("SetRotation", targetObj)) obj->SetRotation(targetObj->Rotation());
}

void SetScale(GameObject* obj, float scaleValue) { SetScale(obj, scaleValue, scaleValue, scaleValue); }

void SetScale(GameObject* obj, float scaleValueX, float scaleValueY, float scaleValueZ) {
  if (Present("SetScale", obj)) obj->SetLocalScale({scaleValueX, scaleValueY, scaleValueZ});
}

void SetScale(GameObject* obj, GameObject* targetObj) {
  if (Present("SetScale", obj) && Present("SetScale", targetObj)) obj->SetLocalScale(targetObj->LocalScale());
}

Vec3 GetScale(GameObject* obj) { return Present("GetScale", obj) ? obj->LocalScale() : Vec3{}; }

Vec3 GetScale(Objects& obj) {
  Vec3 sum{0, 0, 0};
  for (GameObject* o : obj) sum = sum + GetScale(o);
  return sum;
}

// Runs on every drag event: the camera is looked up afresh each time (scenes swap it), and
// nothing is allocated on the way.
void getMousePosition(GameObject* obj) {
  if (!Present("getMousePosition", obj)) return;
  GameObject* camObj = eng::Engine::Current().scenes.Find(kMainCamera);
  if (!camObj) {
    eng::Log::Write("ExtensionMethods::getMousePosition: no object \"Main Camera\" for '" + obj->Path() + "'");
    return;
  }
  auto* cam = Need<eng::Camera>("getMousePosition", camObj, "Camera");
  if (!cam) return;
  const eng::Vec2 pointer = eng::Input::mousePosition();
  obj->SetPosition(cam->ScreenToWorldPoint({pointer.x, pointer.y, 100}));
}

// ---------------------------------------------------------------- distances and ranges
float getDistance(GameObject* obj, GameObject* targetObj) {
  if (!Present("getDistance", obj) || !Present("getDistance", targetObj)) return 0;
  const Vec3 d = obj->Position() - targetObj->Position();
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

bool CheckHit(GameObject* obj, GameObject* targetObj, float maxX, float maxY) {
  if (!Present("CheckHit", obj) || !Present("CheckHit", targetObj)) return false;
  const Vec3 a = obj->Position(), b = targetObj->Position();
  return std::fabs(a.x - b.x) < maxX && std::fabs(a.y - b.y) < maxY;
}

float SetRange(GameObject*, float Value, float orgStartLimit, float orgEndLimit) {
  return (Value - orgStartLimit) / (orgEndLimit - orgStartLimit) + 0.0f;
}

// Product first, then the quotient: in floats this rounds differently from dividing first.
float SetRange(GameObject*, float Value, float orgStartLimit, float orgEndLimit, float newStartLimit,
               float newEndLimit) {
  return (Value - orgStartLimit) * (newEndLimit - newStartLimit) / (orgEndLimit - orgStartLimit) + newStartLimit;
}

// ---------------------------------------------------------------- UI image and rect
GameObject* SetSprite(GameObject* obj, const eng::Sprite* spr, float ratio, bool visible) {
  auto* img = ImageOf("SetSprite", obj);
  auto* rect = img ? RectOf("SetSprite", obj) : nullptr;
  if (!rect) return obj;
  if (!spr) {
    eng::Log::Write("ExtensionMethods::SetSprite: no sprite for '" + obj->Path() + "'");
    return obj;
  }
  img->sprite = spr;
  const eng::Vec2 size = spr->WorldSize();
  rect->size = {size.x * ratio, size.y * ratio};
  obj->SetActive(visible);
  return obj;
}

Objects& SetSprite(Objects& obj, const eng::Sprite* spr, float ratio, bool visible) {
  for (GameObject* o : obj) SetSprite(o, spr, ratio, visible);
  return obj;
}

const eng::Sprite* GetSprite(GameObject* obj) {
  auto* img = ImageOf("GetSprite", obj);
  return img ? img->sprite : nullptr;
}

void SetColor(GameObject* obj, eng::Color targetColor) {
  if (auto* img = ImageOf("SetColor", obj)) img->color = targetColor;
}

void FillValue(GameObject* obj, float fillValue) {
  if (auto* img = ImageOf("FillValue", obj)) img->fillAmount = fillValue;
}

void SetPivot(GameObject* obj, GameObject* targetObj) {
  auto* rect = RectOf("SetPivot", obj);
  auto* from = rect ? RectOf("SetPivot", targetObj) : nullptr;
  if (from) rect->pivot = from->pivot;
}

// ---------------------------------------------------------------- children of a group
// Stops at the end of the array as well: a group with more children than cells fills every
// cell and leaves the extra children out rather than writing past the end.
void getObjectsFromGroup(Objects& obj, GameObject* objGroup) {
  if (!Present("getObjectsFromGroup", objGroup)) return;
  for (size_t i = 0; i < obj.size() && static_cast<int>(i) < objGroup->ChildCount(); ++i)
    obj[i] = objGroup->Child(static_cast<int>(i));
}

void getObjectsFromGroup(GameObject* obj, Objects& objArr) { getObjectsFromGroup(objArr, obj); }

int Length(GameObject* obj) { return Present("Length", obj) ? obj->ChildCount() : 0; }

// ---------------------------------------------------------------- animation controller
// Play from normalised time 0 restarts the state even when it is the one already playing.
void Play(GameObject* obj, const std::string& StateName, bool Visible) {
  auto* anim = AnimatorOf("Play", obj);
  if (!anim) return;
  obj->SetActive(Visible);
  anim->enabled = true;
  anim->Play(StateName, 0, 0);
}

void EnableAnimation(GameObject* obj, bool mode) {
  if (auto* anim = AnimatorOf("EnableAnimation", obj)) anim->enabled = mode;
}

// ---------------------------------------------------------------- random index arrays
// One draw per cell, in cell order, with bounds maxN, maxN-1, ..., 1 (the last draw is always
// 0 and is still made, so a seeded run stays in step). A maxN beyond the array's length
// stops at the last cell instead of writing past it.
std::vector<int>& GenerateRandArray(std::vector<int>& ary, int maxN) {
  if (maxN == 0) maxN = static_cast<int>(ary.size());
  if (maxN <= 0) return ary;
  std::vector<int> left(static_cast<size_t>(maxN));
  for (int v = 0; v < maxN; ++v) left[static_cast<size_t>(v)] = v;
  const size_t cells = std::min(ary.size(), left.size());
  for (size_t i = 0; i < cells; ++i) {
    const int k = eng::Random::Range(static_cast<int>(left.size()));
    ary[i] = left[static_cast<size_t>(k)];
    left.erase(left.begin() + k);
  }
  return ary;
}

std::vector<int>& ShuffleArray(std::vector<int>& ary) {
  if (ary.empty()) return ary;
  std::vector<int> left(ary);
  for (size_t i = 0; i < ary.size(); ++i) {
    const int k = eng::Random::Range(static_cast<int>(left.size()));
    ary[i] = left[static_cast<size_t>(k)];
    left.erase(left.begin() + k);
  }
  return ary;
}

}  // namespace ExtensionMethods
