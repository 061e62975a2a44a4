/*
 * Keeps the object tree: a parent owns its children through unique_ptr and a child points back
 * with a raw parent_. World transforms are not cached but worked out by recursing up the parents,
 * while the active state is cached in activeInHierarchy_, pushed down by RefreshActive and passed
 * on to the components' objectLive. Moving an object is a detach followed by an attach, and
 * AttachChild sets its scene and active state again. Names and tags are mirrored through the scene
 * manager, so an engine must be current whenever an object is made, renamed or destroyed.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace eng {

GameObject::GameObject(std::string name) : name_(std::move(name)), slot_(std::make_shared<GameObject*>(this)) {
  Engine::Current().scenes.IndexName(this, "", name_);
}

GameObject::~GameObject() {
  *slot_ = nullptr;
  // Children first, then our own components, so nothing outlives what it hangs under.
  children_.clear();
  Engine& engine = Engine::Current();
  // Unregistered while the components still exist, as the engine's frame lists hold raw pointers
  // to them.
  for (auto& c : components_) engine.UnregisterComponent(c.get());
  components_.clear();
  engine.scenes.Forget(this);
}

void GameObject::SetName(const std::string& name) {
  // The index is given the old name as well as the new one, so this comes before name_ is
  // overwritten.
  Engine::Current().scenes.IndexName(this, name_, name);
  name_ = name;
}

void GameObject::SetTag(const std::string& tag) {
  Engine::Current().scenes.IndexTag(this, tag_, tag);
  tag_ = tag;
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void GameObject::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  // Under an inactive parent only active_ changes: RefreshActive gets the same false as before and
  // stops.
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshComponentsLive() {
  const bool live = activeInHierarchy_ && !destroyRequested_;
  for (auto& c : components_) c->objectLive = live;
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && active_;
  // Descendants depend on this object only through this result, so when it is unchanged the whole
  // subtree is still right.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  RefreshComponentsLive();
  for (auto& c : children_) c->RefreshActive(now);
}

Vec3 GameObject::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void GameObject::SetPosition(Vec3 p) { localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p; }

Quat GameObject::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

// Undoes the parent's turn first, so that Rotation(), parent times local, gives q again.
void GameObject::SetRotation(Quat q) { localRotation_ = parent_ ? parent_->Rotation().Inverse() * q : q; }

Vec3 GameObject::LossyScale() const { return parent_ ? Vec3::Scale(parent_->LossyScale(), localScale_) : localScale_; }

Vec3 GameObject::TransformPoint(Vec3 local) const {
  return Position() + Rotation().Rotate(Vec3::Scale(LossyScale(), local));
}

// A zero scale has no inverse; giving 0 flattens that axis instead of producing infinity or NaN.
static float SafeInverse(float s) { return s == 0 ? 0 : 1 / s; }

// The steps of TransformPoint in reverse order: with position x = 10, scale 2 and no rotation,
// world x = 14 becomes 4 and then 2.
Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  const Vec3 s = LossyScale();
  const Vec3 r = Rotation().Inverse().Rotate(world - Position());
  return {r.x * SafeInverse(s.x), r.y * SafeInverse(s.y), r.z * SafeInverse(s.z)};
}

void GameObject::AttachChild(std::unique_ptr<GameObject> child, int index) {
  child->parent_ = this;
  child->SetSceneRecursive(scene_);
  if (index < 0 || index > ChildCount()) index = ChildCount();
  GameObject* raw = child.get();
  children_.insert(children_.begin() + index, std::move(child));
  raw->RefreshActive(activeInHierarchy_);
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    // Ownership leaves the list before the erase; erasing a filled pointer would delete this
    // object.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    RefreshActive(true);
    return self;
  }
  if (scene_) return scene_->TakeRoot(this);
  return nullptr;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void GameObject::MarkDestroyedRecursive() {
  destroyRequested_ = true;
  RefreshComponentsLive();
  for (auto& c : children_) c->MarkDestroyedRecursive();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // World values must be read while the old parent is still attached, since they are computed
  // through it.
  const Vec3 pos = Position();
  const Quat rot = Rotation();
  const Vec3 scale = LossyScale();
  Scene* scene = scene_;
  std::unique_ptr<GameObject> self = DetachFromParent();
  if (!self) return;  // not owned by anything yet
  if (parent)
    parent->AttachChild(std::move(self), -1);
  else if (scene)
    scene->AddRoot(std::move(self));
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    const Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 gives a local 3.
    localScale_ = {scale.x * SafeInverse(ps.x), scale.y * SafeInverse(ps.y), scale.z * SafeInverse(ps.z)};
  }
}

int GameObject::SiblingIndex() const {
  if (parent_) {
    for (int i = 0; i < parent_->ChildCount(); ++i)
      if (parent_->Child(i) == this) return i;
    return 0;
  }
  return scene_ ? scene_->RootIndex(this) : 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (parent_) {
    GameObject* p = parent_;
    std::unique_ptr<GameObject> self = DetachFromParent();
    // ChildCount() is read after the detach, so it excludes this object: with three children,
    // index 5 is clamped to 2, the last place.
    p->AttachChild(std::move(self), std::clamp(index, 0, p->ChildCount()));
  } else if (scene_) {
    Scene* s = scene_;
    std::unique_ptr<GameObject> self = s->TakeRoot(this);
    s->AddRoot(std::move(self), std::clamp(index, 0, s->RootCount()));
  }
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

GameObject* GameObject::FindPath(const std::string& path) const {
  const GameObject* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Takes the first child of that name and does not come back to try a twin: for "A/B", a B
    // under a second A is not found.
    cur = cur->FindChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(cur);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.make) return nullptr;
  std::unique_ptr<Component> c = type.make();
  c->gameObject = this;
  Component* raw = c.get();
  // RefreshComponentsLive runs only when the object's state changes, so a late component gets its
  // flag here. It also joins the list before Awake, so code there can already find it through
  // GetComponent.
  raw->objectLive = activeInHierarchy_ && !destroyRequested_;
  components_.push_back(std::move(c));
  // Built at run time (not by the loader): it starts living at once.
  if (scene_) Engine::Current().AwakeComponent(raw);
  return raw;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (&c->Type() == &type) return c.get();
  return nullptr;
}

}  // namespace eng
