#include "platform/render/DrawList.h"

#include "platform/Component.h"
#include "platform/ParticleEmitter.h"
#include "platform/SceneManager.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace eng {

void DrawList::Build(const SceneManager& scenes) {
  items_.clear();
  for (const Scene* s : {scenes.Active(), scenes.Persistent()}) {
    if (!s) continue;
    for (auto& root : s->Roots()) Walk(root.get(), 1.0f);
  }
}

void DrawList::Walk(const GameObject* obj, float groupAlpha) {
  if (!obj->ActiveSelf() || obj->IsDestroyed()) return;  // the whole subtree is hidden
  // Group alpha multiplies down the tree, the same product GroupAlpha::InheritedAlpha gives.
  for (auto& c : obj->Components())
    if (auto* g = dynamic_cast<const GroupAlpha*>(c.get())) groupAlpha *= g->alpha;
  if (groupAlpha <= 0) return;  // a faded-out group hides its subtree too
  {
    bool placed = false;
    Vec3 position;
    Vec3 scale;
    float rotation = 0;
    for (auto& c : obj->Components()) {
      if (!c->enabled) continue;
      DrawItem item;
      item.object = obj;
      if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
        item.color = g->color;
        item.color.a = g->color.a * g->renderedAlpha * groupAlpha;
        if (item.color.a <= 0) continue;
        if (auto* img = dynamic_cast<const Image*>(g)) {
          item.kind = DrawItem::kImage;
          item.image = img;
        } else if (auto* txt = dynamic_cast<const Text*>(g)) {
          if (txt->text.empty()) continue;
          item.kind = DrawItem::kText;
          item.text = txt;
        } else {
          continue;
        }
        if (!placed) {
          position = obj->Position(), scale = obj->LossyScale(), rotation = obj->Rotation().ZDegrees();
          placed = true;
        }
        const Vec2 local = g->LocalSize();
        item.size = {local.x * scale.x, local.y * scale.y};
        item.pivot = g->Pivot();
      } else if (auto* p = dynamic_cast<const ParticleEmitter*>(c.get())) {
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
  for (int i = 0; i < obj->ChildCount(); ++i) Walk(obj->Child(i), groupAlpha);
}

}  // namespace eng
