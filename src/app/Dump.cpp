/*
 * Gathers the live objects of the loaded scenes into one JSON document and returns it as text. It
 * all happens in a single call between frames' changes, so the active scene's name, the game time
 * and the objects belong to one moment.
 */
#include "app/Dump.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "platform/scene/ui/Image.h"

namespace app {

std::string DumpScenes(eng::Engine& engine) {
  using Json = nlohmann::json;
  Json objects = Json::array();
  engine.scenes.ForEachObject([&](eng::GameObject* o) {
    if (o->IsDestroyed()) return;
    const eng::Vec3 p = o->Position(), s = o->LocalScale();
    Json j = {{"path", o->Path()},
              {"name", o->Name()},
              {"tag", o->Tag()},
              {"active", o->ActiveSelf()},
              {"activeInHierarchy", o->ActiveInHierarchy()},
              {"position", {p.x, p.y, p.z}},
              {"scale", {s.x, s.y, s.z}},
              {"scene", o->GetScene() ? o->GetScene()->Name() : ""}};
    // Group and image keys are written only for objects with that component, so a reader must
    // allow for their absence.
    if (auto* g = o->GetComponent<eng::GroupAlpha>()) {
      j["alpha"] = g->alpha;
      j["interactable"] = g->interactable;
      j["blocksPointer"] = g->blocksPointer;
    }
    if (auto* img = o->GetComponent<eng::Image>()) {
      // An image without a sprite still gets the key, with an empty name.
      j["sprite"] = img->sprite ? img->sprite->name : "";
      j["color"] = {img->color.r, img->color.g, img->color.b, img->color.a};
      j["fillAmount"] = img->fillAmount;
      j["renderedAlpha"] = img->renderedAlpha;
    }
    objects.push_back(std::move(j));
  });
  Json out = {{"scene", engine.scenes.ActiveName()}, {"time", engine.time}, {"objects", objects}};
  return out.dump(1);
}

}  // namespace app
