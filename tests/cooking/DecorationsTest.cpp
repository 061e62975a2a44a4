// The decoration step on a small plate: item numbering per category, the drop test, the
// done button, the reward locks with their lock buttons, popup and unlock keys, played
// against the recording ad network.
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AdsFixture.h"
#include "ads/VideoAdHandler.h"
#include "cooking/Decorations.h"
#include "platform/core/Assets.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ui/Button.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "platform/scene/ui/Image.h"
#include "platform/scene/ui/UIRect.h"
#include "platform/services/Prefs.h"

using ads_fixture::AdKind;
using ads_fixture::AdWorld;

namespace {

// Sprites enough for three categories of up to five items.
const char* const kSprites[] = {"potato", "bowl", "plate",  "jar",     "spoon", "knife", "pan",  "pot",
                                "tray",   "star", "flower", "sparkle", "panel", "mask",  "card", "hand"};

// Builds a JSON array of `n` sprite names starting at kSprites[from] and wrapping after 16.
// SpriteList(12, 5) runs from kSprites[5] to kSprites[15] and ends on kSprites[0]. The scene uses
// offset 0 for the slots and 5 for the plate, so item k has a different picture in each place and
// a mix-up of the two arrays shows.
std::string SpriteList(int n, int from) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? ", \"" : "\"") + std::string(kSprites[(from + i) % 16]) + "\"";
  return "[" + s + "]";
}

// One slot as scene JSON: slot 0 stands at x = 4 and each next one 1.5 further right, so slot 3 is
// at 8.5. Only beginDrag passes the slot as its argument; drag and endDrag carry none, so the step
// has to remember which slot is held.
std::string Slot(int i) {
  const std::string id = "@s" + std::to_string(i);
  return R"({"name": ")" + std::to_string(i) + R"(", "id": "s)" + std::to_string(i) + R"(", "position": [)" +
         std::to_string(4 + 1.5 * i) + R"(, 3, 0], "components": [{"type": "Image", "sprite": "bowl"},
     {"type": "GroupAlpha"}, {"type": "DragEventRelay",
      "beginDrag": [{"target": "@step", "component": "Decorations", "method": "OnBeginDrag", "arg": ")" +
         id + R"("}],
      "drag": [{"target": "@step", "component": "Decorations", "method": "OnDrag"}],
      "endDrag": [{"target": "@step", "component": "Decorations", "method": "OnEndDrag"}]}]})";
}

// The knobs of the small test scene. The defaults give 4 x 3 = 12 items, numbered 0 to 11, with
// the last item of categories 0 and 1 locked and nothing locked in category 2.
struct Plate {
  int count = 4;        // Panel2Count
  // Kept apart from `count`, because items are numbered by Panel2Count and not by how many slots
  // the panel has.
  int slots = 4;        // slots on the second panel
  int categories = 3;   // plate items and CheckArr entries
  bool rewards = true;  // isRewardAvailable
  // Pasted into the scene as raw JSON, so it must stay a valid array of item numbers.
  std::string locks = "[3, 7]";
  // Becomes part of the preference key: item 3 is stored as REWARDDec3.
  std::string level = "Dec";
  bool ads = true;  // the mediation handler and the facade are in the scene
};

// A plate at the origin, the second panel of slots above right, a lock button per slot
// waiting under Locks, the popup, the done button and the drag layer. The lock buttons'
// own scene click listener shows a marker, to tell authored listeners from added ones.
std::string PlateScene(const Plate& p) {
  // Each loop builds the objects and the matching list of "@id" references side by side, so entry
  // i of the step's arrays is slot, lock or plate item i.
  std::string slots, locks, slotRefs, lockRefs, mains, mainRefs, check;
  for (int i = 0; i < p.slots; ++i) {
    slots += (i ? "," : "") + Slot(i);
    slotRefs += (i ? ", \"@s" : "\"@s") + std::to_string(i) + "\"";
    locks += std::string(i ? "," : "") + R"({"name": "Lock)" + std::to_string(i) + R"(", "id": "l)" +
             std::to_string(i) + R"(", "active": false, "components": [{"type": "Image", "sprite": "star"},
       {"type": "Button", "onClick": [{"target": "@marker", "component": "ActiveSwitch", "method": "Show"}]}]})";
    lockRefs += (i ? ", \"@l" : "\"@l") + std::to_string(i) + "\"";
  }
  for (int c = 0; c < p.categories; ++c) {
    // The plate items On0, On1 and On2 stand at x = -1, 0 and 1 and start hidden; a drop in
    // category c shows item c.
    mains += std::string(c ? "," : "") + R"({"name": "On)" + std::to_string(c) + R"(", "id": "m)" + std::to_string(c) +
             R"(", "active": false, "position": [)" + std::to_string(c - 1) +
             R"(, 0.5, 0], "components": [{"type": "Image", "sprite": "bowl"}]})";
    mainRefs += (c ? ", \"@m" : "\"@m") + std::to_string(c) + "\"";
    check += c ? ", 0" : "0";
  }
  // Both sprite arrays need an entry for every item of every category, even when the panel has
  // fewer slots than a category has items.
  const int items = p.count * p.categories;
  // The fragment ends in a comma because it is spliced between the camera and the canvas in the
  // object list.
  const std::string ads = p.ads ? R"(
    {"name": "AdMediation", "components": [{"type": "Zuvo_MediationHandler", "ShowTestSuite": false}]},
    {"name": "VideoAdHandler", "components": [{"type": "VideoAdHandler"}]},)"
                                : "";
  return R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},)" +
         ads + R"(
    {"name": "Canvas", "children": [
      {"name": "Plate", "id": "plate", "components": [{"type": "Image", "sprite": "plate", "raycastTarget": false}],
       "children": [)" +
         mains + R"(]},
      {"name": "Panel2", "id": "panel2", "active": false, "children": [)" +
         slots + R"(]},
      {"name": "Locks", "id": "locks", "children": [)" +
         locks + R"(]},
      {"name": "Popup", "id": "popup", "active": false, "components": [{"type": "Image", "sprite": "panel"}]},
      {"name": "Marker", "id": "marker", "active": false, "components": [{"type": "ActiveSwitch"}]},
      {"name": "Done", "id": "done", "active": false, "position": [7, -4, 0], "components": [{"type": "Image", "sprite": "star"}]},
      {"name": "Burst", "id": "burst", "position": [0, -4, 0], "components": [{"type": "ParticleEmitter", "maxParticles": 100}]},
      {"name": "DragLayer", "id": "layer"}]},
    {"name": "Step", "id": "step", "components": [{"type": "Decorations", "Panel2": "@panel2", "MainHit": "@plate",
      "ParentObj": "@layer", "DoneBtn": "@done", "DropPart": "@burst", "Panel2Count": )" +
         std::to_string(p.count) + R"(, "Panel2Content": [)" + slotRefs + R"(], "MainContent": [)" + mainRefs +
         R"(], "Panel2Spr": )" + SpriteList(items, 0) + R"(, "MainSpr": )" + SpriteList(items, 5) +
         R"(, "CheckArr": [)" + check + R"(], "isRewardAvailable": )" + (p.rewards ? "true" : "false") +
         R"(, "RewardButtons": [)" + lockRefs + R"(], "AdPopups": ["@popup"], "RewardButtonParent": "@locks",
      "RewardLockID": )" +
         p.locks + R"(, "LevelName": ")" + p.level + R"("}]}]})";
}

// Loads the plate scene into the recording ad world. The preference file is opened before the
// scene loads, and one frame runs so that the step has already wired the lock buttons when a test
// begins.
struct PlateWorld : AdWorld {
  explicit PlateWorld(const Plate& p = {}, const std::string& prefsFile = "") {
    if (!prefsFile.empty()) world.engine.prefs.Open(prefsFile);
    world.AddScene("Plate", PlateScene(p));
    EXPECT_TRUE(world.Load("Plate")) << ::testing::PrintToString(world.Log());
    world.Frames(1);
  }
  Decorations* step() { return world.Get("Step")->GetComponent<Decorations>(); }
  // Goes through the step's own array rather than a path, since the step renames slots after their
  // items: slot 0 is called "4" once category 1 is shown.
  eng::GameObject* slot(int i) { return step()->Panel2Content[i].Get(); }
  // Also by index: a lock changes both its name and its parent while it is in use, so a fixed path
  // would stop finding it.
  eng::GameObject* lock(int i) { return step()->RewardButtons[i].Get(); }
  eng::GameObject* popup() { return world.Get("Canvas/Popup"); }
  eng::GameObject* done() { return world.Get("Canvas/Done"); }
  eng::Prefs& prefs() { return world.engine.prefs; }
  // Chooses a category and waits until its locks are settled. Tests that look at the moment in
  // between call Panel1BtnClick themselves.
  void Choose(int n) {
    step()->Panel1BtnClick(n);
    world.Step(0.1);  // the locks follow 0.05 s later
  }
  // Drags slot i and lets it go at `offset` from the plate.
  void DropAt(int i, eng::Vec3 offset = {}) {
    // Calls the drag handlers directly, without a pointer. The slot is moved after OnBeginDrag
    // because OnEndDrag judges the place where the slot stands at that moment.
    step()->OnBeginDrag(slot(i));
    slot(i)->SetPosition(world.Get("Canvas/Plate")->Position() + offset);
    step()->OnEndDrag();
  }
  // A locked slot stops blocking the pointer, which is what keeps a drag from starting on it; the
  // lookup takes inherited group settings into account.
  bool Draggable(int i) { return eng::GroupAlpha::InheritedBlocksPointer(slot(i)); }
  // A video is loaded and ready in the next frame.
  void VideoReady() {
    // A fatal gtest assertion returns only from the function it stands in, so a failure here ends
    // this helper while the calling test runs on.
    ASSERT_TRUE(ads.Fill(AdKind::RewardedVideo));
    world.Frames(1);
    ASSERT_TRUE(VideoAdHandler::Instance->IsRewardedVideoAvailable());
  }
};

// Looks in the current engine's assets, so it needs a living world; the tests call it while their
// PlateWorld is in scope.
const eng::Sprite* Sprite(const char* name) { return eng::Engine::Current().assets.FindSprite(name); }

struct NumberingCase {
  const char* name;
  int count, slots, category;
};

// Adds nothing to the gtest base; it exists so that the numbering cases have a suite name of their
// own. The other parameterised suites below do the same.
class DecorationsNumbering : public ::testing::TestWithParam<NumberingCase> {};

}  // namespace

// Slot i of category c shows item c * Panel2Count + i, in its name as well as in its picture. The
// check follows the click without a step in time, so the change has to be immediate.
TEST_P(DecorationsNumbering, SlotsShowTheCategorysItemsNumberedByPanel2Count) {
  const NumberingCase& c = GetParam();
  Plate p;
  // Rewards are switched off so that no lock takes part in what is only a test of numbering.
  p.count = c.count, p.slots = c.slots, p.rewards = false;
  PlateWorld w(p);
  w.step()->Panel1BtnClick(c.category);
  EXPECT_TRUE(w.world.Get("Canvas/Panel2")->ActiveSelf());
  EXPECT_EQ(w.step()->ShownCategory(), c.category);
  for (int i = 0; i < c.slots; ++i) {
    // With 5 items per category and 4 slots, category 2 starts at 10 and shows 10 to 13; counting
    // by slots would wrongly start at 8.
    const int k = c.category * c.count + i;
    EXPECT_EQ(w.slot(i)->Name(), std::to_string(k)) << "slot " << i;
    EXPECT_EQ(w.slot(i)->GetComponent<eng::Image>()->sprite, Sprite(kSprites[k % 16])) << "slot " << i;
  }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Categories, DecorationsNumbering,
                         ::testing::Values(NumberingCase{"fourSlotsCategoryTwo", 4, 4, 2},
                                           NumberingCase{"fiveItemsFourSlots", 5, 4, 2},
                                           NumberingCase{"firstCategory", 4, 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Decorations, NativeSizeFollowsTheSpriteOnlyWhenAsked) {
  for (bool native : {false, true}) {
    PlateWorld w;
    w.step()->IsSetNative = native;
    // The slots are authored without a UIRect; this one gets a size no sprite is expected to
    // dictate, so that a resize can be told from a kept size.
    w.slot(0)->AddComponent<eng::UIRect>()->size = {10, 10};
    w.step()->Panel1BtnClick(1);
    const eng::Vec2 size = w.slot(0)->GetComponent<eng::UIRect>()->size;
    // Slot 0 of category 1 shows item 1 * 4 + 0 = 4, hence the fifth sprite.
    const eng::Sprite* s = Sprite(kSprites[4]);
    if (native) {
      EXPECT_FLOAT_EQ(size.x, s->WorldSize().x * 100) << "native";
    } else {
      EXPECT_FLOAT_EQ(size.x, 10) << "authored size kept";
    }
  }
}

// The plate has categories 0 to 2. The refusal must come before anything changes: the panel stays
// hidden and slot 0 keeps its authored name.
TEST(Decorations, ACategoryThatDoesNotExistIsRefusedWithALine) {
  PlateWorld w;
  w.step()->Panel1BtnClick(5);
  EXPECT_TRUE(w.world.Logged("Decorations: there is no category 5"));
  EXPECT_FALSE(w.world.Get("Canvas/Panel2")->ActiveSelf());
  EXPECT_EQ(w.slot(0)->Name(), "0");
}

struct DropCase {
  const char* name;
  eng::Vec3 offset;  // from the plate, where the slot is let go
  bool hit;
};

class DecorationsDrop : public ::testing::TestWithParam<DropCase> {};

// Drops slot 2 of category 1, which holds item 6, at several distances. A hit shows On1, sets
// CheckArr[1] and bursts; hit or miss, the slot returns to its parent, its place among the
// siblings and its position.
TEST_P(DecorationsDrop, PlacesStrictlyUnderThreeUnitsAndTheSlotAlwaysGoesBack) {
  PlateWorld w;
  w.Choose(1);
  eng::GameObject* s = w.slot(2);
  const eng::Vec3 home = s->Position();
  w.DropAt(2, GetParam().offset);
  eng::GameObject* on1 = w.world.Get("Canvas/Plate/On1");
  EXPECT_EQ(on1->ActiveSelf(), GetParam().hit);
  EXPECT_EQ(w.step()->CheckArr[1], GetParam().hit ? 1 : 0);
  if (GetParam().hit) {
    // The plate's picture comes from MainSpr, which starts at offset 5: item 6 gives kSprites[11],
    // while the slot itself shows kSprites[6].
    EXPECT_EQ(on1->GetComponent<eng::Image>()->sprite, Sprite(kSprites[(6 + 5) % 16])) << "MainSpr[6]";
    EXPECT_EQ(w.world.Get("Canvas/Burst")->GetComponent<eng::ParticleEmitter>()->Particles().size(), 50u);
    EXPECT_NEAR(w.world.Get("Canvas/Burst")->Position().x, on1->Position().x, 1e-4);
  } else {
    EXPECT_TRUE(w.world.Get("Canvas/Burst")->GetComponent<eng::ParticleEmitter>()->Particles().empty());
  }
  EXPECT_EQ(s->Parent(), w.world.Get("Canvas/Panel2"));
  // In category 1 the lock of item 7 also sits under Panel2, so a slot merely appended on its
  // return would land behind it and not at index 2.
  EXPECT_EQ(s->SiblingIndex(), 2);
  EXPECT_NEAR(s->Position().x, home.x, 1e-4);
  EXPECT_NEAR(s->Position().y, home.y, 1e-4);
  EXPECT_TRUE(w.Draggable(2)) << "the slot stays draggable";
}

// The limit itself is a miss: (1.8, -2.4) has length sqrt(3.24 + 5.76) = 3. Only x and y count, so
// (1, 1, 80) is about 1.41 away and hits.
INSTANTIATE_TEST_SUITE_P(Distances, DecorationsDrop,
                         ::testing::Values(DropCase{"exactlyThree", {3, 0, 0}, false},
                                           DropCase{"exactlyThreeDiagonal", {1.8f, -2.4f, 0}, false},
                                           DropCase{"justInside", {0, 2.999f, 0}, true},
                                           DropCase{"depthIgnored", {1, 1, 80}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The held slot is known only from OnBeginDrag, so a lone end event has nothing to place and must
// leave the plate and CheckArr as they were.
TEST(Decorations, AnEndDragWithNoBeginDoesNothing) {
  PlateWorld w;
  w.Choose(0);
  w.step()->OnEndDrag();
  EXPECT_FALSE(w.world.Get("Canvas/Plate/On0")->ActiveSelf());
  EXPECT_EQ(w.step()->CheckArr[0], 0);
}

TEST(Decorations, TheDoneButtonShowsOnceEveryCategoryHasAnItemAndAgainOnEveryLaterDrop) {
  PlateWorld w;
  for (int c = 0; c < 3; ++c) {
    w.Choose(c);
    EXPECT_FALSE(w.done()->ActiveSelf()) << "category " << c << " still to do";
    w.DropAt(0);
  }
  EXPECT_TRUE(w.done()->ActiveSelf());
  // A later drop, even of another look in a category already done, shows it again.
  w.done()->SetActive(false);
  // Slot 1 of category 1 is item 5, shown on the plate as kSprites[10]; it replaces item 4, which
  // was shown as kSprites[9].
  w.Choose(1);
  w.DropAt(1);
  EXPECT_TRUE(w.done()->ActiveSelf());
  EXPECT_EQ(w.world.Get("Canvas/Plate/On1")->GetComponent<eng::Image>()->sprite, Sprite(kSprites[(5 + 5) % 16]))
      << "the new look replaces the old";
  // A miss does not.
  w.done()->SetActive(false);
  // All CheckArr entries are still set here, so the button staying hidden shows that only a hit
  // brings it up, not the full array alone.
  w.DropAt(1, {5, 0, 0});
  EXPECT_FALSE(w.done()->ActiveSelf());
}

// `stored` tells a missing key from a stored zero; `value` is used only when it is true.
struct StoredCase {
  const char* name;
  bool stored;
  int value;
  bool locked;
};

class DecorationsStored : public ::testing::TestWithParam<StoredCase> {};

// Zero counts as locked just like a missing key, and any other stored number in these cases, even
// -1, as unlocked. The empty level name makes the key plain REWARD7.
TEST_P(DecorationsStored, OnlyAnAbsentKeyOrZeroLocks) {
  Plate p;
  p.level = "";
  const StoredCase& c = GetParam();
  PlateWorld w(p);
  // Written after the scene has loaded and still respected, because the preferences are read when
  // a category is chosen.
  if (c.stored) w.prefs().SetInt("REWARD7", c.value);
  w.Choose(1);  // items 4..7: slot 3 holds item 7
  EXPECT_EQ(w.lock(3)->ActiveSelf(), c.locked);
  EXPECT_EQ(w.Draggable(3), !c.locked);
  EXPECT_TRUE(w.Draggable(0));
  if (c.locked) {
    // An active lock moves from Locks into the panel, takes the item's number as its name and
    // stands at its slot's position, which Rewpos also records.
    EXPECT_EQ(w.lock(3)->Parent(), w.world.Get("Canvas/Panel2"));
    EXPECT_EQ(w.lock(3)->Name(), "7");
    EXPECT_NEAR(w.lock(3)->Position().x, w.slot(3)->Position().x, 1e-4);
    EXPECT_NEAR(w.step()->Rewpos[3].y, w.slot(3)->Position().y, 1e-4);
  } else {
    EXPECT_EQ(w.lock(3)->Parent(), w.world.Get("Canvas/Locks"));
  }
}

INSTANTIATE_TEST_SUITE_P(Values, DecorationsStored,
                         ::testing::Values(StoredCase{"absent", false, 0, true}, StoredCase{"zero", true, 0, true},
                                           StoredCase{"one", true, 1, false}, StoredCase{"two", true, 2, false},
                                           StoredCase{"minusOne", true, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Decorations, TheLocksFollowTheCategoryChoiceAfterFiveHundredthsOfASecond) {
  PlateWorld w;
  w.Choose(0);  // item 3 locked in slot 3
  ASSERT_TRUE(w.lock(3)->ActiveSelf());
  // Not Choose(), whose 0.1 s step would run past the delay under test.
  w.step()->Panel1BtnClick(2);  // items 8..11: nothing locked
  w.world.Frames(2);            // 0.033 s: the old lock still stands
  EXPECT_EQ(w.slot(3)->Name(), "11") << "the slots change at once";
  EXPECT_TRUE(w.lock(3)->ActiveSelf());
  // Until the delayed check runs, slot 3 already shows item 11 but keeps the lock of item 3, so it
  // cannot be dragged for that short time.
  EXPECT_FALSE(w.Draggable(3));
  w.world.Frames(2);  // 0.067 s
  EXPECT_FALSE(w.lock(3)->ActiveSelf());
  EXPECT_TRUE(w.Draggable(3));
  EXPECT_EQ(w.lock(3)->Parent(), w.world.Get("Canvas/Locks"));
}

// Locks are matched by slot, not by position in the list: both entries mean item 3 in slot 3, and
// handling it twice must leave the same state as once.
TEST(Decorations, ANumberListedTwiceLocksItsSlotTheSameWay) {
  Plate p;
  p.locks = "[3, 3]";
  PlateWorld w(p);
  w.Choose(0);
  EXPECT_TRUE(w.lock(3)->ActiveSelf());
  EXPECT_EQ(w.lock(3)->Name(), "3");
  EXPECT_FALSE(w.Draggable(3));
  EXPECT_TRUE(w.Draggable(2));
}

// The lock list and the buttons are still in the scene, so the flag alone has to keep the whole
// reward part quiet. Listeners written in the scene are not runtime listeners and do not count
// here.
TEST(Decorations, WithoutRewardsNoListenerIsAddedAndNothingIsEverLocked) {
  Plate p;
  p.rewards = false;
  PlateWorld w(p);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(w.lock(i)->GetComponent<eng::Button>()->onClick.RuntimeListenerCount(), 0);
  w.Choose(0);
  EXPECT_FALSE(w.lock(3)->ActiveSelf());
  EXPECT_TRUE(w.Draggable(3));
  EXPECT_EQ(w.lock(3)->Parent(), w.world.Get("Canvas/Locks")) << "no lock check ran";
  // Even a lock button shown by hand only does what the scene wired.
  w.lock(3)->SetActive(true);
  w.lock(3)->GetComponent<eng::Button>()->onClick.Invoke();
  EXPECT_FALSE(w.popup()->ActiveSelf());
  EXPECT_FALSE(w.step()->TappedLock());
}

// Uses AdWorld directly because PlateWorld runs the first frame in its constructor, which would
// leave no moment to add the stray listener beforehand.
TEST(Decorations, LockButtonsLoseCodeAddedListenersAndKeepTheScenesOwn) {
  AdWorld w;
  w.world.AddScene("Plate", PlateScene({}));
  ASSERT_TRUE(w.world.Load("Plate"));
  // Added before the step's first frame: gone after it.
  int stray = 0;
  auto& click = w.world.Get("Canvas/Locks/Lock1")->GetComponent<eng::Button>()->onClick;
  click.AddListener(w.world.Get("Canvas"), [&] { ++stray; });
  w.world.Frames(1);
  // The stray listener is gone and the step's own has taken its place; the one from the scene is
  // counted separately as persistent.
  EXPECT_EQ(click.RuntimeListenerCount(), 1) << "only the step's own wiring";
  EXPECT_EQ(click.GetPersistentEventCount(), 1);
  click.Invoke();
  EXPECT_EQ(stray, 0);
  EXPECT_TRUE(w.world.Get("Canvas/Marker")->ActiveSelf()) << "the scene's listener still runs";
  auto* step = w.world.Get("Step")->GetComponent<Decorations>();
  EXPECT_EQ(step->TappedLock(), w.world.Get("Canvas/Locks/Lock1")) << "the wiring passes its own button";
}

TEST(Decorations, ATapWithNoVideoReadyAsksForOneAndShowsThePopup) {
  PlateWorld w;
  w.Choose(0);
  // Forgets the ad calls made while the scene started, so the counts below belong to the tap
  // alone.
  w.ads.Clear();
  w.world.Tap(w.lock(3));
  EXPECT_EQ(w.ads.Count("load rewarded video"), 1);
  EXPECT_EQ(w.ads.Count("show"), 0);
  EXPECT_TRUE(w.popup()->ActiveSelf());
  EXPECT_EQ(w.step()->TappedLock(), w.lock(3));
  EXPECT_TRUE(w.lock(3)->ActiveSelf());
  // The popup alone must not unlock anything: the key is not even created.
  EXPECT_FALSE(w.prefs().HasKey("REWARDDec3"));
}

struct UnlockCase {
  const char* name;
  const char* level;
  const char* key;
};

class DecorationsUnlock : public ::testing::TestWithParam<UnlockCase> {};

// The whole way through an unlock: the tap shows the video, the reward stores the key and frees
// the slot, and choosing the category again finds the stored key and leaves the item open.
TEST_P(DecorationsUnlock, AWatchedVideoUnlocksTheItemUnderItsKey) {
  Plate p;
  p.level = GetParam().level;
  PlateWorld w(p);
  w.Choose(1);
  w.popup()->SetActive(true);  // left up from an earlier tap
  w.VideoReady();
  w.ads.Clear();
  w.world.Tap(w.lock(3));
  EXPECT_FALSE(w.popup()->ActiveSelf()) << "PlayVideoAds hides the popup";
  EXPECT_EQ(w.ads.Count("show rewarded video"), 1);
  w.world.ClearLog();
  ASSERT_TRUE(w.ads.Reward());
  w.world.Frames(1);
  const std::vector<std::string> lines = {"Got Reward Call from Ads", "Rewarding Method Started",
                                          "Rewarding Method Ended"};
  std::vector<std::string> mine;
  // Picks out the three reward lines and ignores the rest of the log. Their order and number still
  // count, so a reward handled twice would fail.
  for (const std::string& l : w.world.Log())
    if (std::find(lines.begin(), lines.end(), l) != lines.end()) mine.push_back(l);
  EXPECT_EQ(mine, lines);
  EXPECT_EQ(w.prefs().GetInt(GetParam().key, 0), 1);
  EXPECT_FALSE(w.lock(3)->ActiveSelf());
  // Once unlocked, the button gives up its item number for a neutral name and goes back under
  // Locks, ready for another item in the same slot.
  EXPECT_EQ(w.lock(3)->Name(), "REWARD");
  EXPECT_EQ(w.lock(3)->Parent(), w.world.Get("Canvas/Locks"));
  EXPECT_TRUE(w.Draggable(3));
  ASSERT_TRUE(w.ads.Close(AdKind::RewardedVideo));
  w.world.Frames(1);
  // Back to this category later: nothing to lock any more.
  w.Choose(0);
  // Leaving and returning runs the lock check afresh, so this shows that the stored key decides
  // and not just the state left by the reward.
  w.Choose(1);
  EXPECT_FALSE(w.lock(3)->ActiveSelf());
  EXPECT_TRUE(w.Draggable(3));
}

// The key is REWARD, then the level name, then the item number across all categories: slot 3 of
// category 1 is item 7.
INSTANTIATE_TEST_SUITE_P(Keys, DecorationsUnlock,
                         ::testing::Values(UnlockCase{"emptyLevelName", "", "REWARD7"},
                                           UnlockCase{"levelName", "Decoration", "REWARDDecoration7"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tapping and watching are not enough; only the reward unlocks. Closing first must also detach the
// step from the facade, so that a reward arriving afterwards stores nothing.
TEST(Decorations, AVideoClosedBeforeTheRewardChangesNothing) {
  PlateWorld w;
  w.Choose(1);
  w.VideoReady();
  w.world.Tap(w.lock(3));
  ASSERT_TRUE(w.ads.Close(AdKind::RewardedVideo));
  w.world.Frames(1);
  w.ads.Reward();  // a late reward finds nobody listening
  w.world.Frames(1);
  EXPECT_FALSE(w.world.Logged("Got Reward Call from Ads"));
  EXPECT_FALSE(w.prefs().HasKey("REWARDDec7"));
  EXPECT_TRUE(w.lock(3)->ActiveSelf());
  EXPECT_EQ(w.lock(3)->Name(), "7");
  EXPECT_FALSE(w.Draggable(3));
}

TEST(Decorations, AnUnlockSurvivesASecondRun) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "samosa-decorations-test";
  // Clears what an interrupted earlier run may have left, since a stored key would open the lock
  // before the test starts.
  std::filesystem::remove_all(dir);
  const std::string file = (dir / "prefs.json").string();
  {
    // The first world lives in a block of its own, so it is gone before the second opens the same
    // file and the unlock can only come from disk.
    PlateWorld w({}, file);
    w.Choose(0);
    w.VideoReady();
    w.world.Tap(w.lock(3));
    ASSERT_TRUE(w.ads.Reward());
    ASSERT_TRUE(w.ads.Close(AdKind::RewardedVideo));
    w.world.Frames(1);
    ASSERT_EQ(w.prefs().GetInt("REWARDDec3", 0), 1);
    // Writes the preferences out before the world ends, so the second run does not depend on any
    // saving at shutdown.
    w.prefs().Flush();
  }
  {
    PlateWorld w({}, file);
    w.Choose(0);
    EXPECT_FALSE(w.lock(3)->ActiveSelf()) << "unlocked in the first run";
    EXPECT_TRUE(w.Draggable(3));
    w.Choose(1);
    EXPECT_TRUE(w.lock(3)->ActiveSelf()) << "item 7 was never unlocked";
  }
  std::filesystem::remove_all(dir);
}

TEST(Decorations, WithNoAdComponentsALockTapShowsThePopupAndNothingElse) {
  Plate p;
  p.ads = false;
  PlateWorld w(p);
  w.Choose(0);
  w.world.Tap(w.lock(3));
  EXPECT_TRUE(w.popup()->ActiveSelf());
  EXPECT_TRUE(w.ads.calls.empty());
  // The popup is hidden before the facade is looked for, so it closes even when there is no video
  // to play.
  w.step()->PlayVideoAds();  // e.g. bound on the popup
  EXPECT_FALSE(w.popup()->ActiveSelf());
  EXPECT_TRUE(w.world.Logged("Decorations: no rewarded video facade in this run"));
  EXPECT_TRUE(w.lock(3)->ActiveSelf());
  EXPECT_FALSE(w.Draggable(3));
}

TEST(Decorations, WithAFacadeButNoMediationHandlerALockTapShowsThePopup) {
  PlateWorld w;
  // Leaves VideoAdHandler in place, so the step finds a facade with nothing behind it. The frame
  // afterwards lets the destruction take effect before Instance is checked.
  w.world.engine.scenes.Destroy(w.world.Get("AdMediation"));
  w.world.Frames(1);
  ASSERT_FALSE(Zuvo_MediationHandler::Instance);
  w.Choose(0);
  w.world.Tap(w.lock(3));
  EXPECT_TRUE(w.popup()->ActiveSelf());
  w.step()->PlayVideoAds();
  EXPECT_FALSE(w.popup()->ActiveSelf());
  EXPECT_TRUE(w.lock(3)->ActiveSelf());
}

// One load must report all the problems, not stop at the first, and must then fail. The empty
// MainContent means 0 categories, which makes the single CheckArr entry one too many.
TEST(Decorations, TheSceneCheckNamesMissingPartsAndShortArrays) {
  testing_world::TestWorld w;
  w.AddScene("Broken", R"({"objects": [
    {"name": "Step", "components": [{"type": "Decorations", "Panel2Count": 4, "MainContent": [], "CheckArr": [0],
      "MainSpr": ["plate"], "isRewardAvailable": true}]}]})");
  EXPECT_FALSE(w.Load("Broken"));
  for (const char* what :
       {"Panel2 (the item slots' panel) is not set", "MainHit (the plate) is not set",
        "CheckArr has 1 entries for 0 categories", "AdPopups needs entry 0", "RewardButtonParent is not set"})
    EXPECT_TRUE(std::any_of(w.Log().begin(), w.Log().end(), [&](const std::string& l) {
      // Looks for part of a line, so the text around each message may change without breaking the
      // test.
      return l.find(what) != std::string::npos;
    })) << what;
}
