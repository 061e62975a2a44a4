#pragma once
// Scene-wired events: listeners authored in the scene ({"target": "@id", "component":
// "Type", "method": "Name", "arg": ...}) plus listeners added at run time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Reflection.h"

namespace eng {

class Event {
 public:
  struct Listener {
    WeakRef target;
    const TypeInfo* type = nullptr;
    const MethodInfo* method = nullptr;
    Arg arg;
  };
  /// Names a run-time listener for removing it on its own.
  using ListenerId = unsigned long long;

  /// Runs the authored listeners in order, then the run-time ones. A listener whose target or
  /// owner is gone is skipped (and a run-time one dropped). Listeners added while it runs
  /// wait for the next Invoke; listeners removed while it runs do not run.
  void Invoke();
  /// Adds a run-time listener owned by `owner`: it runs only while the owner lives, and is
  /// dropped once the owner is destroyed.
  ListenerId AddListener(const Component* owner, std::function<void()> fn);
  ListenerId AddListener(GameObject* owner, std::function<void()> fn);
  /// Removes one run-time listener; false when it is not (or no longer) there.
  bool RemoveListener(ListenerId id);
  /// Removes every run-time listener that `owner` added.
  void RemoveListeners(const Component* owner);
  /// Removes every run-time listener (the authored ones stay, as in the scene).
  void RemoveAllListeners();
  /// Run-time listeners still attached (owners alive).
  int RuntimeListenerCount() const;
  /// How many listeners the scene authored.
  int GetPersistentEventCount() const { return static_cast<int>(authored_.size()); }
  void AddAuthored(Listener l) { authored_.push_back(std::move(l)); }
  const std::vector<Listener>& Authored() const { return authored_; }
  /// The loader fills in targets and object arguments once the whole scene exists.
  Listener& AuthoredAt(size_t i) { return authored_[i]; }

 private:
  struct Runtime {
    ListenerId id;
    Callback fn;
    bool removed = false;  // freed only once no Invoke runs, as it may be running right now
    bool Live() const { return !removed && fn; }
  };
  ListenerId Add(Callback fn);
  void Compact();

  std::vector<Listener> authored_;
  // Boxed, so a listener that adds listeners while it runs is not moved under its own feet.
  std::vector<std::unique_ptr<Runtime>> runtime_;
  ListenerId nextId_ = 1;
  int depth_ = 0;       // nested Invoke calls running now
  bool dirty_ = false;  // removed entries wait for the outermost Invoke to finish
};

template <>
struct FieldTraits<Event> {
  static void Load(Event& out, const Json& j, LoadContext& ctx);
};

}  // namespace eng
