#pragma once
// Components: game and engine behaviour attached to scene objects. The engine calls the
// hooks below; game code never calls them itself.
#include <string>

#include "platform/core/Arg.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace eng {

struct TypeInfo;
struct PointerEvent;

class Component {
 public:
  virtual ~Component() = default;
  virtual const TypeInfo& Type() const = 0;

  GameObject* gameObject = nullptr;
  /// Disabled components get no frame or GUI hooks (pointer events still reach them).
  bool enabled = true;

  // ---- hooks, called by the engine ----
  /// At creation, once the whole scene (or the added component) is built.
  virtual void Awake() {}
  /// Before the first frame in which the component is enabled and its object active.
  virtual void Start() {}
  /// Each frame.
  virtual void Update() {}
  /// Each GUI pass.
  virtual void OnGUI() {}
  /// When the object is destroyed (scene replaced or Destroy).
  virtual void OnDestroy() {}
  // Pointer hooks: return true when the component handles that kind of event, so that the
  // event system can find the nearest handler up the hierarchy.
  virtual bool HandlesClick() const { return false; }
  virtual bool HandlesDrag() const { return false; }
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

  // ---- services ----
  /// Calls this component's registered method `method` after `delay` seconds of game time.
  /// An unregistered name is logged as an error naming the class and the method.
  void Invoke(const std::string& method, float delay);
  /// Cancels every pending timed self-call of this component.
  void CancelInvoke();
  /// Runs a waiting routine owned by this component; it ends with the component.
  void StartCoroutine(Routine routine);
  /// Calls a registered method by name with an optional argument; false (and a log line)
  /// when the class registered no such method or the argument does not fit.
  bool CallMethod(const std::string& method, const Arg& arg = {});

  // engine bookkeeping
  bool started = false;
  bool awoken = false;
  bool objectLive = true;   // its object is active in the hierarchy and not destroyed (kept by the object)
  bool registered = false;  // in the engine's frame passes
};

template <class T>
Ref<T>::Ref(T* c) : owner_(c ? c->gameObject : nullptr), ptr_(c) {}

}  // namespace eng
