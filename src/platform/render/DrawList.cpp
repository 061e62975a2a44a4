/*
 * Flattens the scene trees into a list of things to draw, the active scene first and the
 * persistent one after it. Build empties the list and walks each root depth first, so a parent's
 * items come before its children's. Walk carries the group alpha down and uses KindOf to sort out
 * which components draw. The items point into the live scene, so the list has to be built again
 * once objects change or go.
 */
#include "platform/render/DrawList.h"

#include "platform/core/Component.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "platform/scene/ui/Image.h"
#include "platform/scene/ui/Text.h"

namespace eng {

void DrawList::Build(const SceneManager& scenes) {
  items_.clear();
  for (const Scene* s : {scenes.Active(), scenes.Persistent()}) {
    if (!s) continue;
    for (auto& root : s->Roots()) Walk(root.get(), 1.0f);
  }
}

DrawList::Kind DrawList::KindOf(const Component& c) {
  // One cast per component class, the first time the class is met; afterwards a lookup by
  // the class's type record.
  const TypeInfo* type = &c.Type();
  if (auto it = kinds_.find(type); it != kinds_.end()) return it->second;
  Kind kind = Kind::kOther;
  if (dynamic_cast<const Image*>(&c))
    kind = Kind::kImage;
  else if (dynamic_cast<const Text*>(&c))
    kind = Kind::kText;
  else if (dynamic_cast<const ParticleEmitter*>(&c))
    kind = Kind::kParticles;
  else if (dynamic_cast<const GroupAlpha*>(&c))
    kind = Kind::kGroupAlpha;
  kinds_.emplace(type, kind);
  return kind;
}

// The alpha is passed by value, so a group affects its own subtree and not its siblings. This
// object's groups are all multiplied in before any item is made, so component order does not
// matter; 0.5 inside 0.5 gives 0.25.
void DrawList::Walk(const GameObject* obj, float groupAlpha) {
  if (!obj->ActiveSelf() || obj->IsDestroyed()) return;  // the whole subtree is hidden
  // Group alpha multiplies down the tree, the same product GroupAlpha::InheritedAlpha gives.
  bool draws = false;
  for (auto& c : obj->Components()) {
    const Kind kind = KindOf(*c);
    if (kind == Kind::kGroupAlpha)
      groupAlpha *= static_cast<const GroupAlpha*>(c.get())->alpha;
    else if (kind != Kind::kOther)
      draws = true;
  }
  if (groupAlpha <= 0) return;  // a faded-out group hides its subtree too
  if (draws) {
    bool placed = false;
    Vec3 position;
    Vec3 scale;
    float rotation = 0;
    for (auto& c : obj->Components()) {
      if (!c->enabled) continue;
      const Kind kind = KindOf(*c);
      DrawItem item;
      item.object = obj;
      if (kind == Kind::kImage || kind == Kind::kText) {
        // KindOf has already proved the class with a dynamic_cast, so the static casts here need
        // no check.
        const auto* g = static_cast<const Graphic*>(c.get());
        item.color = g->color;
        // The three alphas multiply: 0.8 x 0.5 x 0.5 gives 0.2. At zero the component is skipped.
        item.color.a = g->color.a * g->renderedAlpha * groupAlpha;
        if (item.color.a <= 0) continue;
        if (kind == Kind::kImage) {
          item.kind = DrawItem::kImage;
          item.image = static_cast<const Image*>(g);
        } else {
          const auto* txt = static_cast<const Text*>(g);
          if (txt->text.empty()) continue;
          item.kind = DrawItem::kText;
          item.text = txt;
        }
        // World placement is worked out once per object, and only after the skips above, so
        // invisible graphics do not cost it.
        if (!placed) {
          position = obj->Position(), scale = obj->LossyScale(), rotation = obj->Rotation().ZDegrees();
          placed = true;
        }
        const Vec2 local = g->LocalSize();
        item.size = {local.x * scale.x, local.y * scale.y};
        item.pivot = g->Pivot();
      } else if (kind == Kind::kParticles) {
        const auto* p = static_cast<const ParticleEmitter*>(c.get());
        if (p->Particles().empty()) continue;
        item.kind = DrawItem::kParticles;
        item.particles = p;
        item.color = {1, 1, 1, groupAlpha};  // each particle brings its own colour
      } else {
        continue;
      }
      item.position = position;
      item.rotation = rotation;
      items_.push_back(item);
    }
  }
  // Disabled components do not stop the walk: the children are visited all the same, in child
  // order.
  for (int i = 0; i < obj->ChildCount(); ++i) Walk(obj->Child(i), groupAlpha);
}

}  // namespace eng
