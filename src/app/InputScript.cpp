/*
 * Turns script text into a list of checked actions, then plays them one at a time as pointer and
 * key input. Load reads the file and hands it to Parse; the game calls BeforeFrame once per frame,
 * which starts the next due action or moves the running one on by a step. A pointer action spans
 * several frames: a press, any moves, then a release. Names are looked up only when their action
 * starts, so a script may name objects that do not exist yet when it is parsed.
 */
#include "app/InputScript.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <numbers>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TextFile.h"
#include "platform/scene/Camera.h"

namespace app {

namespace {
constexpr int kDragFrames = 8;
constexpr double kMaxCoordinate = 1e6;  // world units, as for numbers in scene data

// A plain decimal number: digits with an optional fraction ("12", "0.25"), and a leading '-'
// when `sign`. No exponents, hex, "inf" or "nan", so that every time reads as it looks.
bool ParseDecimal(const std::string& s, bool sign, double& out) {
  // Without `sign` a '-' is not skipped, so the digit test below refuses it.
  size_t i = sign && !s.empty() && s[0] == '-' ? 1 : 0;
  const size_t intStart = i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  if (i == intStart) return false;
  if (i < s.size() && s[i] == '.') {
    const size_t fracStart = ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    // A point needs digits on both sides: ".5" fails the test above and "5." fails here.
    if (i == fracStart) return false;
  }
  // Anything left over refuses the word; "1e5" stops at the 'e'.
  if (i != s.size()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Splits at the first comma, so "1,2,3" fails because "2,3" is no plain decimal. `out` is written
// only on success.
bool ParsePoint(const std::string& s, eng::Vec2& out) {
  const size_t comma = s.find(',');
  double x = 0, y = 0;
  if (comma == std::string::npos || !ParseDecimal(s.substr(0, comma), true, x) ||
      !ParseDecimal(s.substr(comma + 1), true, y))
    return false;
  if (std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate) return false;
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

eng::Vec2 ScreenOf(eng::Vec3 world) {
  const eng::Vec3 s = eng::Camera::WorldToScreen(world);
  return {s.x, s.y};
}
}  // namespace

bool InputScript::Load(const std::string& path, std::string& error) {
  std::string text;
  if (!eng::ReadTextFile(path, text, error)) return error = "input script " + error, false;
  if (Parse(text, error)) return true;
  error = path + ": " + error;
  return false;
}

bool InputScript::Parse(const std::string& text, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Cut before the line is split into words, so a comment may also follow an action, and no name
    // in a script can hold a '#'.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = "input line " + std::to_string(number) + ": " + why;
      return false;
    };
    ScriptAction a;
    a.line = number;
    // The size test comes first because the code below reads w[1] and w[2] unchecked.
    if (w.size() < 3 || w[0] != "at") return fail("expected 'at TIME ACTION ...'");
    if (!ParseDecimal(w[1], false, a.at) || a.at > kMaxTime)
      return fail("bad time '" + w[1] + "' (plain decimal seconds, 0 to " + std::to_string(static_cast<int>(kMaxTime)) +
                  ")");
    // Where the press goes: an object, or a world point (object names carry no comma).
    auto pressAt = [&](const std::string& word) {
      // The comma alone decides: a word with one must parse as a point and is never tried as a
      // name.
      if (word.find(',') == std::string::npos) return a.object = word, true;
      if (ParsePoint(word, a.atPoint)) return true;
      return fail("bad point '" + word + "' (plain decimal x,y, each within 1000000)");
    };
    // Each form is matched by its word count and its joining words together, so "tap A B" falls
    // through to the syntax error at the end.
    if (w[2] == "tap" && w.size() == 4) {
      a.kind = ScriptAction::Tap;
      if (!pressAt(w[3])) return false;
    } else if (w[2] == "drag" && w.size() == 6 && w[4] == "to") {
      a.kind = ScriptAction::Drag;
      if (!pressAt(w[3])) return false;
      // A target with a comma is a world point; object names carry none.
      if (w[5].find(',') == std::string::npos)
        a.target = w[5];
      else if (!ParsePoint(w[5], a.point))
        return fail("bad point '" + w[5] + "' (plain decimal x,y, each within 1000000)");
    } else if (w[2] == "rub" && w.size() == 8 && w[4] == "on" && w[6] == "for") {
      a.kind = ScriptAction::Rub;
      if (!pressAt(w[3])) return false;
      if (w[5].find(',') == std::string::npos)
        a.target = w[5];
      else if (!ParsePoint(w[5], a.point))
        return fail("bad point '" + w[5] + "' (plain decimal x,y, each within 1000000)");
      const std::string& n = w[7];
      const auto r = std::from_chars(n.data(), n.data() + n.size(), a.strokes);
      // from_chars would take a leading '-', so the first character must be a digit. Words split
      // by >> are never empty, which makes n[0] valid.
      if (!std::isdigit(static_cast<unsigned char>(n[0])) || r.ec != std::errc() || r.ptr != n.data() + n.size() ||
          a.strokes < 1 || a.strokes > kMaxStrokes)
        return fail("bad stroke count '" + n + "' (a whole number from 1 to " + std::to_string(kMaxStrokes) + ")");
    } else if (w[2] == "hold" && w.size() == 6 && w[4] == "for") {
      a.kind = ScriptAction::Hold;
      if (!pressAt(w[3])) return false;
      if (!ParseDecimal(w[5], false, a.seconds) || a.seconds > kMaxTime)
        return fail("bad hold time '" + w[5] + "' (plain decimal seconds, 0 to " +
                    std::to_string(static_cast<int>(kMaxTime)) + ")");
    } else if (w[2] == "key" && w.size() == 4) {
      a.kind = ScriptAction::Key;
      const std::string& k = w[3];
      // Read into a wide type and compared with INT_MAX before the cast, so 4294967323 is refused
      // instead of wrapping to 27.
      long long code = 0;
      const auto r = std::from_chars(k.data(), k.data() + k.size(), code);
      if (!std::isdigit(static_cast<unsigned char>(k[0])) || r.ec != std::errc() || r.ptr != k.data() + k.size() ||
          code > INT_MAX)
        return fail("bad key code '" + k + "' (a whole decimal number)");
      a.key = static_cast<int>(code);
    } else {
      return fail(
          "expected 'tap OBJ|X,Y', 'drag OBJ|X,Y to OBJ|X,Y', 'rub OBJ|X,Y on OBJ|X,Y for N', 'hold OBJ|X,Y for S' or "
          "'key CODE'");
    }
    actions_.push_back(a);
  }
  return true;
}

// Runs as a small state machine. While step_ is -1 it waits for actions_[next_] to fall due; from
// the press on, step_ counts frames and next_ stays on the running action until the release. At
// most one action starts per call, so two actions with the same time play one after the other.
void InputScript::BeforeFrame(eng::Engine& engine) {
  eng::Input& in = engine.input;
  if (step_ < 0) {
    // The small allowance keeps a game time that rounding left just short of `at` from costing
    // another frame.
    if (next_ >= actions_.size() || engine.time + 1e-6 < actions_[next_].at) return;
    const ScriptAction& a = actions_[next_];
    // A key needs no later frame, so step_ stays -1 and the next action can start on the next
    // call.
    if (a.kind == ScriptAction::Key) {
      in.PressKey(a.key);
      ++next_;
      return;
    }
    if (a.object.empty()) {
      from_ = ScreenOf({a.atPoint.x, a.atPoint.y, 0});
    } else if (eng::GameObject* obj = engine.scenes.FindPath(a.object)) {
      from_ = ScreenOf(obj->Position());
    } else {
      // A missing object is logged with its script line and the action is skipped; the rest of the
      // script still plays.
      eng::Log::Write("input line " + std::to_string(a.line) + ": no object '" + a.object + "'");
      ++next_;
      return;
    }
    // The target is resolved before the pointer goes down, so a missing one skips the action
    // without leaving a press behind. The place is taken once; a target that moves later is not
    // followed.
    if (a.kind == ScriptAction::Drag || a.kind == ScriptAction::Rub) {
      if (a.target.empty()) {
        toWorld_ = {a.point.x, a.point.y, 0};
        to_ = ScreenOf(toWorld_);
      } else if (eng::GameObject* t = engine.scenes.FindPath(a.target)) {
        toWorld_ = t->Position();
        to_ = ScreenOf(toWorld_);
      } else {
        eng::Log::Write("input line " + std::to_string(a.line) + ": no object '" + a.target + "'");
        ++next_;
        return;
      }
    }
    in.MovePointer(from_);
    in.PressPointer();
    step_ = 1;
    // Only Hold reads this; its wait counts from the actual press, not from the scripted time.
    holdUntil_ = engine.time + a.seconds;
    return;
  }
  const ScriptAction& a = actions_[next_];
  if (a.kind == ScriptAction::Hold && engine.time + 1e-6 < holdUntil_) return;  // the pointer stays down, still
  // Pointer moves between press and release: 0 for a tap or hold, 8 for a drag, and 8 + 4 * 12 =
  // 56 for a rub of 4 strokes.
  const int moves = a.kind == ScriptAction::Drag  ? kDragFrames
                    : a.kind == ScriptAction::Rub ? kDragFrames + a.strokes * kStrokeFrames
                                                  : 0;
  if (step_ <= moves && step_ <= kDragFrames) {
    // step_ runs from 1 to 8, so the first move covers an eighth of the way and the last lands
    // exactly on to_.
    const float t = static_cast<float>(step_) / static_cast<float>(kDragFrames);
    in.MovePointer({from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t});
    ++step_;
    return;
  }
  if (step_ <= moves) {
    // Once over the target: a sine sweep along x, one back-and-forth per stroke, every
    // frame a new place, so every frame is a drag event.
    const float phase = static_cast<float>(step_ - kDragFrames) / static_cast<float>(kStrokeFrames);
    // Steps count from the end of the glide: step 11 gives phase 3/12 and the full reach to the
    // right, step 17 the full reach to the left, step 20 the centre again.
    const float dx = kRubReach * std::sin(2 * std::numbers::pi_v<float> * phase);
    in.MovePointer(ScreenOf({toWorld_.x + dx, toWorld_.y, toWorld_.z}));
    ++step_;
    return;
  }
  // Reached once the moves are used up, or the hold time is over. A tap comes here on the call
  // after its press, so press and release fall in different frames.
  in.ReleasePointer();
  step_ = -1;
  ++next_;
}

}  // namespace app
