#pragma once
// Scene-wired events: listeners authored in the scene ({"target": "@id", "component":
// "Type", "method": "Name", "arg": ...}) plus listeners added at run time.
#include <functional>
#include <string>
#include <vector>

#include "platform/Reflection.h"

namespace eng {

class Event {
 public:
  struct Listener {
    WeakRef target;
    const TypeInfo* type = nullptr;
    const MethodInfo* method = nullptr;
    Arg arg;
  };

  /// Runs the authored listeners in order, then the run-time ones. A listener whose object
  /// is gone is skipped.
  void Invoke() const;
  void AddListener(std::function<void()> fn) { runtime_.push_back(std::move(fn)); }
  void RemoveAllListeners() { runtime_.clear(); }
  /// How many listeners the scene authored.
  int GetPersistentEventCount() const { return static_cast<int>(authored_.size()); }
  void AddAuthored(Listener l) { authored_.push_back(std::move(l)); }
  const std::vector<Listener>& Authored() const { return authored_; }
  /// The loader fills in targets and object arguments once the whole scene exists.
  Listener& AuthoredAt(size_t i) { return authored_[i]; }

 private:
  std::vector<Listener> authored_;
  std::vector<std::function<void()>> runtime_;
};

template <>
struct FieldTraits<Event> {
  static void Load(Event& out, const Json& j, LoadContext& ctx);
};

}  // namespace eng
