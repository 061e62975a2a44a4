// Prefabs placed by scenes: ids local to each placement, references inside a prefab kept
// inside its placement, overrides at the place of use, prefabs placing prefabs, and every
// fault a clear error naming the file, the object path and what is wrong.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Check.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/ui/Button.h"
#include "platform/scene/ui/Image.h"
#include "platform/scene/ui/Toggle.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;
using Json = nlohmann::json;

namespace {

// A card with a toggle whose graphic is its own child, and a button that calls the scene's
// SwitchScene: one reference inside the prefab, one out to the scene.
const char* kCard = R"({"object": {"name": "Card", "id": "card", "position": [1, 2, 0], "components": [
    {"type": "Image", "sprite": "mask"},
    {"type": "Toggle", "graphic": "@tick"},
    {"type": "Button", "onClick": [{"target": "@flow", "component": "SwitchScene", "method": "LoadLevel", "arg": "Menu"}]}
  ], "children": [
    {"name": "Tick", "id": "tick", "active": false, "components": [{"type": "Image", "sprite": "mask"}]}
  ]}})";

// `objects` is spliced in after a comma, so it must hold at least one object; an empty text would
// leave a trailing comma, which is not valid JSON. The Flow object put in front is what the card's
// "@flow" leads to.
std::string Scene(const std::string& objects) {
  return R"({"objects": [{"name": "Flow", "id": "flow", "components": [{"type": "SwitchScene"}]}, )" + objects + "]}";
}

// The card is in the library before a test adds its scenes. ToggleOf and ButtonOf give null when
// the object lacks the component, so a test that is unsure asserts that first.
struct PrefabWorld : TestWorld {
  // EXPECT rather than ASSERT, because a fatal assertion returns from the function and gtest does
  // not allow that in a constructor.
  PrefabWorld() { EXPECT_TRUE(engine.scenes.Prefabs().AddText("Card", kCard)); }
  eng::Toggle* ToggleOf(const std::string& path) { return Get(path)->GetComponent<eng::Toggle>(); }
  eng::Button* ButtonOf(const std::string& path) { return Get(path)->GetComponent<eng::Button>(); }
};

// The errors of expanding `scene` with the card prefab (and any `more` prefabs) in the library.
std::vector<std::string> ExpandErrors(const std::string& scene,
                                      const std::vector<std::pair<std::string, std::string>>& more = {}) {
  // Works on a bare library and parsed JSON, with no engine and no scene built, so what comes back
  // is from the library and the expansion alone.
  eng::PrefabLibrary lib;
  lib.AddText("Card", kCard);
  for (auto& [name, text] : more) lib.AddText(name, text);
  Json j = Json::parse(scene);
  // Starting from the library's own errors means a prefab text refused by AddText shows up in the
  // result too. Callers that expect exactly one error therefore also prove that their extra
  // prefabs were accepted.
  std::vector<std::string> errors = lib.Errors();
  // The expanded JSON in `j` is dropped; only the errors matter here. "s.json" is the file name
  // the expected messages begin with.
  eng::ExpandPrefabs(j, lib, "s.json", errors);
  return errors;
}

}  // namespace

// Both placements bring an object whose local id is "tick". If ids were shared by the whole scene,
// the two would clash or both toggles would end at the same Tick; each must find the one under its
// own root.
TEST(Prefab, TwoPlacementsEachPointAtTheirOwnObjects) {
  PrefabWorld w;
  w.AddScene(
      "S",
      Scene(R"({"prefab": "Card", "id": "left", "name": "Left"}, {"prefab": "Card", "id": "right", "name": "Right"},
      {"name": "Watcher", "components": [{"type": "Toggle", "graphic": "@right/tick"}]})"));
  ASSERT_TRUE(w.Load("S"));
  EXPECT_EQ(w.ToggleOf("Left")->graphic.Get(), w.Get("Left/Tick"));
  EXPECT_EQ(w.ToggleOf("Right")->graphic.Get(), w.Get("Right/Tick"));
  EXPECT_EQ(w.ToggleOf("Watcher")->graphic.Get(), w.Get("Right/Tick"));  // the scene reaches in by "@id/local"
  // The reference that the prefab leaves open is the scene's.
  EXPECT_EQ(w.ButtonOf("Left")->onClick.Authored()[0].target.Get(), w.Get("Flow"));
}

// Neither placement gives an "id", yet both still carry the local ids "card" and "tick". Loading
// must keep them apart without help from the scene, and "@tick" must still resolve inside each
// copy.
TEST(Prefab, PlacementsWithoutIdsDoNotClash) {
  PrefabWorld w;
  w.AddScene("S", Scene(R"({"prefab": "Card", "name": "A"}, {"prefab": "Card", "name": "B"})"));
  ASSERT_TRUE(w.Load("S"));
  EXPECT_EQ(w.ToggleOf("A")->graphic.Get(), w.Get("A/Tick"));
  EXPECT_EQ(w.ToggleOf("B")->graphic.Get(), w.Get("B/Tick"));
}

TEST(Prefab, OverridesChangeTheRootTheObjectsAndFieldsDeepInALIst) {
  PrefabWorld w;
  w.AddScene("Other", R"({"objects": []})");
  // Overrides are keyed by the local id of an object in the prefab. Below that, "active" and
  // "name" are fields of the object itself, while "Button" picks a component whose values are
  // reached by a slash path: "onClick/0/arg" is the arg of the first onClick entry. The position
  // and active beside "prefab" apply to the placed root and replace the card's [1, 2, 0].
  w.AddScene("S", Scene(R"({"name": "Table", "children": [
      {"prefab": "Card", "id": "c", "position": [5, -1, 0], "active": false,
       "overrides": {"tick": {"active": true, "name": "Check"}, "card": {"Button": {"onClick/0/arg": "Other"}}}}]})"));
  ASSERT_TRUE(w.Load("S"));
  // The placement gives no name, so the root keeps the prefab's own name, Card.
  eng::GameObject* card = w.Find("Table/Card");
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->ActiveSelf());
  EXPECT_FLOAT_EQ(card->Position().x, 5);
  EXPECT_FLOAT_EQ(card->Position().y, -1);
  // The path uses the overridden name, Check instead of Tick. ActiveSelf is the object's own flag,
  // so it is true here although the parent card was switched off.
  EXPECT_TRUE(w.Find("Table/Card/Check")->ActiveSelf());
  const auto& click = card->GetComponent<eng::Button>()->onClick.Authored();
  // Must stop the test on failure, since click[0] is read next.
  ASSERT_EQ(click.size(), 1u);
  EXPECT_EQ(std::get<std::string>(click[0].arg), "Other");
}

TEST(Prefab, APlacementAddsComponentsOfItsOwnAfterThePrefabsAndOnlyThere) {
  PrefabWorld w;
  // "@b/tick" points at a placement that comes later in the list, so references can only be
  // resolved once the whole scene is expanded.
  w.AddScene("S", Scene(R"({"prefab": "Card", "id": "a", "name": "A", "overrides": {"tick": {"active": true,
       "addComponents": [{"type": "Button", "onClick": []}, {"type": "Toggle", "graphic": "@b/tick"}]}}},
      {"prefab": "Card", "id": "b", "name": "B"})"));
  ASSERT_TRUE(w.Load("S")) << testing::PrintToString(w.Log());
  eng::GameObject* tick = w.Get("A/Tick");
  EXPECT_TRUE(tick->ActiveSelf());  // the placement's other overrides still apply
  const auto& comps = tick->Components();
  ASSERT_EQ(comps.size(), 3u);  // the prefab's Image first, then the two added in their order
  EXPECT_NE(dynamic_cast<eng::Image*>(comps[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<eng::Button*>(comps[1].get()), nullptr);
  // Fatal, because the next check goes through the toggle that ToggleOf returns.
  ASSERT_NE(dynamic_cast<eng::Toggle*>(comps[2].get()), nullptr);
  // Like every override value, their references are the scene's: here another placement's object.
  EXPECT_EQ(w.ToggleOf("A/Tick")->graphic.Get(), w.Get("B/Tick"));
  EXPECT_EQ(w.Get("B/Tick")->GetComponent<eng::Button>(), nullptr);  // the other placement is as the prefab says
}

// Expansion has to run twice: MenuCard's root is itself a placement of Card, whose overrides
// change "Menu" to "Home" before the scene places the result.
TEST(Prefab, APrefabMayBeAPlacementOfAnotherWithItsOwnOverrides) {
  PrefabWorld w;
  ASSERT_TRUE(
      w.engine.scenes.Prefabs().AddText("MenuCard", R"({"object": {"prefab": "Card", "id": "inner", "name": "MenuCard",
                      "overrides": {"card": {"Button": {"onClick/0/arg": "Home"}}}}})"));
  // The id path has one step for each placement: "m" in the scene, "inner" in MenuCard, "tick" in
  // Card.
  w.AddScene("S", Scene(R"({"prefab": "MenuCard", "id": "m"},
      {"name": "Watcher", "components": [{"type": "Toggle", "graphic": "@m/inner/tick"}]})"));
  ASSERT_TRUE(w.Load("S")) << testing::PrintToString(w.Log());
  EXPECT_EQ(std::get<std::string>(w.ButtonOf("MenuCard")->onClick.Authored()[0].arg), "Home");
  // The object path is shorter than the id path. The inner placement becomes the root of MenuCard
  // instead of a child of it, so Tick sits directly below.
  EXPECT_EQ(w.ToggleOf("MenuCard")->graphic.Get(), w.Get("MenuCard/Tick"));
  EXPECT_EQ(w.ToggleOf("Watcher")->graphic.Get(), w.Get("MenuCard/Tick"));
}

TEST(Prefab, FaultsAreNamedWithFileAndPath) {
  // The root is a normal object and the loop closes only in its child, so the fault appears one
  // level down: Box, the placed Loop, then the Loop inside it, which gives the path Box/Loop/Loop.
  const std::string loop = R"({"object": {"name": "Loop", "children": [{"prefab": "Loop"}]}})";
  // AddText accepts this text although "components" is a number; the fault comes out only when an
  // override wants to append to it.
  const std::string bad = R"({"object": {"name": "Bad", "id": "bad", "components": 3}})";
  // `error` is matched as a part of the message. Some cases spell out the file and object path in
  // front, the others only what is wrong.
  const struct {
    const char* placement;
    const char* error;
  } cases[] = {
      {R"({"prefab": "Nope"})", "s.json: Nope: unknown prefab 'Nope'"},
      {R"({"prefab": 3})", "\"prefab\" must be a prefab name"},
      {R"({"prefab": "Card", "colour": 1})", "s.json: Card: unknown placement field 'colour' (prefab Card)"},
      {R"({"prefab": "Card", "id": 7})", "\"id\" must be a text"},
      {R"({"prefab": "Card", "overrides": {"nothing": {"active": true}}})",
       "prefab 'Card' has no object with id 'nothing' to override"},
      {R"({"prefab": "Card", "overrides": {"tick": {"Slider": {"value": 1}}}})",
       "'tick' of prefab Card has no component Slider to override"},
      {R"({"prefab": "Card", "overrides": {"card": {"Button": {"onClick/4/arg": "X"}}}})",
       "has nothing at 'onClick/4/arg' to override"},
      {R"({"prefab": "Card", "overrides": {"card": {"id": "x"}}})",
       "'id' of 'card' of prefab Card cannot be overridden"},
      {R"({"prefab": "Card", "overrides": {"card": {"Button": {"type": "Image"}}}})",
       "'type' of Button on 'card' of prefab Card cannot be overridden"},
      {R"({"prefab": "Card", "overrides": {"tick": {"addComponents": {"type": "Button"}}}})",
       "'addComponents' of 'tick' of prefab Card must be a list of components, each with its \"type\""},
      {R"({"prefab": "Card", "overrides": {"tick": {"addComponents": [{"sprite": "mask"}]}}})",
       "must be a list of components, each with its \"type\""},
      {R"({"prefab": "Bad", "overrides": {"bad": {"addComponents": [{"type": "Image"}]}}})",
       "'bad' of prefab Bad: \"components\" must be a list"},
      {R"({"prefab": "Card", "overrides": {"tick": {"components": []}}})",
       "'components' of 'tick' of prefab Card cannot be overridden"},
      {R"({"name": "Box", "children": [{"prefab": "Loop"}]})", "s.json: Box/Loop/Loop: prefab 'Loop' places itself"},
  };
  for (const auto& c : cases) {
    // Loop and Bad are in the library for each case, also where nothing places them. A prefab that
    // is not placed must add no error.
    const std::vector<std::string> errors = ExpandErrors(Scene(c.placement), {{"Loop", loop}, {"Bad", bad}});
    // One fault gives exactly one line, with no follow-up errors from the same placement. It is
    // fatal because errors[0] is read below.
    ASSERT_EQ(errors.size(), 1u) << c.placement << ": " << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
}

TEST(Prefab, PrefabsThatMultiplyStopAtTheObjectLimitAndTooDeepANestingIsRefused) {
  // Each level places the next ten times: five levels would make 111111 objects.
  std::vector<std::pair<std::string, std::string>> levels;
  // Makes L0 to L4, each with ten children placing the next level: 1 + 10 + 100 + 1000 + 10000 +
  // 100000 objects. That is only six prefabs deep, below the nesting limit of 8, so the object
  // limit is the one that stops it.
  for (int i = 0; i < 5; ++i) {
    std::string kids;
    for (int k = 0; k < 10; ++k)
      kids += std::string(k ? ", " : "") + R"({"prefab": "L)" + std::to_string(i + 1) + R"("})";
    levels.push_back({"L" + std::to_string(i), R"({"object": {"name": "N", "children": [)" + kids + "]}}"});
  }
  // The leaf ends the chain; without it L4 would fail on an unknown prefab instead.
  levels.push_back({"L5", R"({"object": {"name": "Leaf"}})"});
  std::vector<std::string> errors = ExpandErrors(Scene(R"({"prefab": "L0"})"), levels);
  // Only the first error is checked, so the number of lines after the limit is reached is left
  // open.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("the scene grows past 20000 objects with its prefabs expanded"), std::string::npos)
      << errors[0];

  std::vector<std::pair<std::string, std::string>> chain;
  // C0 to C12 are thirteen prefabs in a single line. One child each keeps the scene tiny, so here
  // only the depth limit can trip.
  for (int i = 0; i < 12; ++i)
    chain.push_back({"C" + std::to_string(i),
                     R"({"object": {"name": "C", "children": [{"prefab": "C)" + std::to_string(i + 1) + R"("}]}})"});
  chain.push_back({"C12", R"({"object": {"name": "End"}})"});
  errors = ExpandErrors(Scene(R"({"prefab": "C0"})"), chain);
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("prefabs nested more than 8 deep"), std::string::npos) << errors[0];
}

TEST(Prefab, ABrokenPrefabFileIsRefusedWithItsReason) {
  eng::PrefabLibrary lib;
  // A lacks its closing brace, B has the "objects" list of a scene in place of "object", and C has
  // a root without a name. The third argument is the file name that the messages show.
  EXPECT_FALSE(lib.AddText("A", R"({"object": {"name": "A"},)", "prefabs/A.json"));
  EXPECT_FALSE(lib.AddText("B", R"({"objects": []})", "prefabs/B.json"));
  EXPECT_FALSE(lib.AddText("C", R"({"object": {"id": "c"}})", "prefabs/C.json"));
  // Errors collect in the order of the calls, which the indexes below rely on.
  ASSERT_EQ(lib.Errors().size(), 3u);
  EXPECT_NE(lib.Errors()[0].find("prefabs/A.json: syntax error at line 1"), std::string::npos) << lib.Errors()[0];
  EXPECT_NE(lib.Errors()[1].find("prefabs/B.json: a prefab file is {\"object\": {...}}"), std::string::npos);
  EXPECT_NE(lib.Errors()[2].find("prefabs/C.json: the prefab's root object needs a \"name\""), std::string::npos);
  // A refused text leaves no entry behind, so a later placement of A would find nothing.
  EXPECT_EQ(lib.Find("A"), nullptr);
}

TEST(Prefab, AScenePlacingAMissingPrefabDoesNotLoad) {
  PrefabWorld w;
  w.AddScene("S", Scene(R"({"prefab": "Gone"})"));
  EXPECT_FALSE(w.Load("S"));
  // The file in the message is the scene's name with ".json", although this scene was added as
  // text.
  EXPECT_TRUE(w.Logged("S.json: Gone: unknown prefab 'Gone'"));
}

TEST(Check, NamesAButtonThatOpensASceneNotInTheIndex) {
  PrefabWorld w;
  // Menu and S lead to each other, so only the missing scenes are faults.
  w.AddScene("Menu", R"({"objects": [{"name": "Flow", "id": "flow", "components": [{"type": "SwitchScene"}]},
      {"name": "ToS", "components": [{"type": "Button", "onClick": [
        {"target": "@flow", "component": "SwitchScene", "method": "LoadLevel", "arg": "S"}]}]}]})");
  // Three ways to reach a button: written in the scene (Nowhere), changed by an override (Lost),
  // and left as the prefab has it. Fine keeps the card's "Menu", which exists, so it must add no
  // error.
  w.AddScene("S", Scene(R"({"name": "Card", "components": [{"type": "Button", "onClick": [
      {"target": "@flow", "component": "SwitchScene", "method": "LoadLevel", "arg": "Nowhere"}]}]},
      {"prefab": "Card", "id": "p", "name": "Placed", "overrides": {"card": {"Button": {"onClick/0/arg": "Lost"}}}},
      {"prefab": "Card", "name": "Fine"})"));
  const std::vector<std::string> errors = app::CheckAll(w.engine, "");
  // The errors follow the order of the objects in S, and a placed card is named by its placement,
  // Placed, not by its prefab.
  ASSERT_EQ(errors.size(), 2u) << testing::PrintToString(errors);
  EXPECT_EQ(errors[0], "S: Card: Button.onClick[0]: opens scene 'Nowhere', which is not in the scene index");
  EXPECT_EQ(errors[1], "S: Placed: Button.onClick[0]: opens scene 'Lost', which is not in the scene index");
}
