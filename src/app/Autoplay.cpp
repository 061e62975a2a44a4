#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Camera.h"
#include "platform/scene/EventSystem.h"
#include "platform/scene/OnTop.h"
#include "platform/scene/TweenEngine.h"
#include "platform/scene/ui/Button.h"
#include "platform/scene/ui/Graphic.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "platform/scene/ui/Image.h"
#include "platform/scene/ui/Popup.h"

namespace app {

namespace {

constexpr int kDragFrames = 8;     // frames from press to the target
constexpr int kHoldFrames = 2;     // frames resting on the target before letting go
constexpr int kRubFrames = 96;     // frames of back and forth over the target
constexpr int kRubPeriod = 16;     // frames per back-and-forth stroke
constexpr float kRubReach = 0.6f;  // world units either side of the target
constexpr double kSettle = 0.8;    // seconds to let the game answer a move
constexpr double kSceneSettle = 1.0;
constexpr double kStartButtons = 0.25;  // the buttons shown by then count as the scene's own
constexpr float kSameHint = 0.05f;      // world units
constexpr float kTapHint = 1.0f;        // world units: a hand loop shorter than this taps
constexpr int kMostTries = 10;          // moves in a row on the same hint before giving up
constexpr int kMostTaps = 20;           // taps in a row on the same thing before giving up
constexpr float kEchoSlack = 8.0f;      // screen pixels: a real touch lands this close to where it was sent
constexpr float kTouchGrain = 3.0f;     // screen pixels: a page rounds a touch to its own pixels, about this
constexpr double kEchoWait = 3.0;       // seconds to wait for one before going on without it

eng::Vec2 Screen(eng::Vec3 world) {
  const eng::Vec3 s = eng::Camera::WorldToScreen(world);
  return {s.x, s.y};
}

float Distance2D(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool OnScreen(const eng::Engine& e, eng::Vec3 world) {
  const eng::Vec2 s = Screen(world);
  return s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(e.screenWidth) && s.y <= static_cast<float>(e.screenHeight);
}

const eng::Graphic* GraphicOf(const eng::GameObject* o) {
  for (auto& c : o->Components())
    if (auto* g = dynamic_cast<const eng::Graphic*>(c.get()); g && g->enabled) return g;
  return nullptr;
}

// The middle of what the object draws, in world units; its position when it draws nothing.
eng::Vec3 Centre(const eng::GameObject* o) {
  const eng::Graphic* g = GraphicOf(o);
  if (!g) return o->Position();
  const eng::Vec2 size = g->LocalSize(), pivot = g->Pivot();
  return o->TransformPoint({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0});
}

// Drawn area on screen, in square pixels.
float ScreenArea(const eng::GameObject* o) {
  const eng::Graphic* g = GraphicOf(o);
  if (!g) return 0;
  const eng::Vec2 size = g->LocalSize(), pivot = g->Pivot();
  const eng::Vec2 a = Screen(o->TransformPoint({-pivot.x * size.x, -pivot.y * size.y, 0}));
  const eng::Vec2 b = Screen(o->TransformPoint({(1 - pivot.x) * size.x, (1 - pivot.y) * size.y, 0}));
  return std::fabs((b.x - a.x) * (b.y - a.y));
}

bool IsOrHolds(const eng::GameObject* ancestor, const eng::GameObject* o) {
  for (; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

// Whether a tap on the middle of `o` lands on it (nothing drawn over it catches it first).
bool Reachable(const eng::Engine& e, const eng::GameObject* o) {
  const eng::Vec3 c = Centre(o);
  if (!OnScreen(e, c)) return false;
  return IsOrHolds(o, e.events->Raycast(Screen(c)));
}

// Whether a tap on the object would do something now: it answers clicks and is not
// switched off.
bool TakesTaps(const eng::GameObject* o) {
  if (!o->ActiveInHierarchy() || o->IsDestroyed() || !eng::GroupAlpha::InheritedInteractable(o)) return false;
  bool handles = false;
  for (auto& c : o->Components()) {
    if (!c->enabled || !c->HandlesClick()) continue;
    if (auto* b = dynamic_cast<const eng::Button*>(c.get()); b && !b->Clickable()) continue;
    handles = true;
  }
  return handles;
}

bool Contains(const std::vector<eng::WeakRef>& list, const eng::GameObject* o) {
  for (const eng::WeakRef& r : list)
    if (r.Get() == o) return true;
  return false;
}

bool IsTapMarker(const eng::GameObject* o) {
  const auto* image = o->GetComponent<eng::Image>();
  return image && image->enabled && image->sprite && image->sprite->name.find("tap_marker") != std::string::npos;
}

std::string Where(eng::Vec3 p) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f,%.2f", p.x, p.y);
  return buf;
}

}  // namespace

void Autoplay::Attach(eng::Engine& engine) {
  engine.scenes.onLoaded.push_back([this, &engine](const std::string& name) { SceneLoaded(engine, name); });
  if (engine.scenes.Active() && !engine.scenes.ActiveName().empty()) SceneLoaded(engine, engine.scenes.ActiveName());
}

void Autoplay::SceneLoaded(eng::Engine& engine, const std::string& name) {
  if (moving_) Release(engine);
  moving_ = false;
  scene_ = name;
  loadedAt_ = engine.time;
  settleUntil_ = engine.time + kSceneSettle;
  lastHint_ = engine.time;
  buttonsSeen_ = false;
  startButtons_.clear();
  tapped_.clear();
  haveHandTarget_ = false;
  lastWasHandDrag_ = false;
  sameHintTries_ = 0;
  moves_.push_back("scene " + name);
  if (state_ == State::Playing && name == settings_.goal) {
    state_ = State::Reached;
    reachedAt_ = engine.time;
    char buf[160];
    std::snprintf(buf, sizeof buf, "autoplay: reached %s at t=%.2f s (recipe %d, %zu moves)", name.c_str(), engine.time,
                  settings_.recipe, moves_.size());
    outcome_ = buf;
  }
}

void Autoplay::BeforeFrame(eng::Engine& engine) {
  if (state_ != State::Playing) return;
  if (engine.time > settings_.limit) {
    state_ = State::Stuck;
    char buf[200];
    std::snprintf(buf, sizeof buf, "autoplay: did not reach %s within %.0f s (in %s)", settings_.goal.c_str(),
                  settings_.limit, scene_.c_str());
    outcome_ = buf;
    return;
  }
  if (echo_.awaited) {
    // Waiting for the game to see the last touch sent out is no lack of hints, and the game's
    // answer to a release is counted from when the game saw it.
    if (!Echoed(engine) && engine.time - echo_.since < kEchoWait) {
      lastHint_ = engine.time;
      settleUntil_ = std::max(settleUntil_, engine.time + kSettle);
      return;
    }
    echo_.awaited = false;
    if (!Echoed(engine)) {
      // The page lost it: the move is given up (the finger lifted), and the next look at the
      // screen decides again.
      if (settings_.trace) {
        const eng::Vec2 p = engine.input.Pointer();
        std::printf(
            "autoplay at t=%.3f: the game did not see the last touch within %.0f s (sent %s at %.1f,%.1f; the pointer "
            "is %s at %.1f,%.1f); the move is given up\n",
            engine.time, kEchoWait, echo_.what == Pointer::Release ? "up" : "down", echo_.at.x, echo_.at.y,
            engine.input.PointerHeld() ? "down" : "up", p.x, p.y);
        std::fflush(stdout);
      }
      if (outHeld_) pointerOut(Pointer::Release, lastPointer_), outHeld_ = false;
      moving_ = false;
      settleUntil_ = engine.time + kSettle;
      lastHint_ = engine.time;
      return;
    }
  }
  if (moving_) {
    Continue(engine);
    return;
  }
  if (!buttonsSeen_ && engine.time >= loadedAt_ + kStartButtons) {
    engine.scenes.ForEachObject([&](eng::GameObject* o) {
      if (TakesTaps(o)) startButtons_.emplace_back(o);
    });
    buttonsSeen_ = true;
  }
  if (engine.time < settleUntil_ || !buttonsSeen_) return;
  Move m;
  if (FindMove(engine, m)) return;
  if (engine.time - lastHint_ > settings_.patience) {
    state_ = State::Stuck;
    char buf[200];
    std::snprintf(buf, sizeof buf, "autoplay: stuck in %s at t=%.2f s: no hint for %.0f s", scene_.c_str(), engine.time,
                  settings_.patience);
    outcome_ = buf;
  }
}

bool Autoplay::FindMove(eng::Engine& engine, Move& m) {
  // 0. A full-screen ad: an interstitial is closed at once; a rewarded video is watched to
  //    the end (it grants the reward and closes itself), so there is nothing to do but wait.
  if (eng::GameObject* video = engine.scenes.FindPath("Ads/RewardedVideo"); video && video->ActiveInHierarchy()) {
    lastHint_ = engine.time;
    return true;
  }
  if (eng::GameObject* close = engine.scenes.FindPath("Ads/Interstitial/Close"); close && close->ActiveInHierarchy()) {
    m.kind = Move::Tap;
    m.from = m.to = Centre(close);
    Start(engine, m, "tap ad close " + close->Path());
    return true;
  }

  // 0b. Something on top that a tap of the player's did not mean to open (the settings
  //     popup, the parents' gate): the back key closes it, as it would on a phone.
  if (engine.onTop.AnyOpen()) {
    moves_.push_back("key back");
    if (settings_.trace) {
      std::printf("autoplay at t=%.3f: key back\n", engine.time);
      std::fflush(stdout);
    }
    engine.input.PressKey(eng::kKeyEscape);
    lastWasHandDrag_ = false;
    settleUntil_ = engine.time + kSettle;
    lastHint_ = engine.time;
    return true;
  }

  // 0c. A popup the back key does not close (the no-video card): its big close button.
  if (eng::GameObject* close = eng::Popup::OpenClose(); close && TakesTaps(close) && Reachable(engine, close)) {
    m.kind = Move::Tap;
    m.from = m.to = Centre(close);
    Start(engine, m, "tap popup close " + close->Path());
    return true;
  }

  // 1. The hint hand: a looping move of a shown object, from the item to its target.
  for (const eng::Tween& t : engine.System<eng::TweenEngine>().All()) {
    if (t.dead || t.loop != eng::LoopMode::Loop || t.property != &eng::TweenProperty::WorldPosition()) continue;
    const eng::GameObject* hand = t.target.Get();
    if (!hand || !hand->ActiveInHierarchy() || Distance2D(t.from, t.to) < kSameHint) continue;
    // A short loop onto a button is the hand tapping at it: press the button.
    if (Distance2D(t.from, t.to) < kTapHint) {
      for (const eng::GameObject* o = engine.events->Raycast(Screen(t.to)); o; o = o->Parent()) {
        if (!TakesTaps(o)) continue;
        const bool before = Contains(tapped_, o);
        lastWasHandDrag_ = false;
        m.kind = Move::Tap;
        m.from = m.to = Centre(o);
        if (!before) tapped_.emplace_back(const_cast<eng::GameObject*>(o));
        Start(engine, m, std::string(before ? "tap again " : "tap new ") + o->Path());
        return true;
      }
    }
    handTarget_ = t.to, haveHandTarget_ = true;
    const bool again =
        lastWasHandDrag_ && Distance2D(t.from, lastFrom_) < kSameHint && Distance2D(t.to, lastTo_) < kSameHint;
    if (again && sameHintTries_ >= kMostTries) {
      // The moves do not reach the game (or do nothing there): going on would loop forever.
      state_ = State::Stuck;
      char buf[200];
      std::snprintf(buf, sizeof buf, "autoplay: stuck in %s at t=%.2f s: the same hint after %d tries", scene_.c_str(),
                    engine.time, sameHintTries_);
      outcome_ = buf;
      return true;
    }
    sameHintTries_ = again ? sameHintTries_ + 1 : 1;
    m.kind = again ? Move::Rub : Move::Drag;
    m.from = t.from, m.to = t.to;
    Start(engine, m, std::string(again ? "rub " : "drag ") + Where(t.from) + " -> " + Where(t.to));
    lastWasHandDrag_ = true, lastFrom_ = t.from, lastTo_ = t.to;
    return true;
  }

  // 2. Tap markers, and buttons that appeared during the scene (each once while there are
  //    others), then "T" marks, then the scene's breathing buttons.
  const eng::GameObject* marker = nullptr;
  const eng::GameObject* fresh = nullptr;
  const eng::GameObject* again = nullptr;
  const eng::GameObject* marked = nullptr;
  std::vector<const eng::GameObject*> breathing;
  const eng::TypeInfo* breathes = eng::Registry::Find("CustomButton");
  engine.scenes.ForEachObject([&](eng::GameObject* o) {
    if (o->IsDestroyed() || !o->ActiveInHierarchy()) return;
    if (!marker && IsTapMarker(o) && OnScreen(engine, o->Position())) marker = o;
    if (!marked && o->Name() == "T" && o->Parent() && haveHandTarget_ && OnScreen(engine, o->Position()))
      marked = o->Parent();
    if (!TakesTaps(o) || !Reachable(engine, o)) return;
    if (breathes && o->GetComponent(*breathes)) breathing.push_back(o);
    if (Contains(startButtons_, o)) return;
    if (!Contains(tapped_, o)) {
      if (!fresh) fresh = o;
    } else if (!again) {
      again = o;
    }
  });
  // Waiting for a hint is no move: a hand that comes back after a wait (an idle hint) to the
  // drag just made still means "more of that", so only another move clears it.
  auto tap = [&](const eng::GameObject* o, const char* why) {
    lastWasHandDrag_ = false;
    m.kind = Move::Tap;
    m.from = m.to = Centre(o);
    tapped_.emplace_back(const_cast<eng::GameObject*>(o));
    Start(engine, m, std::string("tap ") + why + " " + o->Path());
  };
  if (marker) {
    lastWasHandDrag_ = false;
    m.kind = Move::Tap;
    m.from = m.to = marker->Position();
    Start(engine, m, "tap marker " + marker->Path());
    return true;
  }
  if (fresh) return tap(fresh, "new"), true;
  if (marked) {
    lastWasHandDrag_ = false;
    m.kind = Move::Drag;
    m.from = marked->Position(), m.to = handTarget_;
    Start(engine, m, "drag marked " + marked->Path() + " -> " + Where(handTarget_));
    return true;
  }
  if (again) return tap(again, "again"), true;
  if (!breathing.empty()) {
    // The biggest ones are the invitation; among several of about that size the recipe
    // number picks one, counted from the left.
    float biggest = 0;
    for (auto* o : breathing) biggest = std::max(biggest, ScreenArea(o));
    std::vector<const eng::GameObject*> big;
    for (auto* o : breathing)
      if (ScreenArea(o) >= 0.8f * biggest) big.push_back(o);
    std::stable_sort(big.begin(), big.end(), [](auto* a, auto* b) { return Centre(a).x < Centre(b).x; });
    const size_t pick = static_cast<size_t>(std::max(1, settings_.recipe) - 1) % big.size();
    return tap(big[pick], "breathing"), true;
  }
  return false;
}

void Autoplay::Start(eng::Engine& engine, const Move& m, const std::string& what) {
  // Tapping the same thing over and over, with nothing else to do, goes nowhere.
  const bool sameTap = m.kind == Move::Tap && !moves_.empty() && moves_.back() == what;
  sameTaps_ = sameTap ? sameTaps_ + 1 : 1;
  if (sameTaps_ >= kMostTaps) {
    state_ = State::Stuck;
    char buf[240];
    std::snprintf(buf, sizeof buf, "autoplay: stuck in %s at t=%.2f s: %s, %d times in a row", scene_.c_str(),
                  engine.time, what.c_str(), sameTaps_);
    outcome_ = buf;
    return;
  }
  moves_.push_back(what);
  if (settings_.trace) {
    std::printf("autoplay at t=%.3f: %s\n", engine.time, what.c_str());
    std::fflush(stdout);
  }
  move_ = m;
  move_.frame = 0;
  moving_ = true;
  lastHint_ = engine.time;
  Continue(engine);
}

void Autoplay::PointerTo(eng::Engine& engine, eng::Vec2 screen) {
  if (!pointerOut) {
    lastPointer_ = screen;
    engine.input.MovePointer(screen);
    return;
  }
  // A finger resting where it is sends nothing (and the frame passes all the same). Nor does
  // one that moves less than a page can tell apart: the rub's strokes slow to a pixel or two
  // where they turn.
  if (outHeld_ && std::hypot(screen.x - lastPointer_.x, screen.y - lastPointer_.y) < 2 * kTouchGrain) return;
  Send(engine, Pointer::Move, screen);
}

void Autoplay::Press(eng::Engine& engine) {
  if (pointerOut)
    Send(engine, Pointer::Press, lastPointer_);
  else
    engine.input.PressPointer();
}

void Autoplay::Release(eng::Engine& engine) {
  if (pointerOut)
    Send(engine, Pointer::Release, lastPointer_);
  else
    engine.input.ReleasePointer();
}

void Autoplay::Send(eng::Engine& engine, Pointer what, eng::Vec2 at) {
  pointerOut(what, at);
  const bool wasDown = outHeld_;
  if (what != Pointer::Move) outHeld_ = what == Pointer::Press;
  // A move with the finger up only says where the next press lands: the game sees nothing.
  if (what != Pointer::Move || wasDown) echo_ = {true, what, at, lastPointer_, engine.time};
  lastPointer_ = at;
}

bool Autoplay::Echoed(const eng::Engine& engine) const {
  const eng::Input& in = engine.input;
  if (echo_.what == Pointer::Release) return !in.PointerHeld();
  // (A press and its release can come in one frame: the press still shows.)
  const eng::Vec2 p = in.PointerPressed() && !in.PointerHeld() ? in.PressPosition() : in.Pointer();
  // Near where it was sent; for a move also nearer there than the point before it (a rub's
  // strokes come closer together than the slack where they turn), or as near as the page can
  // place it.
  const float off = std::hypot(p.x - echo_.at.x, p.y - echo_.at.y);
  const float offBefore = std::hypot(p.x - echo_.from.x, p.y - echo_.from.y);
  return (in.PointerHeld() || in.PointerPressed()) && off <= kEchoSlack &&
         (echo_.what == Pointer::Press || off <= kTouchGrain || off < offBefore);
}

void Autoplay::Continue(eng::Engine& engine) {
  const int f = move_.frame++;
  auto finish = [&] {
    Release(engine);
    moving_ = false;
    settleUntil_ = engine.time + kSettle;
    lastHint_ = engine.time;
  };
  if (f == 0) {
    PointerTo(engine, Screen(move_.from));
    Press(engine);
    return;
  }
  if (move_.kind == Move::Tap) return finish();
  if (f <= kDragFrames) {
    const float t = static_cast<float>(f) / kDragFrames;
    PointerTo(engine, Screen(move_.from + (move_.to - move_.from) * t));
    return;
  }
  if (move_.kind == Move::Rub && f <= kDragFrames + kRubFrames) {
    const float phase = static_cast<float>(f - kDragFrames) * 6.2831853f / kRubPeriod;
    PointerTo(engine, Screen(move_.to + eng::Vec3{std::sin(phase) * kRubReach, 0, 0}));
    return;
  }
  const int end = kDragFrames + (move_.kind == Move::Rub ? kRubFrames : 0) + kHoldFrames;
  if (f < end) {
    PointerTo(engine, Screen(move_.to));
    return;
  }
  finish();
}

}  // namespace app
