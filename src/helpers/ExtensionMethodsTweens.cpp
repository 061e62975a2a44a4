/*
 * Turns each helper call into a tween request and starts it on the engine's TweenEngine. Move and
 * Scale fill in the property, target, duration and loop mode; the public helpers add callbacks or
 * an ease on top. Moves between two objects go through ShownMove, which writes the real target
 * into the request just before starting it. ValueUpdate builds its own request, since it drives no
 * property of the object. HideHand ends what the others started, except fades: FadeTo bypasses the
 * tween engine and uses the image's cross-fade.
 */
#include "helpers/ExtensionMethodsTweens.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/TweenEngine.h"
#include "platform/scene/ui/Image.h"

namespace ExtensionMethods {

namespace {

eng::TweenEngine& Tweens() { return eng::Engine::Current().System<eng::TweenEngine>(); }

// As in the rest of the library: a missing object is an authoring error, one line and no effect.
bool Present(const char* helper, const eng::GameObject* obj, const char* what = "object") {
  if (obj) return true;
  eng::Log::Write(std::string(helper) + ": no " + what);
  return false;
}

// Sets no `from`, so a helper that needs a given start must put the object there before Start.
eng::TweenRequest Move(eng::Vec3 to, float time, eng::LoopMode loop = eng::LoopMode::None) {
  eng::TweenRequest r;
  r.property = &eng::TweenProperty::WorldPosition();
  r.to = to;
  r.duration = time;
  r.loop = loop;
  return r;
}

// Reuses Move's request and swaps the property, so `to` is then taken as a local scale instead of
// a position.
eng::TweenRequest Scale(eng::Vec3 to, float time, eng::LoopMode loop = eng::LoopMode::None) {
  eng::TweenRequest r = Move(to, time, loop);
  r.property = &eng::TweenProperty::LocalScale();
  return r;
}

// The shared body of the shown moves: show, put on the start, move to where the end is now.
void ShownMove(const char* helper, eng::GameObject* obj, eng::GameObject* startPosObj, eng::GameObject* endPosObj,
               eng::TweenRequest r) {
  // All three objects are checked before anything changes, so a missing end object leaves `obj`
  // neither shown nor moved.
  if (!Present(helper, obj) || !Present(helper, startPosObj, "start object") ||
      !Present(helper, endPosObj, "end object"))
    return;
  obj->SetActive(true);
  obj->SetPosition(startPosObj->Position());
  // Read once, after `obj` was placed: if `endPosObj` is `obj` itself, the target equals the start
  // and the move goes nowhere.
  r.to = endPosObj->Position();
  Tweens().Start(obj, r);
}

}  // namespace

void arrowhandAnim(eng::GameObject* obj, eng::GameObject* startPosObj, eng::GameObject* endPosObj, float time) {
  // The empty target is a placeholder that ShownMove overwrites; Loop is the only difference from
  // the plain moveTo.
  ShownMove("arrowhandAnim", obj, startPosObj, endPosObj, Move({}, time, eng::LoopMode::Loop));
}

void moveTo(eng::GameObject* obj, eng::GameObject* startPosObj, eng::GameObject* endPosObj, float time) {
  ShownMove("moveTo", obj, startPosObj, endPosObj, Move({}, time));
}

void moveTo(eng::GameObject* obj, eng::GameObject* startPosObj, eng::GameObject* endPosObj, float time,
            eng::GameObject* ScriptRef, const std::string& onComplete) {
  eng::TweenRequest r = Move({}, time);
  r.callbackObject = ScriptRef;
  r.onComplete = onComplete;
  ShownMove("moveTo", obj, startPosObj, endPosObj, std::move(r));
}

void moveTo(eng::GameObject* obj, eng::GameObject* startPosObj, eng::GameObject* endPosObj, float time,
            eng::GameObject* ScriptRef, const std::string& onComplete, int paramInt) {
  eng::TweenRequest r = Move({}, time);
  r.callbackObject = ScriptRef;
  r.onComplete = onComplete;
  // The overload without `paramInt` leaves completeArg at its default.
  r.completeArg = paramInt;
  ShownMove("moveTo", obj, startPosObj, endPosObj, std::move(r));
}

void moveTo(eng::GameObject* obj, eng::GameObject* startPosObj, eng::Vec3 Position, float time) {
  if (!Present("moveTo", obj) || !Present("moveTo", startPosObj, "start object")) return;
  // resetObjPos passes `obj` as its own start, so this line then leaves it in place and the glide
  // begins there.
  obj->SetPosition(startPosObj->Position());
  Tweens().Start(obj, Move(Position, time));
}

// HideAfterAnim keeps having no effect: nothing in the game calls this helper, and no
// caller relies on the object being hidden after the glide.
void resetObjPos(eng::GameObject* obj, eng::Vec3 Position, bool /*HideAfterAnim*/) { moveTo(obj, obj, Position, 0.3f); }

void scaleTo(eng::GameObject* obj, float x, float y, float z, float time) {
  if (!Present("scaleTo", obj)) return;
  Tweens().Start(obj, Scale({x, y, z}, time));
}

void scaleTo(eng::GameObject* obj, float x, float y, float z, float time, eng::GameObject* ScriptRef,
             const std::string& onComplete) {
  if (!Present("scaleTo", obj)) return;
  eng::TweenRequest r = Scale({x, y, z}, time);
  r.callbackObject = ScriptRef;
  r.onComplete = onComplete;
  Tweens().Start(obj, r);
}

void scaleTo(eng::GameObject* obj, float x, float y, float z, float time, eng::GameObject* ScriptRef,
             const std::string& onComplete, int paramInt) {
  if (!Present("scaleTo", obj)) return;
  eng::TweenRequest r = Scale({x, y, z}, time);
  r.callbackObject = ScriptRef;
  r.onComplete = onComplete;
  r.completeArg = paramInt;
  Tweens().Start(obj, r);
}

void scaleToLoop(eng::GameObject* obj, float x, float y, float z, float time) {
  if (!Present("scaleToLoop", obj)) return;
  // HideHand ends this pulse, but it also hides the object.
  Tweens().Start(obj, Scale({x, y, z}, time, eng::LoopMode::PingPong));
}

void popUp(eng::GameObject* obj, float StartScale, float endScale, float time) {
  if (!Present("popUp", obj)) return;
  // Must come before Start, as the request carries no start scale: popUp from 0.5 to 1 jumps to
  // 0.5 and springs from there.
  obj->SetLocalScale({StartScale, StartScale, StartScale});
  eng::TweenRequest r = Scale({endScale, endScale, endScale}, time);
  r.ease = eng::Ease::Spring;
  Tweens().Start(obj, r);
}

void ValueUpdate(eng::GameObject* obj, float fromValue, float toValue, float time, eng::GameObject* ScriptRef,
                 const std::string& onUpdate, const std::string& onComplete) {
  if (!Present("ValueUpdate", obj)) return;
  eng::TweenRequest r;
  r.property = &eng::TweenProperty::PlainValue();
  // The value travels in x alone, with y and z zero at both ends: 0 to 10 becomes (0, 0, 0) to
  // (10, 0, 0).
  r.from = {fromValue, 0, 0};
  r.to = {toValue, 0, 0};
  r.duration = time;
  r.callbackObject = ScriptRef;
  r.onUpdate = onUpdate;
  r.onComplete = onComplete;
  Tweens().Start(obj, r);
}

void ValueUpdate(eng::GameObject* obj, float fromValue, float toValue, float time, eng::GameObject* ScriptRef,
                 const std::string& onUpdate) {
  ValueUpdate(obj, fromValue, toValue, time, ScriptRef, onUpdate, std::string());
}

void HideHand(eng::GameObject* obj) {
  if (!Present("HideHand", obj)) return;
  // Covers scales and plain values as well as moves, so a caller waiting for one of their
  // completions gets no call.
  Tweens().StopAll(obj);
  obj->SetActive(false);
}

void FadeTo(eng::GameObject* obj, float startVal, float endVal, float time) {
  if (!Present("FadeTo", obj)) return;
  auto* image = obj->GetComponent<eng::Image>();
  // Checked before SetActive, so an object without an Image keeps its active flag.
  if (!image) {
    eng::Log::Write("FadeTo: object '" + obj->Path() + "' has no Image");
    return;
  }
  obj->SetActive(true);
  // Set before the cross-fade so that it begins at `startVal`, not at the alpha an earlier fade
  // left; the image's colour is not touched here.
  image->renderedAlpha = startVal;
  // Real time: a paused game (time scale 0) still fades its content in.
  image->CrossFadeAlpha(endVal, time, true);
}

void FadeTo(std::vector<eng::GameObject*>& obj, float startVal, float endVal, float time) {
  // The fades run side by side; a null element or one without an Image is logged and the rest
  // still fade.
  for (eng::GameObject* o : obj) FadeTo(o, startVal, endVal, time);
}

}  // namespace ExtensionMethods
