/*
 * Turns a small Table description into a complete scene and gives tests a world in which to play
 * it. BuildScene writes the JSON, MixingWorld loads it through the scene manager, and the helpers
 * then drag items onto the bowl and read back what is shown, played and logged. Two numberings run
 * through everything: an item's position in the table order and its id, which is its object name.
 * Lists about items follow positions, while lists about their effects in the bowl follow ids. Time
 * moves only when a helper or the test runs the world, so ToFirstOffer must come before the first
 * DropOffered.
 */
#pragma once
// A small filling table for the mixing step tests, built as scene JSON: items on a table
// (named by their ids, each with two "T" marks and an optional part that goes for good),
// a companion and a text per position, a content layer, drop animation, mixed layer and
// source image per id, the bowl, the mixing visual, the loader with its bar and part, the
// finished filling, the next button, the hint hand, the drag layer, the step, the audio
// manager (as kept from the first scene) and a settings manager.
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioFixture.h"
#include "audio/SettingsManager.h"
#include "cooking/MixingStep.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Camera.h"
#include "platform/scene/EventSystem.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "platform/scene/ui/Image.h"
#include "platform/services/Texts.h"

namespace mixing_fixture {

using Json = nlohmann::json;

struct Table {
  std::string type = "NewMixingManager";
  std::vector<int> ids = {0, 1, 2};   // item names, by table position
  std::vector<int> sets;              // SeparateArr
  std::map<int, int> mixVal;          // by id; others 0
  std::map<int, float> animTime;      // by id; others 0.5 s
  // The id sets hold item ids, not table positions; with ids {1, 0, 2}, fry = {1} marks the item
  // that stands first on the table.
  std::set<int> fry;                  // ids whose LoaderArr entry is 1
  std::set<int> mixInc, drain, part;  // ids with those optional entries
  bool texts = true, companions = true;
};

inline Json Comp(const char* type) { return Json{{"type", type}}; }
// Raycasting is off unless asked for, and BuildScene asks for it on the table items alone, so
// other pictures lying over an item are not set up as pointer targets.
inline Json Img(bool raycast = false) { return Json{{"type", "Image"}, {"raycastTarget", raycast}}; }

// An empty id leaves the key out, so nothing can refer to that object by "@"; this lets the two
// "T" marks of each item share a name without clashing ids.
inline Json Obj(const std::string& name, const std::string& id, std::vector<Json> comps = {}, bool active = true) {
  Json o = {{"name", name}, {"components", comps}, {"active", active}};
  if (!id.empty()) o["id"] = id;
  return o;
}

inline std::string Ref(const std::string& id) { return "@" + id; }

// Positions run to n and ids to m, the largest id plus one. With ids {0, 3}, TableItems gets 2
// entries but MixVal gets 4, and Layer1 and Layer2 exist although no item has those ids.
inline Json BuildScene(const Table& t) {
  int maxId = 0;
  for (int id : t.ids) maxId = std::max(maxId, id);
  const int m = maxId + 1, n = static_cast<int>(t.ids.size());
  // A null argument is left out of the listener altogether, which is how OnDrag and OnEndDrag are
  // bound without one.
  auto listener = [&](const char* method, const Json& arg) {
    Json l = {{"target", "@step"}, {"component", t.type}, {"method", method}};
    if (!arg.is_null()) l["arg"] = arg;
    return l;
  };

  Json table = Obj("Table", "table");
  table["position"] = {-4, -1, 0};
  for (int i = 0; i < n; ++i) {
    const std::string id = std::to_string(t.ids[i]);
    Json relay;
    if (t.type == "NewMixingManager")
      relay = {{"type", "DragEventRelay"},
               {"beginDrag", {listener("OnBeginDrag", Ref("item" + std::to_string(i)))}},
               {"drag", {listener("OnDrag", nullptr)}},
               {"endDrag", {listener("OnEndDrag", nullptr)}}};
    else
      relay = {{"type", t.type == "ChickenSamosa" ? "DragandDropChicken" : "DragandDropPanner"}};
    // The object is named by its id but referred to by its position: with ids {1, 0, 2}, the first
    // item is named "1" and has the reference "@item0".
    Json item = Obj(id, "item" + std::to_string(i), {Img(true), Comp("GroupAlpha"), relay});
    item["position"] = {1.5 * i, 0, 0};
    item["children"] = {Obj("T", "", {Img()}, false), Obj("T", "", {Img()}, false)};
    // The reference uses the item's id because InVisCurrItems is filled by id.
    if (t.part.count(t.ids[i])) item["children"].push_back(Obj("Piece", "part" + id, {Img()}));
    table["children"].push_back(item);
    if (t.companions) {
      Json mat = Obj("Mat" + std::to_string(i), "mat" + std::to_string(i), {Img()});
      mat["position"] = {1.5 * i, -0.8, 0};
      table["children"].push_back(mat);
    }
  }

  Json bowl = Obj("Bowl", "bowl", {Img()});
  bowl["position"] = {4, -1, 0};
  for (int id = 0; id < m; ++id) {
    bowl["children"].push_back(Obj("Layer" + std::to_string(id), "layer" + std::to_string(id), {Img()}));
    bowl["children"].push_back(Obj("Anim" + std::to_string(id), "anim" + std::to_string(id), {}, false));
    if (t.mixInc.count(id))
      bowl["children"].push_back(Obj("Mixed" + std::to_string(id), "mixed" + std::to_string(id), {Img()}, false));
    if (t.drain.count(id)) {
      Json src = Img();
      src["fillMethod"] = 2;
      bowl["children"].push_back(Obj("Source" + std::to_string(id), "source" + std::to_string(id), {src}));
    }
  }

  Json canvas = Obj("Canvas", "");
  // This copies the bowl and the table, so anything added to either after this line would not
  // reach the canvas. The loader likewise needs its Bar before it is copied below.
  canvas["children"] = {bowl, table};
  for (int i = 0; i < n && t.texts; ++i)
    canvas["children"].push_back(Obj("Text" + std::to_string(i), "text" + std::to_string(i), {Img()}, false));
  Json loader = Obj("Loader", "loader", {Img()}, false);
  loader["children"] = {Obj("Bar", "bar", {Img()})};
  for (const Json& o : {Obj("Mixpart", "mixpart", {Img()}, false), loader, Obj("LoaderPart", "lpart", {}, false),
                        Obj("Final", "final", {Img()}, false), Obj("Next", "next", {Img()}, false),
                        Obj("Hand", "hand", {Img()}), Obj("DragLayer", "layer")})
    canvas["children"].push_back(o);

  // Ids outside the set become null instead of being skipped, so index and id stay equal: with m =
  // 3 and mixInc = {2}, MixInc is [null, null, "@mixed2"].
  auto byId = [&](const std::string& prefix, const std::set<int>* only) {
    Json a = Json::array();
    for (int id = 0; id < m; ++id)
      a.push_back(!only || only->count(id) ? Json(Ref(prefix + std::to_string(id))) : Json());
    return a;
  };
  // An absent group still gives n nulls, not an empty array, so the step can index it by position.
  auto byPos = [&](const std::string& prefix, bool present) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i) a.push_back(present ? Json(Ref(prefix + std::to_string(i))) : Json());
    return a;
  };
  Json mixVal = Json::array(), animTime = Json::array(), loaderArr = Json::array();
  for (int id = 0; id < m; ++id) {
    mixVal.push_back(t.mixVal.count(id) ? t.mixVal.at(id) : 0);
    animTime.push_back(t.animTime.count(id) ? t.animTime.at(id) : 0.5f);
    loaderArr.push_back(t.fry.count(id) ? 1 : 0);
  }
  // Each "@" name must match an id given to an object above; rename both together.
  Json step = {{"type", t.type},
               {"HandAnim", "@hand"},
               {"ParentObj", "@layer"},
               {"BowlHit", "@bowl"},
               {"NextBtn", "@next"},
               {"Loader", "@loader"},
               {"LoaderBar", "@bar"},
               {"FinalOutPut", "@final"},
               {"Mixpart", "@mixpart"},
               {"LoaderPart", "@lpart"},
               {"TableItems", byPos("item", true)},
               {"MainContent", byId("layer", nullptr)},
               {"CurrAnim", byId("anim", nullptr)},
               {"InVisCurrItems", byId("part", &t.part)},
               {"MixInc", byId("mixed", &t.mixInc)},
               {"AnimContentInVis", byId("source", &t.drain)},
               {"OtherInVisObj", byPos("mat", t.companions)},
               {"TextArr", byPos("text", t.texts)},
               {"MixVal", mixVal},
               {"SeparateArr", t.sets},
               {"LoaderArr", loaderArr},
               {"AnimTime", animTime}};
  Json camera = Obj("Main Camera", "", {Comp("Camera")});
  camera["position"] = {0, 0, -10};
  return {{"objects",
           {camera, Json::parse(audio_fixture::ManagerObject()), canvas, Obj("Step", "step", {step}),
            Obj("Settings", "", {Comp("SettingsManager")})}}};
}

/// A world with the table loaded; the first frame has run (game time 0).
struct MixingWorld : audio_fixture::AudioWorld {
  // The completion listener is added after the first frame, so it counts only what OnComplete
  // raises from then on. Tests should check loaded before using the helpers, which look objects up
  // in the scene.
  explicit MixingWorld(const Table& t) {
    w.engine.scenes.AddSceneText("Filling", BuildScene(t).dump());
    loaded = w.Load("Filling");
    if (loaded) w.Frames(1);
    if (loaded) step()->OnComplete.AddListener(step(), [this] { ++completed; });
  }
  bool loaded = false;
  int completed = 0;

  // The cast is unchecked: it relies on the Step object having a single component, whose type
  // derives from MixingStep.
  MixingStep* step() { return static_cast<MixingStep*>(w.Get("Step")->Components().front().get()); }
  // Looks under Canvas/Table, so it finds an item only while it is a child of the table.
  eng::GameObject* item(int pos) { return w.Get("Canvas/Table/" + std::to_string(ItemName(pos))); }
  int ItemName(int pos) { return std::stoi(step()->TableItems[pos]->Name()); }
  eng::GameObject* bowl() { return w.Get("Canvas/Bowl"); }
  eng::GameObject* Get(const std::string& path) { return w.Get(path); }
  bool Shown(const std::string& path) { return w.Get(path)->ActiveSelf(); }
  // True only when the raycast at the object's own centre returns that very object, so another
  // target covering it there gives false.
  bool TakesPointer(eng::GameObject* o) {
    const eng::Vec3 s = eng::Camera::WorldToScreen(o->Position());
    return w.engine.events->Raycast({s.x, s.y}) == o;
  }
  bool MarksShown(eng::GameObject* o) {
    bool any = false;
    for (int i = 0; i < o->ChildCount(); ++i)
      if (o->Child(i)->Name() == "T") any |= o->Child(i)->ActiveSelf();
    return any;
  }
  // The object must carry an Image; the AnimN objects, LoaderPart and DragLayer are built without
  // one.
  float Alpha(const std::string& path) { return w.Get(path)->GetComponent<eng::Image>()->renderedAlpha; }
  /// Runs to the first offer, 1 s after the first frame.
  void ToFirstOffer() { w.RunUntil(1.0); }
  /// Drags the offered item onto the bowl with the pointer.
  void DropOffered() { w.DragOnto(item(step()->CurCount()), bowl()); }
  /// Drops every item in table order, waiting out each animation.
  void DropAll() {
    ToFirstOffer();
    const int n = static_cast<int>(step()->TableItems.size());
    // The guard stops a refused drop from looping forever: 3 items get at most 6 tries. Running
    // out raises no failure, so a test should check CurCount or completed afterwards.
    for (int guard = 0; step()->CurCount() < n && guard < 2 * n; ++guard) {
      DropOffered();
      // The default animation of 0.5 s fits in this step; an animTime above 1 s would outlast it.
      w.Step(1.0);
    }
  }
  int Plays(const char* player, const char* clip = nullptr) {
    int count = 0;
    for (auto& e : rec.Of(std::string("AudioManager/") + player))
      if (e.kind == testing_world::AudioEvent::Kind::Play && (!clip || e.clip == clip)) ++count;
    return count;
  }
  // Compares whole lines, so "0 / 3" is not counted inside a longer line.
  int LogCount(const std::string& line) {
    int count = 0;
    for (auto& l : w.Log()) count += l == line;
    return count;
  }
};

}  // namespace mixing_fixture
