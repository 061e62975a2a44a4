/*
 * Load turns a JSON list into listeners whose type and method are already checked against the
 * registry, and leaves their objects to deferred callbacks. Invoke later looks up the component on
 * each target and calls the method with the stored argument, then runs the run-time callbacks. A
 * bad entry is reported and loading goes on with the next one.
 */
#include "platform/Event.h"

#include "platform/Log.h"

namespace eng {

void Event::Invoke() const {
  // Copy: a listener may load a scene or add listeners while we run.
  const auto authored = authored_;
  for (const Listener& l : authored) {
    GameObject* obj = l.target.Get();
    if (!obj || obj->IsDestroyed()) continue;
    // Only the type is stored, so the component is looked up at each call, and a target that no
    // longer has one is passed over.
    Component* c = obj->GetComponent(*l.type);
    if (!c) continue;
    l.method->call(*c, l.arg);
  }
  const auto runtime = runtime_;
  for (auto& fn : runtime) fn();
}

void FieldTraits<Event>::Load(Event& out, const Json& j, LoadContext& ctx) {
  if (!j.is_array()) return ctx.Error("expected a list of listeners");
  const std::string field = ctx.fieldName;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& l = j[i];
    // Errors name the entry, as in "field[2]", because the context builds its message from this
    // name. The plain name is put back after the loop.
    ctx.fieldName = field + "[" + std::to_string(i) + "]";
    if (!l.is_object() || !l.contains("target") || !l.contains("component") || !l.contains("method") ||
        !l["component"].is_string() || !l["method"].is_string()) {
      ctx.Error("a listener needs \"target\", \"component\" and \"method\"");
      continue;
    }
    // An unknown key is reported, but the listener is still loaded.
    for (auto& [key, _] : l.items())
      if (key != "target" && key != "component" && key != "method" && key != "arg") ctx.Error("unknown listener field '" + key + "'");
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
    Event::Listener listener{{}, type, method, {}};
    // A missing "arg" becomes null, which suits a method without an argument or with an object,
    // and fails the check for the other kinds.
    const Json arg = l.value("arg", Json());
    bool argOk = true;
    bool objectArg = false;
    switch (method->arg) {
      case ArgKind::None: argOk = arg.is_null(); break;
      case ArgKind::Int: argOk = arg.is_number_integer(); if (argOk) listener.arg = arg.get<int>(); break;
      // Whole numbers pass here too, so 2 is stored as 2.0f, while an int method refuses 2.5.
      case ArgKind::Float: argOk = arg.is_number(); if (argOk) listener.arg = arg.get<float>(); break;
      case ArgKind::Bool: argOk = arg.is_boolean(); if (argOk) listener.arg = arg.get<bool>(); break;
      case ArgKind::Text: argOk = arg.is_string(); if (argOk) listener.arg = arg.get<std::string>(); break;
      case ArgKind::Object: argOk = arg.is_null() || arg.is_string(); objectArg = true; break;
    }
    if (!argOk) {
      ctx.Error(typeName + "." + methodName + " takes " + ArgKindName(method->arg));
      continue;
    }
    if (objectArg) listener.arg = WeakRef();  // an empty object until it resolves (null stays empty)
    // The callbacks keep an index, since adding listeners can move the vector's elements. It can
    // be lower than i, because rejected entries are not added.
    const size_t index = out.Authored().size();
    out.AddAuthored(listener);
    // Targets (and object arguments) resolve once every object of the scene exists.
    Event* ev = &out;
    // A null target runs this callback at once, so the listener has to be in the list already.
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
