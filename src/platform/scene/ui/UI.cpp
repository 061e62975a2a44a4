/*
 * Gives the UI components their behaviour: tree-wide group checks, rect and hit geometry, alpha
 * fades, and reactions to the pointer. Button, Slider and Toggle test the group chain before a
 * pointer event changes them or reaches listeners. Slider and Toggle send each change through
 * their WithoutNotify setter, which stores the value and refreshes the visuals, so listeners run
 * last and see the finished state. Graphic and FadeSystem share the fade state: a graphic stays in
 * the system's list while it has fade time left.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"
#include "platform/scene/EventSystem.h"
#include "platform/scene/ui/ActiveSwitch.h"
#include "platform/scene/ui/AllHiddenEvent.h"
#include "platform/scene/ui/Button.h"
#include "platform/scene/ui/DragEventRelay.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "platform/scene/ui/Image.h"
#include "platform/scene/ui/ShownEvent.h"
#include "platform/scene/ui/Slider.h"
#include "platform/scene/ui/Text.h"
#include "platform/scene/ui/Toggle.h"
#include "platform/scene/ui/UIRect.h"

namespace eng {

ENG_REGISTER(GroupAlpha, "GroupAlpha")
ENG_REGISTER(UIRect, "UIRect")
ENG_REGISTER(Graphic, "Graphic")
ENG_REGISTER(Image, "Image")
ENG_REGISTER(Text, "Text")
ENG_REGISTER(Button, "Button")
ENG_REGISTER(Slider, "Slider")
ENG_REGISTER(Toggle, "Toggle")
ENG_REGISTER(DragEventRelay, "DragEventRelay")
// Registered here, not in their own files: the engine is a static library, and a file that
// nothing else refers to is left out of the program with its registration.
ENG_REGISTER(AllHiddenEvent, "AllHiddenEvent")
ENG_REGISTER(ActiveSwitch, "ActiveSwitch")
ENG_REGISTER(ShownEvent, "ShownEvent")

// ---------------------------------------------------------------- group alpha
float GroupAlpha::InheritedAlpha(const GameObject* obj) {
  float a = 1;
  // The walk starts at the object itself, so 0.5 here and 0.5 on the parent give 0.25; a null
  // object gives 1.
  for (const GameObject* o = obj; o; o = o->Parent())
    if (auto* g = o->GetComponent<GroupAlpha>()) a *= g->alpha;
  return a;
}

bool GroupAlpha::InheritedInteractable(const GameObject* obj) {
  for (const GameObject* o = obj; o; o = o->Parent())
    if (auto* g = o->GetComponent<GroupAlpha>(); g && !g->interactable) return false;
  return true;
}

bool GroupAlpha::InheritedBlocksPointer(const GameObject* obj) {
  for (const GameObject* o = obj; o; o = o->Parent())
    if (auto* g = o->GetComponent<GroupAlpha>(); g && !g->blocksPointer) return false;
  return true;
}

// ---------------------------------------------------------------- rect
Vec2 UIRect::anchoredPosition() const {
  const Vec3 p = gameObject->LocalPosition();
  return {p.x * kPixelsPerUnit, p.y * kPixelsPerUnit};
}

void UIRect::setAnchoredPosition(Vec2 px) {
  const Vec3 p = gameObject->LocalPosition();
  // z is passed through, so moving a rect in the plane keeps its depth.
  gameObject->SetLocalPosition({px.x / kPixelsPerUnit, px.y / kPixelsPerUnit, p.z});
}

// ---------------------------------------------------------------- graphic
Vec2 Graphic::Pivot() const {
  if (auto* r = gameObject->GetComponent<UIRect>()) return r->pivot;
  return {0.5f, 0.5f};
}

bool Graphic::Contains(Vec3 world) const {
  const Vec3 local = gameObject->InverseTransformPoint(world);
  const Vec2 size = LocalSize();
  const Vec2 pivot = Pivot();
  // With size 4 by 1 and a centred pivot, local x runs from -2 to 2 and y from -0.5 to 0.5, edges
  // included.
  const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
  return local.x >= x0 && local.x <= x0 + size.x && local.y >= y0 && local.y <= y0 + size.y;
}

void Graphic::OnDestroy() {
  // FadeSystem holds raw pointers, so a graphic in mid-fade must leave the list before it goes
  // away.
  if (fadeLeft_ > 0) Engine::Current().System<FadeSystem>().Remove(this);
  fadeLeft_ = 0;
}

void Graphic::CrossFadeAlpha(float target, float seconds, bool ignoreTimeScale) {
  FadeSystem& fades = Engine::Current().System<FadeSystem>();
  if (seconds <= 0) {
    renderedAlpha = target;
    if (fadeLeft_ > 0) fades.Remove(this);
    fadeLeft_ = 0;
    return;
  }
  // A graphic already fading keeps its one entry; a second would advance the fade twice per frame.
  if (fadeLeft_ <= 0) fades.Add(this);
  // Starting from the rendered alpha lets a new fade take over a running one without a jump.
  fadeFrom_ = renderedAlpha, fadeTo_ = target, fadeTotal_ = seconds, fadeLeft_ = seconds;
  fadeRealTime_ = ignoreTimeScale;
}

void Graphic::AdvanceFade(double dt, double realDt) {
  fadeLeft_ -= static_cast<float>(fadeRealTime_ ? realDt : dt);
  if (fadeLeft_ <= 0) {
    // Exactly zero makes IsFading false, which tells FadeSystem::Advance to drop the entry; a long
    // last frame still lands on the target.
    fadeLeft_ = 0;
    renderedAlpha = fadeTo_;
    return;
  }
  // Fading from 1 to 0 over 2 seconds with 0.5 left gives t = 0.75 and alpha 0.25.
  const float t = 1 - fadeLeft_ / fadeTotal_;
  renderedAlpha = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
}

void FadeSystem::Add(Graphic* g) { fading_.push_back(g); }
void FadeSystem::Remove(Graphic* g) { std::erase(fading_, g); }

void FadeSystem::Advance(double dt, double realDt) {
  for (size_t i = 0; i < fading_.size();) {
    Graphic* g = fading_[i];
    g->AdvanceFade(dt, realDt);
    if (!g->IsFading()) {
      // The last entry fills the freed slot and i stays put, so that entry is still advanced this
      // frame. List order is not kept.
      fading_[i] = fading_.back();
      fading_.pop_back();
    } else {
      ++i;
    }
  }
}

// ---------------------------------------------------------------- image
Vec2 Image::LocalSize() const {
  if (auto* r = gameObject->GetComponent<UIRect>()) return {r->size.x / kPixelsPerUnit, r->size.y / kPixelsPerUnit};
  return sprite ? sprite->WorldSize() : Vec2{1, 1};
}

Vec2 Image::Pivot() const {
  if (auto* r = gameObject->GetComponent<UIRect>()) return r->pivot;
  return sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
}

void Image::SetNativeSize() {
  if (!sprite) return;
  auto* r = gameObject->GetComponent<UIRect>();
  // Once a rect exists, LocalSize and Pivot read it instead of the sprite.
  if (!r) r = gameObject->AddComponent<UIRect>();
  const Vec2 s = sprite->WorldSize();
  r->size = {s.x * kPixelsPerUnit, s.y * kPixelsPerUnit};
}

// ---------------------------------------------------------------- button
bool Button::Clickable() const { return enabled && interactable && GroupAlpha::InheritedInteractable(gameObject); }

void Button::Update() {
  // Press feedback: the button shrinks a little while a finger rests on it. The factor is
  // divided out again on release, so an animation of the scale in between is kept.
  const Engine& engine = Engine::Current();
  bool down = false;
  // The press may rest on any descendant, such as a label, since the walk climbs from the pressed
  // object. A drag or a lost Clickable ends the look.
  if (engine.input.PointerHeld() && !engine.events->Dragging() && Clickable() && pressScale > 0)
    for (const GameObject* o = engine.events->Pressed(); o && !down; o = o->Parent()) down = o == gameObject;
  // Scale changes only on a transition; multiplying on every held frame would compound, 0.92 and
  // then 0.8464.
  if (down == pressedLook_) return;
  pressedLook_ = down;
  const float f = down ? pressScale : 1 / pressScale;
  const Vec3 s = gameObject->LocalScale();
  gameObject->SetLocalScale({s.x * f, s.y * f, s.z * f});
}

void Button::OnPointerClick(const PointerEvent&) {
  if (Clickable()) onClick.Invoke();
}

// ---------------------------------------------------------------- slider
void Slider::SetValueWithoutNotify(float v) {
  if (!std::isfinite(v)) return;  // a pointer dragged to an infinite point moves nothing
  // Ordering the bounds keeps std::clamp valid when minValue is above maxValue.
  value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  Refresh();
}

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compares the clamped result: setting 1.5 on a 0 to 1 slider already at 1 raises nothing.
  if (value_ != before) onValueChanged.Invoke();
}

void Slider::Refresh() {
  const float span = maxValue - minValue;
  // An empty range would divide by zero, so it counts as 0. For a range of 0 to 10, value 7.5
  // gives t = 0.75, and a track 4 wide puts the handle at x = 1.
  const float t = span == 0 ? 0 : (value_ - minValue) / span;
  if (fill)
    if (auto* img = fill->GetComponent<Image>()) img->fillAmount = t;
  if (handle) {
    Vec3 p = handle->LocalPosition();
    p.x = (t - 0.5f) * trackWidth;
    handle->SetLocalPosition(p);
  }
}

void Slider::FromPointer(const PointerEvent& e) {
  if (!GroupAlpha::InheritedInteractable(gameObject)) return;
  const Vec3 local = gameObject->InverseTransformPoint(e.world);
  // Inverse of the handle placement in Refresh: local x = 1 on a track 4 wide gives 0.75. Points
  // past either end clamp to it.
  const float t = std::clamp(local.x / trackWidth + 0.5f, 0.0f, 1.0f);
  SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnBeginDrag(const PointerEvent& e) { FromPointer(e); }
void Slider::OnDrag(const PointerEvent& e) { FromPointer(e); }
void Slider::OnPointerClick(const PointerEvent& e) { FromPointer(e); }

// ---------------------------------------------------------------- toggle
void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  Refresh();
}

void Toggle::SetIsOn(bool on) {
  // Compared before the setter overwrites isOn_. The graphic is refreshed even when nothing
  // changed.
  const bool changed = on != isOn_;
  SetIsOnWithoutNotify(on);
  if (changed) onValueChanged.Invoke();
}

void Toggle::Refresh() {
  if (graphic) graphic->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (enabled && GroupAlpha::InheritedInteractable(gameObject)) SetIsOn(!isOn_);
}

}  // namespace eng
