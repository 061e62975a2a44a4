#include "app/InputScript.h"

#include <sstream>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace app {

namespace {
constexpr int kDragFrames = 8;

bool ParsePoint(const std::string& s, eng::Vec2& out) {
  const size_t comma = s.find(',');
  if (comma == std::string::npos) return false;
  char* end = nullptr;
  out.x = std::strtof(s.c_str(), &end);
  if (end != s.c_str() + comma) return false;
  const char* y = s.c_str() + comma + 1;
  out.y = std::strtof(y, &end);
  return end != y && *end == 0;
}

eng::Vec2 ScreenOf(eng::Vec3 world) {
  const eng::Vec3 s = eng::Camera::WorldToScreen(world);
  return {s.x, s.y};
}
}  // namespace

bool InputScript::Parse(const std::string& text, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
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
    char* end = nullptr;
    if (w.size() < 3 || w[0] != "at") return fail("expected 'at TIME ACTION ...'");
    a.at = std::strtod(w[1].c_str(), &end);
    if (*end || a.at < 0) return fail("bad time '" + w[1] + "'");
    if (w[2] == "tap" && w.size() == 4) {
      a.kind = ScriptAction::Tap, a.object = w[3];
    } else if (w[2] == "drag" && w.size() == 6 && w[4] == "to") {
      a.kind = ScriptAction::Drag, a.object = w[3];
      if (!ParsePoint(w[5], a.point)) a.target = w[5];
    } else if (w[2] == "key" && w.size() == 4) {
      a.kind = ScriptAction::Key;
      a.key = static_cast<int>(std::strtol(w[3].c_str(), &end, 10));
      if (*end) return fail("bad key code '" + w[3] + "'");
    } else {
      return fail("expected 'tap OBJ', 'drag OBJ to OBJ|X,Y' or 'key CODE'");
    }
    actions_.push_back(a);
  }
  return true;
}

void InputScript::BeforeFrame(eng::Engine& engine) {
  eng::Input& in = engine.input;
  if (step_ < 0) {
    if (next_ >= actions_.size() || engine.time + 1e-6 < actions_[next_].at) return;
    const ScriptAction& a = actions_[next_];
    if (a.kind == ScriptAction::Key) {
      in.PressKey(a.key);
      ++next_;
      return;
    }
    eng::GameObject* obj = engine.scenes.FindPath(a.object);
    if (!obj) {
      eng::Log::Write("input line " + std::to_string(a.line) + ": no object '" + a.object + "'");
      ++next_;
      return;
    }
    from_ = ScreenOf(obj->Position());
    if (a.kind == ScriptAction::Drag) {
      if (a.target.empty()) {
        to_ = ScreenOf({a.point.x, a.point.y, 0});
      } else if (eng::GameObject* t = engine.scenes.FindPath(a.target)) {
        to_ = ScreenOf(t->Position());
      } else {
        eng::Log::Write("input line " + std::to_string(a.line) + ": no object '" + a.target + "'");
        ++next_;
        return;
      }
    }
    in.MovePointer(from_);
    in.PressPointer();
    step_ = 1;
    return;
  }
  const ScriptAction& a = actions_[next_];
  const int moves = a.kind == ScriptAction::Drag ? kDragFrames : 0;
  if (step_ <= moves) {
    const float t = static_cast<float>(step_) / static_cast<float>(kDragFrames);
    in.MovePointer({from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t});
    ++step_;
    return;
  }
  in.ReleasePointer();
  step_ = -1;
  ++next_;
}

}  // namespace app
