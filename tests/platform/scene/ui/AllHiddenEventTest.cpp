// AllHiddenEvent raises its event once, when every watched object is hidden; ActiveSwitch
// lets that event show an object.
#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/scene/ui/AllHiddenEvent.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

// A and B sit under Tray so they can be hidden singly or through their parent, while C stands
// alone at the root. Next starts hidden, so seeing it active proves that the event made its
// SetActive call.
const char* kScene = R"({"objects": [
  {"name": "Tray", "children": [{"name": "A", "id": "a"}, {"name": "B", "id": "b"}]},
  {"name": "C", "id": "c"},
  {"name": "Next", "id": "next", "active": false, "components": [{"type": "ActiveSwitch"}]},
  {"name": "Glue", "components": [{"type": "AllHiddenEvent", "watch": ["@a", "@b", "@c"],
    "onAllHidden": [{"target": "@next", "component": "ActiveSwitch", "method": "SetActive", "arg": true}]}]}]})";

struct Glue : TestWorld {
  Glue() : TestWorld(false) {
    AddScene("S", kScene);
    EXPECT_TRUE(Load("S"));
    // A second listener beside the call wired in the scene; it counts raises, which Next alone
    // cannot show because it stays active after the first.
    Get("Glue")->GetComponent<eng::AllHiddenEvent>()->onAllHidden.AddListener(Get("Glue"), [this] { ++raised; });
    Frames(1);
  }
  int raised = 0;
};

}  // namespace

TEST(AllHiddenEvent, RaisesOnceWhenTheLastWatchedObjectIsHidden) {
  Glue w;
  w.Get("Tray/A")->SetActive(false);
  w.Get("C")->SetActive(false);
  // B is still shown, so two hidden objects out of three must not raise the event.
  w.Frames(2);
  EXPECT_EQ(w.raised, 0);
  EXPECT_FALSE(w.Get("Next")->ActiveSelf());
  w.Get("Tray/B")->SetActive(false);
  w.Frames(1);
  EXPECT_EQ(w.raised, 1);
  EXPECT_TRUE(w.Get("Next")->ActiveSelf());
  // Shown and hidden again: it has said its piece.
  w.Get("C")->SetActive(true);
  w.Frames(1);
  w.Get("C")->SetActive(false);
  w.Frames(2);
  EXPECT_EQ(w.raised, 1);
}

TEST(AllHiddenEvent, AnObjectHiddenWithItsParentOrDestroyedCountsAsHidden) {
  Glue w;
  w.Get("Tray")->SetActive(false);
  // A and B keep their own active flag and are hidden only through Tray; C is gone altogether, not
  // hidden.
  w.engine.scenes.Destroy(w.Get("C"));
  w.Frames(2);
  EXPECT_EQ(w.raised, 1);
}
