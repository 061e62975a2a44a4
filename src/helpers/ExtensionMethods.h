#pragma once
// The object helpers every cooking step and shell component uses to show, hide, move, scale,
// colour and query scene objects. Free functions, no state: each acts at once and returns.
// The first argument is the object (or array) worked on. Positions are world units unless
// a helper says local, scales are local scales, angles degrees. A missing object or a missing
// component is a scene authoring error: the helper logs one line naming itself and the
// object's path and does nothing (getters then return zero, false or nullptr).
// The tween helpers live in ExtensionMethodsTweens.h, in this same namespace.
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace ExtensionMethods {

using Objects = std::vector<eng::GameObject*>;

// ---- pointer input and visibility (group alpha) ----
/// Adds a group alpha if missing (alpha 1), then sets interactable and blocks-pointer to `mode`.
void EnableDrag(eng::GameObject* obj, bool mode);
/// EnableDrag for each element, from index 0 up.
void EnableDrag(Objects& obj, bool mode);
/// Group alpha 1 (true) or 0 (false), then interactable and blocks-pointer to `mode`.
void VisibleObj(eng::GameObject* obj, bool mode);
/// VisibleObj for each element in order.
void VisibleObj(Objects& obj, bool mode);
/// The group alpha (0..1).
float getAlpha(eng::GameObject* obj);
/// The sum (not the mean) of the elements' group alphas; 0 for an empty array.
float getAlpha(Objects& obj);
/// Sets the group alpha (0..1); the flags stay as they are.
void setAlpha(eng::GameObject* obj, float alpha);
/// setAlpha for each element in order.
void setAlpha(Objects& obj, float alpha);

// ---- active flag and placement ----
/// Sets each element's active flag to `mode`, in order.
void Active(Objects& obj, bool mode);
/// Sets the object's active flag to `mode`.
void Active(eng::GameObject* obj, bool mode);
/// Moves `obj` to the world position of `targetObj`, then sets its active flag to `visible`.
void SetPositionAndVisible(eng::GameObject* obj, eng::GameObject* targetObj, bool visible);
/// Puts the UI rect at the banner's resting place (-370, -180) px, then hides `obj`.
void HAdHideAndSetDefaultPos(eng::GameObject* obj);
/// Puts the UI rect at anchored position `pos` (px), then hides `obj`.
void HAdHideAndSetPos(eng::GameObject* obj, eng::Vec2 pos);

// ---- position, rotation and scale ----
/// World position = `Pos`.
void SetPosition(eng::GameObject* obj, eng::Vec3 Pos);
/// World position = world position of `targetObj`.
void SetPosition(eng::GameObject* obj, eng::GameObject* targetObj);
/// World position = (posX, posY, posZ).
void SetPosition(eng::GameObject* obj, float posX, float posY, float posZ);
/// Local position = `Pos`.
void SetLocalPosition(eng::GameObject* obj, eng::Vec3 Pos);
/// Local position = (posX, posY, posZ).
void SetLocalPosition(eng::GameObject* obj, float posX, float posY, float posZ);
/// The world position.
eng::Vec3 GetPosition(eng::GameObject* obj);
/// The local position.
eng::Vec3 GetLocalPosition(eng::GameObject* obj);
/// World rotation from Euler angles in degrees.
void SetRotation(eng::GameObject* obj, float rotValueX, float rotValueY, float rotValueZ);
/// World rotation = world rotation of `targetObj`.
void SetRotation(eng::GameObject* obj, eng::GameObject* targetObj);
/// Local scale = (s, s, s).
void SetScale(eng::GameObject* obj, float scaleValue);
/// Local scale = (x, y, z).
void SetScale(eng::GameObject* obj, float scaleValueX, float scaleValueY, float scaleValueZ);
/// Local scale = local scale of `targetObj`.
void SetScale(eng::GameObject* obj, eng::GameObject* targetObj);
/// The local scale.
eng::Vec3 GetScale(eng::GameObject* obj);
/// The component-wise sum (not the mean) of the elements' local scales.
eng::Vec3 GetScale(Objects& obj);
/// Moves `obj` to the pointer, 100 world units in front of the "Main Camera".
void getMousePosition(eng::GameObject* obj);

// ---- distances, hit tests and range mapping ----
/// Straight-line distance between the world positions over x, y and z (world units).
float getDistance(eng::GameObject* obj, eng::GameObject* targetObj);
/// True when |dx| < maxX and |dy| < maxY (strictly; world units, z ignored).
bool CheckHit(eng::GameObject* obj, eng::GameObject* targetObj, float maxX, float maxY);
/// Where `Value` lies in [orgStartLimit, orgEndLimit], as an unclamped fraction; `obj` unused.
float SetRange(eng::GameObject* obj, float Value, float orgStartLimit, float orgEndLimit);
/// `Value` mapped from the first range onto the second, unclamped; `obj` unused.
float SetRange(eng::GameObject* obj, float Value, float orgStartLimit, float orgEndLimit, float newStartLimit,
               float newEndLimit);

// ---- UI image and UI rect ----
/// Sets the image's sprite, the rect size to the sprite's world size x `ratio` (px), the
/// active flag to `visible`; returns `obj`.
eng::GameObject* SetSprite(eng::GameObject* obj, const eng::Sprite* spr, float ratio, bool visible);
/// SetSprite for each element in order; returns the array.
Objects& SetSprite(Objects& obj, const eng::Sprite* spr, float ratio, bool visible);
/// The image's sprite.
const eng::Sprite* GetSprite(eng::GameObject* obj);
/// Sets the image's colour.
void SetColor(eng::GameObject* obj, eng::Color targetColor);
/// Sets the image's fill amount (0..1).
void FillValue(eng::GameObject* obj, float fillValue);
/// Copies the UI rect pivot of `targetObj` (fractions of the size).
void SetPivot(eng::GameObject* obj, eng::GameObject* targetObj);

// ---- children of a group ----
/// Element i of `obj` = child i of `objGroup`, for every child; later cells keep their content.
void getObjectsFromGroup(Objects& obj, eng::GameObject* objGroup);
/// The same with `obj` as the group and `objArr` as the array.
void getObjectsFromGroup(eng::GameObject* obj, Objects& objArr);
/// The number of direct children.
int Length(eng::GameObject* obj);

// ---- animation controller ----
/// Sets the active flag to `Visible`, enables the animator and restarts `StateName` from its beginning.
void Play(eng::GameObject* obj, const std::string& StateName, bool Visible);
/// Enables or disables the animator.
void EnableAnimation(eng::GameObject* obj, bool mode);

// ---- random index arrays ----
/// Fills the first `maxN` cells (0: all) with a random order of 0..maxN-1; returns `ary`.
std::vector<int>& GenerateRandArray(std::vector<int>& ary, int maxN);
/// Puts the values of `ary` into a random order in place; returns `ary`.
std::vector<int>& ShuffleArray(std::vector<int>& ary);

}  // namespace ExtensionMethods
