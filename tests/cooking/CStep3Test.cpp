// The bowl drop step: the drop test (strictly under 3 units, x-y only), the item's way back
// to its place on hit and miss, the hint hand, and a small frying scene played by pointer.
#include <gtest/gtest.h>

#include "cooking/CStep3.h"
#include "platform/core/Assets.h"
#include "platform/core/Input.h"
#include "platform/core/SceneLoader.h"
#include "platform/scene/Camera.h"
#include "platform/scene/EventSystem.h"
#include "platform/scene/TweenEngine.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

// Builds the JSON for one samosa. Only the begin event passes the item, by its id ("@s0" for name
// "0"); the drag and end events carry no argument, so the step has to remember which item it
// holds.
std::string Item(const std::string& name, float x) {
  auto call = [&](const char* method, bool withItem) {
    return std::string(R"({"target": "@step", "component": "CStep3", "method": ")") + method + "\"" +
           (withItem ? ", \"arg\": \"@s" + name + "\"" : "") + "}";
  };
  return R"({"name": ")" + name + R"(", "id": "s)" + name + R"(", "position": [)" + std::to_string(x) +
         R"(, 0, 0], "components": [{"type": "Image"}, {"type": "GroupAlpha"}, {"type": "DragEventRelay",
           "beginDrag": [)" +
         call("OnBeginDrag", true) + R"(], "drag": [)" + call("OnDrag", false) + R"(], "endDrag": [)" +
         call("OnEndDrag", false) + "]}]}";
}

// A frying table: three samosas on a tray, the kadai, the hint hand, a hidden next button
// shown once the tray is empty, and the drag layer last.
std::string FryingScene() {
  // The tray's scale of 0.8 applies to its items' positions: local x -2, 0 and 2 become world x
  // -5.6, -4 and -2.4, all at y -2. From there the kadai at (4, -1) is out of reach, so an item
  // has to be dragged to count.
  return R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Canvas", "children": [
      {"name": "Kadai", "id": "bowl", "position": [4, -1, 0], "components": [{"type": "Image", "raycastTarget": false}]},
      {"name": "Tray", "id": "tray", "position": [-4, -2, 0], "scale": 0.8, "children": [)" +
         Item("0", -2) + "," + Item("1", 0) + "," + Item("2", 2) + R"(]},
      {"name": "Hand", "id": "hand", "components": [{"type": "Image", "raycastTarget": false},
        {"type": "HintHand", "from": "@s0", "to": "@bowl", "time": 1}]},
      {"name": "Next", "id": "next", "active": false, "components": [{"type": "Image"}, {"type": "ActiveSwitch"}]},
      {"name": "DragLayer", "id": "layer"}]},
    {"name": "Step", "id": "step", "components": [
      {"type": "CStep3", "HandAnim": "@hand", "ParentObj": "@layer", "BowlHit": "@bowl"},
      {"type": "AllHiddenEvent", "watch": ["@s0", "@s1", "@s2"],
       "onAllHidden": [{"target": "@next", "component": "ActiveSwitch", "method": "Show"}]}]}]})";
}

// Loads the frying table ready to play. The load is checked with EXPECT because gtest's ASSERT
// macros return from the function, which a constructor does not allow.
struct Frying : TestWorld {
  Frying() : TestWorld(false) {
    AddScene("Frying", FryingScene());
    EXPECT_TRUE(Load("Frying"));
    Frames(1);  // the hint hand starts before the first frame
  }
  CStep3* step() { return Get("Step")->GetComponent<CStep3>(); }
  // Looks the item up by its path in the tray, so it finds one only while it is parented there.
  // Tests that look at an item in mid-drag keep the pointer from before the drag.
  eng::GameObject* item(int i) { return Get("Canvas/Tray/" + std::to_string(i)); }
  eng::GameObject* bowl() { return Get("Canvas/Kadai"); }
  eng::GameObject* hand() { return Get("Canvas/Hand"); }
  // Asks the event system what a pointer at the object's own position would hit; another object in
  // front, or a group that no longer blocks the pointer, makes this false.
  bool TakesPointer(eng::GameObject* o) {
    const eng::Vec3 s = eng::Camera::WorldToScreen(o->Position());
    return engine.events->Raycast({s.x, s.y}) == o;
  }
};

// Moving an item between parents of different scale recomputes its position in floats, so the
// comparison allows a small error.
void ExpectNear(eng::Vec3 a, eng::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

struct DropCase {
  const char* name;
  eng::Vec3 offset;  // from the kadai, where the item is let go
  bool hit;
};

class CStep3Drop : public ::testing::TestWithParam<DropCase> {};

}  // namespace

// Calls the step's handlers directly and sets the position by hand, so the offset at release is
// exact and the limit of 3 itself can be tested. The diagonal of 2.2 and 2.2 is under 3 on each
// axis but about 3.11 long, so it misses; 2.1 and 2.1 is about 2.97 and hits.
TEST_P(CStep3Drop, HitsStrictlyUnderThreeUnitsInTheXYPlaneAndAlwaysGoesBack) {
  Frying w;
  eng::GameObject* item = w.item(1);
  const eng::Vec3 home = item->Position();
  w.step()->OnBeginDrag(item);
  item->SetPosition(w.bowl()->Position() + GetParam().offset);
  w.step()->OnEndDrag();

  // A hit hides the item and also switches off its group's input, while alpha stays 1, so the item
  // vanishes by being inactive and not by fading.
  EXPECT_EQ(w.step()->CurCount(), GetParam().hit ? 1 : 0);
  EXPECT_EQ(item->ActiveSelf(), !GetParam().hit);
  auto* group = item->GetComponent<eng::GroupAlpha>();
  EXPECT_EQ(group->interactable, !GetParam().hit);
  EXPECT_EQ(group->blocksPointer, !GetParam().hit);
  EXPECT_EQ(group->alpha, 1.0f);
  // Hit or miss: its old parent, its old place among the samosas, its old world position.
  EXPECT_EQ(item->Parent(), w.Get("Canvas/Tray"));
  // The middle item is used because putting it back at the end of the tray would give index 2
  // instead of 1.
  EXPECT_EQ(item->SiblingIndex(), 1);
  ExpectNear(item->Position(), home);
  // Leaving the 0.8 tray and coming back must not leave a changed local scale behind.
  ExpectNear(item->LocalScale(), {1, 1, 1});
}

INSTANTIATE_TEST_SUITE_P(Distances, CStep3Drop,
                         ::testing::Values(DropCase{"exactlyThreeInX", {3, 0, 0}, false},
                                           DropCase{"exactlyThreeInY", {0, -3, 0}, false},
                                           DropCase{"justInside", {2.999f, 0, 0}, true},
                                           DropCase{"farInZIgnored", {0, 2.9f, 90}, true},
                                           DropCase{"diagonalOutside", {2.2f, 2.2f, 0}, false},
                                           DropCase{"diagonalInside", {-2.1f, 2.1f, -5}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Item 2 has local x 2 but world x -2.4. Changing its parent has to keep the world position, or
// the item would jump as soon as it is picked up.
TEST(CStep3, BeginDragLiftsTheItemIntoTheDragLayerWhereItStands) {
  Frying w;
  eng::GameObject* item = w.item(2);
  const eng::Vec3 home = item->Position();
  w.step()->OnBeginDrag(item);
  EXPECT_EQ(item->Parent(), w.Get("Canvas/DragLayer"));
  ExpectNear(item->Position(), home);
  EXPECT_EQ(w.step()->Current(), item);
}

TEST(CStep3, TheHandIsStoppedAndHiddenFromTheFirstDragEventAndStaysHiddenAfterAMiss) {
  Frying w;
  auto& tweens = w.engine.System<eng::TweenEngine>();
  ASSERT_TRUE(w.hand()->ActiveSelf());
  // The one tween is the hint's own movement; it has to be gone after the first drag event, not
  // merely hidden along with the hand.
  ASSERT_EQ(tweens.CountOn(w.hand()), 1);
  w.step()->OnBeginDrag(w.item(0));
  EXPECT_TRUE(w.hand()->ActiveSelf());  // a begin alone leaves the hint running
  w.step()->OnDrag();
  EXPECT_FALSE(w.hand()->ActiveSelf());
  EXPECT_EQ(tweens.CountOn(w.hand()), 0);
  w.step()->OnEndDrag();
  // Two seconds is longer than the hint's time of 1, so a hint that restarted after the miss would
  // have had time to show.
  w.Step(2.0);
  EXPECT_FALSE(w.hand()->ActiveSelf());
}

TEST(CStep3, EveryItemDraggedOntoTheKadaiLeavesTheTrayAndTheNextButtonShows) {
  Frying w;
  // World positions are taken before any drag and in the same order as the drags below, so
  // homes[n++] belongs to the item just dropped.
  std::vector<eng::Vec3> homes;
  for (int i : {2, 0, 1}) homes.push_back(w.item(i)->Position());
  int n = 0;
  for (int i : {2, 0, 1}) {  // any order the pointer settings allow
    // Checked at the start of each pass, so the button is seen to stay hidden after the first and
    // second drops.
    EXPECT_FALSE(w.Get("Canvas/Next")->ActiveSelf());
    w.DragOnto(w.item(i), w.bowl());
    // Looking the item up again by its tray path also proves that it left the drag layer.
    eng::GameObject* item = w.item(i);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->ActiveSelf());
    EXPECT_FALSE(item->GetComponent<eng::GroupAlpha>()->interactable);
    EXPECT_EQ(item->SiblingIndex(), i);
    ExpectNear(item->Position(), homes[n++]);
    EXPECT_FALSE(w.hand()->ActiveSelf());
  }
  EXPECT_EQ(w.step()->CurCount(), 3);
  // Gives AllHiddenEvent a frame in which to see that all three items are hidden before the button
  // is checked.
  w.Frames(1);
  EXPECT_TRUE(w.Get("Canvas/Next")->ActiveSelf());
}

// Here the drag goes through the pointer, so the release is put at 3.02, a little past the limit,
// rather than right on it.
TEST(CStep3, AReleaseJustOutsideReachSnapsBackAndTheItemCanBeDraggedAgain) {
  Frying w;
  eng::GameObject* item = w.item(0);
  const eng::Vec3 home = item->Position();
  w.DragTo(item, w.bowl()->Position() + eng::Vec3{0, 3.02f, 0});
  EXPECT_EQ(w.step()->CurCount(), 0);
  EXPECT_TRUE(item->ActiveSelf());
  EXPECT_EQ(item->Parent(), w.Get("Canvas/Tray"));
  EXPECT_EQ(item->SiblingIndex(), 0);
  ExpectNear(item->Position(), home);
  // The item must take the pointer again after a miss; otherwise the second drag could not begin.
  EXPECT_TRUE(w.TakesPointer(item));
  w.DragOnto(item, w.bowl());
  EXPECT_EQ(w.step()->CurCount(), 1);
  EXPECT_FALSE(item->ActiveSelf());
}

// A stray drag event still hides the hint hand, but with no item held there is nothing to move or
// count. The position is compared exactly because nothing should have touched it.
TEST(CStep3, DragEventsWithNoBeginBeforeThemMoveNothing) {
  Frying w;
  const eng::Vec3 home = w.item(0)->Position();
  w.step()->OnDrag();
  w.step()->OnEndDrag();
  EXPECT_FALSE(w.hand()->ActiveSelf());
  EXPECT_EQ(w.step()->CurCount(), 0);
  EXPECT_EQ(w.item(0)->Position(), home);
}

// The first end lets go of the item, so the second has nothing to count. The item's own place is
// 9.6 units from the kadai in x, so measuring it again there would be a miss in this scene.
TEST(CStep3, TwoEndDragsAfterOneBeginCountTheDropOnce) {
  Frying w;
  eng::GameObject* item = w.item(0);
  w.step()->OnBeginDrag(item);
  item->SetPosition(w.bowl()->Position());
  w.step()->OnEndDrag();
  w.step()->OnEndDrag();
  EXPECT_EQ(w.step()->CurCount(), 1);
  EXPECT_EQ(item->Parent(), w.Get("Canvas/Tray"));
}

// Breaks the scene in two places and expects both errors from one build, so the check does not
// stop at the first. The item keeps its id "s2", so references to it still resolve and only the
// name is at fault.
TEST(CStep3, SceneCheckNamesAnItemWithoutADecimalNameAndAMissingBowl) {
  TestWorld w(false);
  std::string scene = FryingScene();
  const std::string bowl = R"(, "BowlHit": "@bowl")";
  // The erased text includes its leading comma, which keeps the JSON valid. If the scene text
  // changes and the search fails, erase throws std::out_of_range.
  scene.erase(scene.find(bowl), bowl.size());
  const std::string name = R"("name": "2", "id": "s2")";
  scene.replace(scene.find(name), name.size(), R"("name": "two", "id": "s2")");
  const eng::SceneBuild build = eng::BuildScene("Frying", scene, "Frying.json", w.engine.assets);
  std::string all;
  for (auto& e : build.errors) all += e + "\n";
  EXPECT_EQ(build.errors.size(), 2u) << all;
  EXPECT_NE(all.find("Frying.json: Step: CStep3: BowlHit (the bowl) is not set"), std::string::npos) << all;
  EXPECT_NE(all.find("item 'Canvas/Tray/two' is dragged into this step but its name is not a decimal id"),
            std::string::npos)
      << all;
}

TEST(CStep3, SceneCheckPassesTheFryingTable) {
  TestWorld w(false);
  const eng::SceneBuild build = eng::BuildScene("Frying", FryingScene(), "Frying.json", w.engine.assets);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(build.errors.empty()) << build.errors.front();
}

// With the bowl 2 units from the item's place, under the limit of 3, only forgetting the item
// after the first end keeps the count at 1.
TEST(CStep3, AnEndDragIsMatchedToItsBeginSoOneItemCountsOnce) {
  Frying w;
  eng::GameObject* item = w.item(1);
  const eng::Vec3 home = item->Position();
  // The item's own place is within reach of the bowl, so a second end measured where the
  // first one put it back would be a hit too.
  w.bowl()->SetPosition(home + eng::Vec3{2, 0, 0});
  w.step()->OnBeginDrag(item);
  item->SetPosition(w.bowl()->Position());
  w.step()->OnEndDrag();
  w.step()->OnEndDrag();  // a second end with no begin before it
  EXPECT_EQ(w.step()->CurCount(), 1);
  // A stray drag event after the end leaves the item where it was put back.
  w.engine.input.MovePointer({100, 100});
  // The pointer has moved away first, so an item still being followed would leave its place and
  // fail the checks below.
  w.step()->OnDrag();
  ExpectNear(item->Position(), home);
  EXPECT_EQ(item->Parent(), w.Get("Canvas/Tray"));
  // The next item still counts.
  eng::GameObject* next = w.item(0);
  // Ignoring the extra events must not block the step: a fresh begin and end count as usual.
  w.step()->OnBeginDrag(next);
  next->SetPosition(w.bowl()->Position());
  w.step()->OnEndDrag();
  EXPECT_EQ(w.step()->CurCount(), 2);
}

// Plays the double end through real bindings: one release calls OnEndDrag twice. The scene is
// edited before loading, so the test repeats the fixture's setup by hand.
TEST(CStep3, AnItemWhoseEndDragIsBoundTwiceIsCountedOnce) {
  TestWorld w(false);
  // Authored with the end binding twice over, as a copied entry would leave it.
  std::string scene = FryingScene();
  const std::string end = R"("endDrag": [{"target": "@step", "component": "CStep3", "method": "OnEndDrag"})";
  const size_t at = scene.find(end);
  ASSERT_NE(at, std::string::npos);
  // The search finds the first match, so only samosa "0" gets the second binding.
  scene.insert(at + end.size(), R"(, {"target": "@step", "component": "CStep3", "method": "OnEndDrag"})");
  // The kadai next to the tray: the first samosa's place, (-5.6, -2), is within its reach.
  const std::string kadai = R"("position": [4, -1, 0])";
  ASSERT_NE(scene.find(kadai), std::string::npos);
  // From (-5.6, -2) to (-4, -1) is about 1.89, so a second end measured at the item's place would
  // count again.
  scene.replace(scene.find(kadai), kadai.size(), R"("position": [-4, -1, 0])");
  w.AddScene("Frying", scene);
  ASSERT_TRUE(w.Load("Frying"));
  w.Frames(1);
  eng::GameObject* item = w.Get("Canvas/Tray/0");
  ASSERT_NE(item, nullptr);
  w.DragOnto(item, w.Get("Canvas/Kadai"));
  EXPECT_EQ(w.Get("Step")->GetComponent<CStep3>()->CurCount(), 1);
  EXPECT_FALSE(item->ActiveSelf());
}
