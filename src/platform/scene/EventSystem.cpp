#include "platform/scene/EventSystem.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Gui.h"
#include "platform/scene/ui/Graphic.h"
#include "platform/scene/ui/GroupAlpha.h"

namespace eng {

namespace {
enum Kind { kClick, kBeginDrag, kDrag, kEndDrag };

Vec3 PointerWorld(Vec2 screen) { return Camera::ScreenToWorld({screen.x, screen.y, 0}); }

bool Handles(const GameObject* o, Kind k) {
  for (auto& c : o->Components()) {
    if (k == kClick ? c->HandlesClick() : c->HandlesDrag()) return true;
  }
  return false;
}

GameObject* HandlerFor(GameObject* o, Kind k) {
  for (; o; o = o->Parent())
    if (Handles(o, k)) return o;
  return nullptr;
}
}  // namespace

GameObject* EventSystem::Raycast(Vec2 screen) const {
  const Vec3 world = PointerWorld(screen);
  GameObject* hit = nullptr;
  // Later in hierarchy order is drawn on top, so the last hit wins.
  Engine::Current().scenes.ForEachObject([&](GameObject* o) {
    if (o->IsDestroyed() || !o->ActiveInHierarchy()) return;
    for (auto& c : o->Components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->raycastTarget || !g->enabled) continue;
      if (!GroupAlpha::InheritedBlocksPointer(o)) continue;
      if (g->Contains(world)) hit = o;
    }
  });
  return hit;
}

void EventSystem::Send(GameObject* handler, int kind, Vec2 screen) {
  if (!handler || handler->IsDestroyed()) return;
  PointerEvent e{screen, PointerWorld(screen), handler};
  // Copy the list: a handler may add components.
  std::vector<Component*> targets;
  for (auto& c : handler->Components()) targets.push_back(c.get());
  for (Component* c : targets) {
    if (handler->IsDestroyed()) return;
    switch (kind) {
      case kClick:
        if (c->HandlesClick()) c->OnPointerClick(e);
        break;
      case kBeginDrag:
        if (c->HandlesDrag()) c->OnBeginDrag(e);
        break;
      case kDrag:
        if (c->HandlesDrag()) c->OnDrag(e);
        break;
      case kEndDrag:
        if (c->HandlesDrag()) c->OnEndDrag(e);
        break;
    }
  }
}

void EventSystem::Process(Engine& engine) {
  const Input& in = engine.input;
  const Vec2 pos = in.Pointer();
  if (in.PointerPressed()) {
    // A press on a GUI button, drawn over everything, is the GUI's: with nothing pressed here,
    // no scene button, drag or tap under it hears of it until the pointer goes down again.
    const Vec2 at = in.PressPosition();
    // Only the design screen takes presses: the letterbox bars round it show nothing, so
    // nothing parked out there (a panel moved off the screen) can be tapped.
    const bool onScreen = at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(engine.screenWidth) &&
                          at.y <= static_cast<float>(engine.screenHeight);
    pressed_ = engine.gui->ClaimPress(engine) || !onScreen ? WeakRef() : WeakRef(Raycast(at));
    pressPos_ = lastPos_ = at;
    dragging_ = false;
    dragTarget_ = WeakRef();
  }
  if (in.PointerHeld() || in.PointerReleased()) {
    const float dx = pos.x - pressPos_.x, dy = pos.y - pressPos_.y;
    if (!dragging_ && pressed_ && std::sqrt(dx * dx + dy * dy) >= dragThreshold) {
      if (GameObject* h = HandlerFor(pressed_.Get(), kBeginDrag)) {
        dragging_ = true;
        dragTarget_ = WeakRef(h);
        Send(h, kBeginDrag, pos);
        lastPos_ = pressPos_;
      }
    }
    if (dragging_ && dragTarget_ && (pos.x != lastPos_.x || pos.y != lastPos_.y)) {
      Send(dragTarget_.Get(), kDrag, pos);
      lastPos_ = pos;
    }
  }
  if (in.PointerReleased()) {
    if (dragging_) {
      if (dragTarget_) Send(dragTarget_.Get(), kEndDrag, pos);
    } else if (GameObject* pressed = pressed_.Get()) {
      // A tap clicks when it ends on the object it started on.
      GameObject* h = HandlerFor(pressed, kClick);
      GameObject* under = Raycast(pos);
      if (h && under && HandlerFor(under, kClick) == h) Send(h, kClick, pos);
    }
    dragging_ = false;
    pressed_ = WeakRef();
    dragTarget_ = WeakRef();
  }
}

}  // namespace eng
