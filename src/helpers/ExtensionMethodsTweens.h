#pragma once
// The helpers of ExtensionMethods that change an object over time: moves, scales, plain
// values with callbacks, fades, and the stop that ends them. All but FadeTo hand a request
// to the tween engine (platform/scene/TweenEngine.h, which also documents what a second move or
// scale on the same object does) and return at once. Positions are world positions in
// world units, scales local scales, times seconds of game time (FadeTo: real time).
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace ExtensionMethods {

// ---- moves ----
/// Shows `obj`, puts it on `startPosObj` and moves it to where `endPosObj` is now, over
/// `time` s, again and again from the start until HideHand: the hint hand.
void arrowhandAnim(eng::GameObject* obj, eng::GameObject* startPosObj, eng::GameObject* endPosObj, float time);
/// Shows `obj`, puts it on `startPosObj` and moves it once to where `endPosObj` is now.
void moveTo(eng::GameObject* obj, eng::GameObject* startPosObj, eng::GameObject* endPosObj, float time);
/// The same, then calls `onComplete` on `ScriptRef` when the move ends.
void moveTo(eng::GameObject* obj, eng::GameObject* startPosObj, eng::GameObject* endPosObj, float time,
            eng::GameObject* ScriptRef, const std::string& onComplete);
/// The same, passing `paramInt` to the completion method.
void moveTo(eng::GameObject* obj, eng::GameObject* startPosObj, eng::GameObject* endPosObj, float time,
            eng::GameObject* ScriptRef, const std::string& onComplete, int paramInt);
/// Puts `obj` (not shown) on `startPosObj` and moves it once to `Position`.
void moveTo(eng::GameObject* obj, eng::GameObject* startPosObj, eng::Vec3 Position, float time);
/// Glides `obj` from where it is to `Position` in 0.3 s.
void resetObjPos(eng::GameObject* obj, eng::Vec3 Position, bool HideAfterAnim);

// ---- scales (none shows the object or sets a start scale, except popUp) ----
/// Scales `obj` once from its scale now to (x, y, z) over `time` s.
void scaleTo(eng::GameObject* obj, float x, float y, float z, float time);
/// The same, then calls `onComplete` on `ScriptRef`.
void scaleTo(eng::GameObject* obj, float x, float y, float z, float time, eng::GameObject* ScriptRef,
             const std::string& onComplete);
/// The same, passing `paramInt` to the completion method.
void scaleTo(eng::GameObject* obj, float x, float y, float z, float time, eng::GameObject* ScriptRef,
             const std::string& onComplete, int paramInt);
/// Scales `obj` to (x, y, z) and back, `time` s each way, until stopped.
void scaleToLoop(eng::GameObject* obj, float x, float y, float z, float time);
/// Sets the scale of `obj` to StartScale at once, then springs it to endScale in `time` s.
void popUp(eng::GameObject* obj, float StartScale, float endScale, float time);

// ---- plain values (attached to `obj`; the value is the tween's own) ----
/// Runs a value from `fromValue` to `toValue` over `time` s, offering it to `onUpdate` on
/// `ScriptRef` every frame and calling `onComplete` there at the end.
void ValueUpdate(eng::GameObject* obj, float fromValue, float toValue, float time, eng::GameObject* ScriptRef,
                 const std::string& onUpdate, const std::string& onComplete);
/// The same with no completion callback.
void ValueUpdate(eng::GameObject* obj, float fromValue, float toValue, float time, eng::GameObject* ScriptRef,
                 const std::string& onUpdate);

// ---- stop ----
/// Stops every tween attached to `obj` (no callbacks), then hides it.
void HideHand(eng::GameObject* obj);

// ---- fades (the image's own cross-fade, real time; HideHand does not stop it) ----
/// Shows `obj`, sets its image's rendered alpha to `startVal` and fades it to `endVal` in
/// `time` s of real time.
void FadeTo(eng::GameObject* obj, float startVal, float endVal, float time);
/// The single form for each element in order.
void FadeTo(std::vector<eng::GameObject*>& obj, float startVal, float endVal, float time);

}  // namespace ExtensionMethods
