/*
 * Runs a list of listeners wired in scene data and then a list added by code, and parses the
 * former from JSON. Load checks an entry's type, method and argument first, stores it with an
 * empty target, and leaves a deferred step to fill the target in by index. Run-time entries are
 * only flagged when removed; the depth counter and dirty flag decide when Compact may free them,
 * which is once no Invoke of this event is on the stack.
 */
#include "platform/core/Event.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace eng {

void Event::Invoke() {
  // By index and without copying: a listener may add or remove listeners, or load a scene
  // (which happens at the end of the frame), while we run. The authored list never changes
  // after loading.
  ++depth_;
  for (size_t i = 0; i < authored_.size(); ++i) {
    const Listener& l = authored_[i];
    GameObject* obj = l.target.Get();
    // A destroyed object can stay in memory until the end of the frame, so a filled handle alone
    // does not mean the target may still be called.
    if (!obj || obj->IsDestroyed()) continue;
    Component* c = obj->GetComponent(*l.type);
    if (!c) continue;
    l.method->call(*c, l.arg);
  }
  // The count stays a valid bound even if listeners remove others, since removals only set flags
  // while depth_ is above zero.
  const size_t n = runtime_.size();  // those added meanwhile wait for the next Invoke
  for (size_t i = 0; i < n; ++i) {
    Runtime& r = *runtime_[i];
    if (r.removed) continue;
    if (!r.fn.Run()) dirty_ = true;  // its owner is gone
  }
  // If a listener invokes this same event again, depth_ goes 1, 2, 1 and the inner call frees
  // nothing; the outer one reaches 0 and sweeps.
  if (--depth_ == 0 && dirty_) Compact();
}

Event::ListenerId Event::Add(Callback fn) {
  // Ids only count up and are not reused, so an old id cannot remove a later listener.
  const ListenerId id = nextId_++;
  runtime_.push_back(std::make_unique<Runtime>(Runtime{id, std::move(fn), false}));
  return id;
}

Event::ListenerId Event::AddListener(const Component* owner, std::function<void()> fn) {
  return Add(Callback(owner, std::move(fn)));
}

Event::ListenerId Event::AddListener(GameObject* owner, std::function<void()> fn) {
  return Add(Callback(owner, std::move(fn)));
}

bool Event::RemoveListener(ListenerId id) {
  for (auto& r : runtime_)
    if (r->id == id && r->Live()) {
      r->removed = true;
      dirty_ = true;
      if (depth_ == 0) Compact();
      return true;
    }
  return false;
}

void Event::RemoveListeners(const Component* owner) {
  for (auto& r : runtime_)
    if (r->fn.OwnerComponent() == owner) r->removed = true, dirty_ = true;
  if (depth_ == 0) Compact();
}

void Event::RemoveAllListeners() {
  for (auto& r : runtime_) r->removed = true;
  dirty_ = true;
  if (depth_ == 0) Compact();
}

int Event::RuntimeListenerCount() const {
  int n = 0;
  for (const auto& r : runtime_) n += r->Live() ? 1 : 0;
  return n;
}

void Event::Compact() {
  // Also drops entries whose owner died without an Invoke noticing; the rest keep their order.
  std::erase_if(runtime_, [](const std::unique_ptr<Runtime>& r) { return !r->Live(); });
  dirty_ = false;
}

void FieldTraits<Event>::Load(Event& out, const Json& j, LoadContext& ctx) {
  if (!j.is_array()) return ctx.Error("expected a list of listeners");
  // Each entry renames ctx.fieldName, as in "onClick[2]", so errors point at it; the plain name is
  // put back at the end.
  const std::string field = ctx.fieldName;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& l = j[i];
    ctx.fieldName = field + "[" + std::to_string(i) + "]";
    if (!l.is_object() || !l.contains("target") || !l.contains("component") || !l.contains("method") ||
        !l["component"].is_string() || !l["method"].is_string()) {
      ctx.Error("a listener needs \"target\", \"component\" and \"method\"");
      continue;
    }
    for (auto& [key, _] : l.items())
      if (key != "target" && key != "component" && key != "method" && key != "arg")
        ctx.Error("unknown listener field '" + key + "'");
    const std::string typeName = l["component"].get<std::string>();
    const std::string methodName = l["method"].get<std::string>();
    const TypeInfo* type = Registry::Find(typeName);
    if (!type) {
      ctx.Error("unknown component type '" + typeName + "'");
      continue;
    }
    const MethodInfo* method = type->FindMethod(methodName);
    if (!method) {
      ctx.Error("class " + typeName + " has no method '" + methodName + "'");
      continue;
    }
    // A way out of the game (the store, a web page) opens only past the parents' gate.
    if (method->leavesGame && !ctx.pastTheGate) {
      ctx.Error(
          typeName + "." + methodName +
          " leads out of the game, so only an event past the parents' gate may call it (wire the button to the gate)");
      continue;
    }
    Event::Listener listener{{}, type, method, {}};
    const Json arg = l.value("arg", Json());
    bool argOk = true;
    bool objectArg = false;
    switch (method->arg) {
      case ArgKind::None:
        argOk = arg.is_null();
        break;
      case ArgKind::Int:
        // A float in the data is refused here even when whole, such as 2.0, while the Float case
        // takes 2 as well as 2.5.
        argOk = arg.is_number_integer();
        if (argOk) listener.arg = arg.get<int>();
        break;
      case ArgKind::Float:
        argOk = arg.is_number();
        if (argOk) listener.arg = arg.get<float>();
        break;
      case ArgKind::Bool:
        argOk = arg.is_boolean();
        if (argOk) listener.arg = arg.get<bool>();
        break;
      case ArgKind::Text:
        argOk = arg.is_string();
        if (argOk) listener.arg = arg.get<std::string>();
        break;
      case ArgKind::Object:
        argOk = arg.is_null() || arg.is_string();
        objectArg = true;
        break;
    }
    if (!argOk) {
      ctx.Error(typeName + "." + methodName + " takes " + ArgKindName(method->arg));
      continue;
    }
    if (objectArg) listener.arg = WeakRef();  // an empty object until it resolves (null stays empty)
    // The place in the list, not i: refused entries leave no gap, so if entry 0 of the data fails,
    // entry 1 lands at index 0 of an empty list. An index also survives the list growing, which a
    // pointer to the listener would not.
    const size_t index = out.Authored().size();
    out.AddAuthored(listener);
    // Targets (and object arguments) resolve once every object of the scene exists.
    Event* ev = &out;
    // The callback keeps the addresses of the event and ctx, so neither may move or go away before
    // the deferred references resolve.
    DeferObjectRef(l["target"], ctx, [ev, index, type, &ctx, typeName](GameObject* o) {
      ev->AuthoredAt(index).target = WeakRef(o);
      if (o && !o->GetComponent(*type)) ctx.Error("target '" + o->Path() + "' has no " + typeName);
    });
    if (objectArg && arg.is_string())
      DeferObjectRef(arg, ctx, [ev, index](GameObject* o) { ev->AuthoredAt(index).arg = WeakRef(o); });
  }
  ctx.fieldName = field;
}

}  // namespace eng
