// The mixing step family on small filling tables: the waiting table, the offers, the drop
// test, the hit sequence and its sounds, the timed self-calls, sets, mixing, draining,
// frying and the three ways to end.
#include <gtest/gtest.h>

#include "cooking/MixingFixture.h"
#include "platform/core/Assets.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/TweenEngine.h"

using mixing_fixture::MixingWorld;
using mixing_fixture::Table;

namespace {

// Compares each axis within 1e-4, because a position that was carried off and restored can differ
// from the stored one in its last float digits. These are non-fatal checks, so a wrong position
// reports every axis that is off.
void ExpectNear(eng::Vec3 a, eng::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

// Everything but the type keeps Table's defaults, so tests of different step kinds run on the same
// small table. The string is also the component name that the scene check prints in its errors.
Table WithType(const char* type) {
  Table t;
  t.type = type;
  return t;
}

}  // namespace

TEST(MixingStep, TheTableWaitsHiddenAndTheFirstItemIsOfferedOneSecondAfterTheFirstFrame) {
  MixingWorld m(Table{});
  // The streamed message is evaluated only when the assertion fails, so reading the front of the
  // log does not touch an empty log after a clean load.
  ASSERT_TRUE(m.loaded) << m.w.Log().front();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(m.item(i)->ActiveSelf()) << i;
    EXPECT_FALSE(m.item(i)->GetComponent<eng::GroupAlpha>()->interactable) << i;
    EXPECT_FALSE(m.Shown("Canvas/Table/Mat" + std::to_string(i))) << i;
    EXPECT_FALSE(m.Shown("Canvas/Bowl/Layer" + std::to_string(i))) << i;
  }
  // Stops one frame of 1/60 s short of the offer, so that the single frame below lands on t = 1.
  // Together the two checks pin the offer to that frame, neither earlier nor later.
  m.w.RunUntil(1.0 - 1.0 / 60);
  EXPECT_FALSE(m.item(0)->ActiveSelf());
  m.w.Frames(1);  // t = 1
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(m.item(i)->ActiveSelf()) << i;
    EXPECT_TRUE(m.Shown("Canvas/Table/Mat" + std::to_string(i))) << i;
  }
  // All three items are visible by now, but being shown and being draggable are separate states:
  // the offered item alone accepts the pointer and carries the marks.
  EXPECT_TRUE(m.TakesPointer(m.item(0)));
  EXPECT_FALSE(m.TakesPointer(m.item(1)));
  EXPECT_TRUE(m.MarksShown(m.item(0)));
  EXPECT_FALSE(m.MarksShown(m.item(1)));
  EXPECT_TRUE(m.Shown("Canvas/Text0"));
  EXPECT_FALSE(m.Shown("Canvas/Text1"));
  EXPECT_TRUE(m.Shown("Canvas/Hand"));
  // Exactly one tween shows that the hint was started once. A second one on the same hand would
  // have both of them writing its position.
  EXPECT_EQ(m.w.engine.System<eng::TweenEngine>().CountOn(m.Get("Canvas/Hand")), 1);
}

// One release point relative to the bowl, with the outcome the step must give for it.
struct DropCase {
  const char* name;
  eng::Vec3 offset;  // from the bowl, where the item is let go
  bool hit;
};

class MixingDrop : public ::testing::TestWithParam<DropCase> {};

// Calls the step's drag methods directly and places the item by hand, so the distance is exactly
// the offset under test and does not pass through a screen conversion. That matters for the cases
// lying right on the limit.
TEST_P(MixingDrop, HitsStrictlyUnderThreeUnitsInTheXYPlaneAndTheItemAlwaysGoesBack) {
  MixingWorld m(Table{});
  m.ToFirstOffer();
  eng::GameObject* item = m.item(0);
  const eng::Vec3 home = item->Position();
  m.step()->OnBeginDrag(item);
  // While dragged, the item hangs under the drag layer. Parent, sibling index and position
  // therefore all have to be put back at the end, which the last three checks cover.
  EXPECT_EQ(item->Parent(), m.Get("Canvas/DragLayer"));
  item->SetPosition(m.bowl()->Position() + GetParam().offset);
  m.step()->OnEndDrag();
  EXPECT_EQ(m.step()->CurCount(), GetParam().hit ? 1 : 0);
  EXPECT_EQ(item->ActiveSelf(), !GetParam().hit);
  EXPECT_EQ(m.Shown("Canvas/Bowl/Anim0"), GetParam().hit);
  // From here on the checks do not depend on the hit: even an item that was used up, and is now
  // hidden, must be back in its slot, since it is shown there again later.
  EXPECT_EQ(item->Parent(), m.Get("Canvas/Table"));
  EXPECT_EQ(item->SiblingIndex(), 0);
  ExpectNear(item->Position(), home);
}

// The diagonal cases tell a true distance from a per-axis test: (2.2, 2.2) is about 3.11 away and
// misses although each axis is under 3, while (2.1, 2.1) is about 2.97 and hits. The z offsets of
// 90 and -40 would turn hits into misses if z were counted.
INSTANTIATE_TEST_SUITE_P(Distances, MixingDrop,
                         ::testing::Values(DropCase{"exactlyThreeInX", {3, 0, 0}, false},
                                           DropCase{"exactlyThreeInY", {0, -3, 0}, false},
                                           DropCase{"justInside", {-2.999f, 0, 0}, true},
                                           DropCase{"farInZIgnored", {0, 2.9f, 90}, true},
                                           DropCase{"diagonalOutside", {2.2f, 2.2f, 0}, false},
                                           DropCase{"diagonalInside", {2.1f, -2.1f, -40}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MixingStep, AfterAMissTheItemIsBackStillDraggableWithItsTextAndTheHandAndMarksStayHidden) {
  MixingWorld m(Table{});
  m.ToFirstOffer();
  eng::GameObject* item = m.item(0);
  const eng::Vec3 home = item->Position();
  // Let go 3.05 units above the bowl, just beyond the reach of three but far enough from it that
  // rounding cannot turn the miss into a hit.
  m.w.DragTo(item, m.bowl()->Position() + eng::Vec3{0, 3.05f, 0});
  EXPECT_EQ(m.step()->CurCount(), 0);
  EXPECT_TRUE(item->ActiveSelf());
  EXPECT_EQ(item->Parent(), m.Get("Canvas/Table"));
  EXPECT_EQ(item->SiblingIndex(), 0);
  ExpectNear(item->Position(), home);
  // A miss must not use up the offer. The item keeps taking the pointer, since no timed call would
  // hand it out again.
  EXPECT_TRUE(m.TakesPointer(item));
  EXPECT_TRUE(m.Shown("Canvas/Text0"));
  EXPECT_FALSE(m.Shown("Canvas/Hand"));
  EXPECT_FALSE(m.MarksShown(item));
  // Two seconds is longer than the one-second wait before the first offer, so a new offer
  // scheduled by the miss would have shown the hand and marks by now.
  m.w.Step(2.0);  // nothing offers it again
  EXPECT_FALSE(m.Shown("Canvas/Hand"));
  EXPECT_FALSE(m.MarksShown(item));
  m.DropOffered();
  EXPECT_EQ(m.step()->CurCount(), 1);
}

TEST(MixingStep, AHitAnimatesTheIngredientThenShowsTheItemAgainAndOffersTheNext) {
  Table t;
  // Gives item 0 a Piece child. It is still there during the animation and hidden once NextStep
  // has run, as the checks at 0.25 s and 0.5 s show.
  t.part = {0};
  MixingWorld m(t);
  m.ToFirstOffer();
  eng::GameObject* item = m.item(0);
  const eng::Vec3 home = item->Position();
  m.DropOffered();
  // Taken right after the drop, so the times below count from the hit and not from the start of
  // the scene.
  const double dropped = m.w.engine.time;
  EXPECT_FALSE(item->ActiveSelf());
  EXPECT_FALSE(item->GetComponent<eng::GroupAlpha>()->interactable);
  EXPECT_FALSE(m.Shown("Canvas/Text0"));
  EXPECT_TRUE(m.Shown("Canvas/Bowl/Anim0"));
  EXPECT_TRUE(m.Shown("Canvas/Bowl/Layer0"));
  EXPECT_FALSE(m.Shown("Canvas/Bowl/Layer1"));
  // An ingredient with an animation time above zero gets the loop and not the drop sound. The loop
  // must still be running here and be stopped by NextStep at 0.5 s.
  EXPECT_EQ(m.Plays("loop", "ingredient_loop"), 1);
  EXPECT_TRUE(m.Player("AudioManager/loop")->isPlaying());
  EXPECT_EQ(m.Plays("drop"), 0);
  // If the next item were already draggable, a second drop could arrive before the first one's
  // NextStep had run.
  EXPECT_FALSE(m.TakesPointer(m.item(1)));  // nothing is draggable while it animates
  m.w.RunUntil(dropped + 0.25);
  // The fade lasts the default 0.5 s, so 0.25 s in gives alpha 0.5. One frame changes alpha by
  // about 0.033, which the tolerance of 0.05 covers.
  EXPECT_NEAR(m.Alpha("Canvas/Bowl/Layer0"), 0.5f, 0.05f);
  EXPECT_TRUE(m.Get("Canvas/Table/0/Piece")->ActiveSelf());

  m.w.RunUntil(dropped + 0.5);  // NextStep, then the next offer
  EXPECT_FALSE(m.Player("AudioManager/loop")->isPlaying());
  // The used item returns to view at its old place but stays deaf to the pointer, so it cannot be
  // dropped a second time.
  EXPECT_TRUE(item->ActiveSelf());
  ExpectNear(item->Position(), home);
  EXPECT_FALSE(m.TakesPointer(item));
  EXPECT_FALSE(m.Shown("Canvas/Bowl/Anim0"));
  EXPECT_FALSE(m.Get("Canvas/Table/0/Piece")->ActiveSelf());
  EXPECT_TRUE(m.Shown("Canvas/Bowl/Layer0"));
  EXPECT_TRUE(m.TakesPointer(m.item(1)));
  EXPECT_TRUE(m.MarksShown(m.item(1)));
  EXPECT_TRUE(m.Shown("Canvas/Text1"));
  EXPECT_TRUE(m.Shown("Canvas/Hand"));
}

TEST(MixingStep, AnIngredientWithAnimationTimeZeroPlaysTheDropSoundAndMovesOnInTheSameFrame) {
  Table t;
  // Maps item id 0 to an animation time of zero seconds. The other ids keep the default time.
  t.animTime = {{0, 0.0f}};
  MixingWorld m(t);
  m.ToFirstOffer();
  m.DropOffered();  // the release frame ran NextStep and the next offer after the drop
  EXPECT_EQ(m.Plays("drop"), 1);
  EXPECT_EQ(m.Plays("loop"), 0);
  EXPECT_TRUE(m.item(0)->ActiveSelf());
  EXPECT_FALSE(m.Shown("Canvas/Bowl/Anim0"));
  // With no time to fade over, the layer must be fully opaque at once. A fade left unfinished here
  // would show as an alpha below 1.
  EXPECT_FLOAT_EQ(m.Alpha("Canvas/Bowl/Layer0"), 1.0f);
  EXPECT_TRUE(m.TakesPointer(m.item(1)));
  EXPECT_TRUE(m.Shown("Canvas/Text1"));
}

// One step kind with a mix value that makes it mix, and the animation time that must not influence
// the sound.
struct MixCase {
  const char* name;
  const char* type;
  int mixVal;
  float animTime;
};

class MixingMixItem : public ::testing::TestWithParam<MixCase> {};

// Unlike an ordinary ingredient, whose sound depends on its time, a mix item plays its loop even
// at time zero and never the drop sound.
TEST_P(MixingMixItem, PlaysTheMixingLoopWhateverItsTimeShowsMixpartAndFadesInItsMixedLayer) {
  Table t = WithType(GetParam().type);
  t.mixVal = {{0, GetParam().mixVal}};
  t.animTime = {{0, GetParam().animTime}};
  t.mixInc = {0};
  MixingWorld m(t);
  ASSERT_TRUE(m.loaded) << m.w.Log().front();
  m.ToFirstOffer();
  eng::GameObject* item = m.item(0);
  // Uses the drag methods without running a frame. At time zero NextStep would run within the
  // release frame and could hide the mixing visual before the checks below see it.
  m.step()->OnBeginDrag(item);
  item->SetPosition(m.bowl()->Position());
  m.step()->OnEndDrag();
  EXPECT_EQ(m.Plays("loop", "mixing_loop"), 1);
  EXPECT_EQ(m.Plays("loop", "ingredient_loop"), 0);
  EXPECT_EQ(m.Plays("drop"), 0);
  EXPECT_TRUE(m.Shown("Canvas/Mixpart"));
  EXPECT_TRUE(m.Shown("Canvas/Bowl/Mixed0"));
}

// NewMixingManager mixes on value 1, the other two kinds on value 9. Both times, 0 and 0.7, occur
// with each of the two values.
INSTANTIATE_TEST_SUITE_P(Members, MixingMixItem,
                         ::testing::Values(MixCase{"alooTimeZero", "NewMixingManager", 1, 0.0f},
                                           MixCase{"alooTimed", "NewMixingManager", 1, 0.7f},
                                           MixCase{"chickenTimeZero", "ChickenSamosa", 9, 0.0f},
                                           MixCase{"paneerTimed", "PannerSamosa", 9, 0.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MixingStep, AMixItemsNextStepHidesTheLayersOfAllLowerIdsEarlierSetsIncluded) {
  Table t;
  t.ids = {0, 1, 2, 3};
  // Ids 0 and 1 form the first set, 2 and 3 the second. The mix item, id 2, therefore opens the
  // second set, and the layers it must hide were both added in the set before.
  t.sets = {2, 2};
  t.mixVal = {{2, 1}};
  t.mixInc = {2};
  MixingWorld m(t);
  m.DropAll();
  EXPECT_FALSE(m.Shown("Canvas/Bowl/Layer0"));
  EXPECT_FALSE(m.Shown("Canvas/Bowl/Layer1"));
  EXPECT_TRUE(m.Shown("Canvas/Bowl/Layer2"));  // its own layer stays
  EXPECT_TRUE(m.Shown("Canvas/Bowl/Layer3"));  // a higher id came later and stays
  EXPECT_TRUE(m.Shown("Canvas/Bowl/Mixed2"));
  EXPECT_FALSE(m.Shown("Canvas/Mixpart"));
}

TEST(MixingStep, WithoutAMixedLayerAMixItemHidesOnlyTheMixingVisual) {
  Table t;
  // Id 1 mixes but has no entry in mixInc, so no mixed layer can take over. Layer 0 has to stay
  // although its id is lower; hiding it would leave the bowl without its earlier contents.
  t.mixVal = {{1, 1}};
  MixingWorld m(t);
  m.DropAll();
  for (int id = 0; id < 3; ++id) EXPECT_TRUE(m.Shown("Canvas/Bowl/Layer" + std::to_string(id))) << id;
  EXPECT_FALSE(m.Shown("Canvas/Mixpart"));
}

TEST(MixingStep, InTheChickenStepMixValueNineMixesButOnlyMixValueOneClearsOnNextStep) {
  Table t = WithType("ChickenSamosa");
  t.ids = {0, 1, 2};
  // Splits the two effects between two items: value 9 on id 1 decides what happens at the drop,
  // value 1 on id 2 decides what happens at NextStep.
  t.mixVal = {{1, 9}, {2, 1}};
  t.mixInc = {1, 2};
  MixingWorld m(t);
  m.ToFirstOffer();
  m.DropOffered();
  m.w.Step(1.0);
  m.DropOffered();  // id 1, value 9: the mixing loop and its mixed layer
  EXPECT_EQ(m.Plays("loop", "mixing_loop"), 1);
  m.w.Step(1.0);
  EXPECT_TRUE(m.Shown("Canvas/Mixpart"));  // its NextStep leaves the visual and the layers
  EXPECT_TRUE(m.Shown("Canvas/Bowl/Layer0"));
  EXPECT_TRUE(m.Shown("Canvas/Bowl/Mixed1"));
  m.DropOffered();  // id 2, value 1: an ordinary drop ...
  // Two ingredient loops so far, from id 0 and id 2. The mixing loop count belongs to id 1 alone.
  EXPECT_EQ(m.Plays("loop", "ingredient_loop"), 2);
  // Id 2 is listed in mixInc, yet its mixed layer stays hidden, because value 1 does not make this
  // kind of step mix.
  EXPECT_FALSE(m.Shown("Canvas/Bowl/Mixed2"));
  m.w.Step(1.0);  // ... whose NextStep clears the visual and every lower layer
  EXPECT_FALSE(m.Shown("Canvas/Mixpart"));
  EXPECT_FALSE(m.Shown("Canvas/Bowl/Layer0"));
  EXPECT_FALSE(m.Shown("Canvas/Bowl/Layer1"));
  EXPECT_TRUE(m.Shown("Canvas/Bowl/Layer2"));
  // The clearing hides content layers with an id below 2 but leaves the mixed layer of id 1 in the
  // bowl.
  EXPECT_TRUE(m.Shown("Canvas/Bowl/Mixed1"));
}

TEST(MixingStep, TheSourceImageDrainsAsTheContentLayerFadesIn) {
  Table t;
  t.drain = {0};
  // A one-second fade makes the expected values easy to read: after 0.5 s the layer is at about
  // 0.5 and the source still holds about 0.5.
  t.animTime = {{0, 1.0f}};
  MixingWorld m(t);
  m.ToFirstOffer();
  auto* source = m.Get("Canvas/Bowl/Source0")->GetComponent<eng::Image>();
  EXPECT_FLOAT_EQ(source->fillAmount, 1.0f);
  m.DropOffered();
  const double dropped = m.w.engine.time;
  m.w.RunUntil(dropped + 0.5);
  // Fill and alpha should mirror each other at every moment. The allowance of 1/30 is two frames'
  // worth of a one-second fade, in case one value is updated a frame before the other.
  EXPECT_NEAR(source->fillAmount, 1 - m.Alpha("Canvas/Bowl/Layer0"), 1.0 / 30);
  EXPECT_NEAR(source->fillAmount, 0.5f, 0.05f);
  // Runs 0.1 s past the end of the fade, so the source must be empty and not merely close to it.
  m.w.RunUntil(dropped + 1.1);
  EXPECT_NEAR(source->fillAmount, 0.0f, 1e-5);
}

TEST(MixingStep, SetsThreeAndTwoLogTheSetChangeOnceAndLayOutTheSecondSet) {
  Table t;
  t.ids = {0, 1, 2, 3, 4};
  t.sets = {3, 2};
  MixingWorld m(t);
  m.ToFirstOffer();
  EXPECT_FALSE(m.item(3)->ActiveSelf());
  // One second outlasts the default 0.5 s animation, so each round includes NextStep and the offer
  // that follows. The third round crosses into the second set.
  for (int k = 0; k < 3; ++k) {
    m.DropOffered();
    m.w.Step(1.0);
  }
  EXPECT_EQ(m.LogCount("0 / 3"), 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(m.item(i)->ActiveSelf()) << i;
    EXPECT_FALSE(m.Shown("Canvas/Table/Mat" + std::to_string(i))) << i;
  }
  for (int i = 3; i < 5; ++i) {
    EXPECT_TRUE(m.item(i)->ActiveSelf()) << i;
    EXPECT_TRUE(m.Shown("Canvas/Table/Mat" + std::to_string(i))) << i;
  }
  EXPECT_TRUE(m.TakesPointer(m.item(3)));
  // The set's range is half open: positions 3 and 4 are in play and 5 is the first one past them.
  EXPECT_EQ(m.step()->StartIndex(), 3);
  EXPECT_EQ(m.step()->EndIndex(), 5);
  for (int k = 0; k < 2; ++k) {
    m.DropOffered();
    m.w.Step(1.0);
  }
  EXPECT_EQ(m.completed, 1);
  // Counts every line of the form "a / b". The total stays at one because the end of the last set
  // completes the step and does not log another set change.
  int setLines = 0;
  for (auto& l : m.w.Log()) setLines += l.find(" / ") != std::string::npos;
  EXPECT_EQ(setLines, 1);
  EXPECT_FALSE(m.item(3)->ActiveSelf());
  EXPECT_FALSE(m.item(4)->ActiveSelf());
}

// The parameter is the list of set sizes for a table of three items.
class MixingOneSet : public ::testing::TestWithParam<std::vector<int>> {};

TEST_P(MixingOneSet, HasNoSetChangeAndEndsAfterTheLastItem) {
  Table t;
  t.sets = GetParam();
  MixingWorld m(t);
  m.DropAll();
  EXPECT_EQ(m.completed, 1);
  for (auto& l : m.w.Log()) EXPECT_EQ(l.find(" / "), std::string::npos) << l;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(m.item(i)->ActiveSelf()) << i;
}

// An empty list and a single set of three must play alike: without sizes the whole table counts as
// one set.
INSTANTIATE_TEST_SUITE_P(Sets, MixingOneSet, ::testing::Values(std::vector<int>{}, std::vector<int>{3}));

TEST(MixingStep, ASetOfSizeZeroIsPassedOverWithTheSameNumberOnBothSidesOfItsLogLine) {
  Table t;
  t.ids = {0, 1, 2, 3};
  // After two drops the range 0 to 2 is finished and logs "0 / 2". The empty set then starts and
  // ends at 2, logs "2 / 2" and is left at once, so item 2 is offered from the third set.
  t.sets = {2, 0, 2};
  MixingWorld m(t);
  m.ToFirstOffer();
  for (int k = 0; k < 2; ++k) {
    m.DropOffered();
    m.w.Step(1.0);
  }
  EXPECT_EQ(m.LogCount("0 / 2"), 1);
  EXPECT_EQ(m.LogCount("2 / 2"), 1);
  // The set counter starts at zero, so 2 means the third set. It was raised twice by the one drop
  // that ended the first set.
  EXPECT_EQ(m.step()->SetCount(), 2);
  EXPECT_TRUE(m.TakesPointer(m.item(2)));
  // Also shows that the table can still be played to its end after the empty set was skipped.
  m.DropAll();
  EXPECT_EQ(m.completed, 1);
}

struct FryCase {
  const char* name;
  std::set<int> fry;  // ids with LoaderArr 1; the table is ids 1 then 0
  bool fries;
};

class MixingFryChoice : public ::testing::TestWithParam<FryCase> {};

// Position and id disagree on purpose: position 0 holds id 1 and position 1 holds id 0, so id 0 is
// dropped last. Frying set for id 1 would start the loader if the step looked it up by the last
// position, which is also 1.
TEST_P(MixingFryChoice, FryingIsChosenByTheIdDroppedLastNotByTheLastPosition) {
  Table t;
  t.ids = {1, 0};
  t.fry = GetParam().fry;
  MixingWorld m(t);
  m.DropAll();
  EXPECT_EQ(m.Shown("Canvas/Loader"), GetParam().fries);
  // Frying postpones completion until the loader is full, so none may be counted yet. Without
  // frying the step is complete as soon as the last item is done.
  EXPECT_EQ(m.completed, GetParam().fries ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(LastId, MixingFryChoice,
                         ::testing::Values(FryCase{"lastIdFries", {0}, true},
                                           FryCase{"lastPositionOnlyDoesNot", {1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two shown flags describe the screen after completion, not while the loader is still running.
struct EndCase {
  const char* name;
  const char* type;
  bool fry;
  bool nextShown, loaderShown;
};

class MixingEnding : public ::testing::TestWithParam<EndCase> {};

TEST_P(MixingEnding, EndsTheWayItsMemberDoes) {
  const EndCase& c = GetParam();
  Table t = WithType(c.type);
  // The default table ends with id 2, so marking that id is what makes the step end in frying.
  if (c.fry) t.fry = {2};
  MixingWorld m(t);
  ASSERT_TRUE(m.loaded) << m.w.Log().front();
  m.DropAll();  // the last offer's animation has ended a little under 1 s ago
  eng::GameObject* bar = m.Get("Canvas/Loader/Bar");
  if (c.fry) {
    EXPECT_TRUE(m.Shown("Canvas/Loader"));
    EXPECT_TRUE(m.Shown("Canvas/LoaderPart"));
    EXPECT_TRUE(m.Shown("Canvas/Final"));
    // The bar's x scale is elapsed time over 5 s, so 0.5 s gives 0.1. The tolerance of 0.02 stands
    // for 0.1 s, which takes in the slightly uncertain moment at which DropAll returns.
    EXPECT_NEAR(bar->LocalScale().x, 0.1f, 0.02f);  // half a second of the 5 s
    EXPECT_FALSE(m.Shown("Canvas/Next"));
    EXPECT_EQ(m.completed, 0);
    // Brings the frying to about 3 s. The filling fades over 4 s and the bar fills over 5 s, so
    // the two run at different rates.
    m.w.Step(2.5);
    EXPECT_NEAR(m.Alpha("Canvas/Final"), 0.75f, 0.02f);  // 3 s of the 4 s fade
    // At about 5.1 s both are past their end, so bar and alpha must sit exactly on 1 and
    // completion must have fired.
    m.w.Step(2.1);
    EXPECT_FLOAT_EQ(bar->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(m.Alpha("Canvas/Final"), 1.0f);
    EXPECT_FALSE(m.Shown("Canvas/LoaderPart"));
  } else {
    EXPECT_FALSE(m.Shown("Canvas/Final"));
  }
  EXPECT_EQ(m.completed, 1);
  EXPECT_EQ(m.Shown("Canvas/Next"), c.nextShown);
  EXPECT_EQ(m.Shown("Canvas/Loader"), c.loaderShown);
  // Six seconds is longer than a whole frying run, so a second completion from a leftover timed
  // call would be seen here.
  m.w.Step(6.0);
  EXPECT_EQ(m.completed, 1);
}

// The kinds differ in two ways: NewMixingManager shows Next after frying but not without it, while
// the other two show it either way and also leave the loader on screen.
INSTANTIATE_TEST_SUITE_P(Members, MixingEnding,
                         ::testing::Values(EndCase{"alooFries", "NewMixingManager", true, true, false},
                                           EndCase{"alooWithoutFrying", "NewMixingManager", false, false, false},
                                           EndCase{"chickenFriesAndKeepsTheLoader", "ChickenSamosa", true, true, true},
                                           EndCase{"chickenWithoutFrying", "ChickenSamosa", false, true, false},
                                           EndCase{"paneerFriesAndKeepsTheLoader", "PannerSamosa", true, true, true},
                                           EndCase{"paneerWithoutFrying", "PannerSamosa", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MixingStep, TheChickenStepLogsKarOncePerOfferAndNotAtASetOrStepEnd) {
  Table t = WithType("ChickenSamosa");
  t.ids = {0, 1, 2};
  // Three items make three offers and so three lines, however they are split. The set change in
  // between adds its own "0 / 2" line but no extra offer line.
  t.sets = {2, 1};
  MixingWorld m(t);
  m.ToFirstOffer();
  EXPECT_EQ(m.LogCount("Kar"), 1);
  m.DropOffered();
  m.w.Step(1.0);
  EXPECT_EQ(m.LogCount("Kar"), 2);
  m.DropOffered();
  m.w.Step(1.0);  // the set ends and the next set's first offer is made
  EXPECT_EQ(m.LogCount("Kar"), 3);
  EXPECT_EQ(m.LogCount("0 / 2"), 1);
  m.DropOffered();
  m.w.Step(1.0);  // the step ends
  EXPECT_EQ(m.LogCount("Kar"), 3);
  EXPECT_EQ(m.completed, 1);
}

TEST(MixingStep, TheAlooAndPaneerStepsWriteNoOfferLine) {
  for (const char* type : {"NewMixingManager", "PannerSamosa"}) {
    MixingWorld m(WithType(type));
    m.DropAll();
    EXPECT_EQ(m.LogCount("Kar"), 0) << type;
    EXPECT_EQ(m.completed, 1) << type;
  }
}

TEST(MixingStep, OneBeginIsEndedOnceAndAnEndWithoutABeginDoesNothing) {
  MixingWorld m(Table{});
  m.ToFirstOffer();
  // No drag has begun yet, so this call must neither count a drop nor leave a state that spoils
  // the real drag below.
  m.step()->OnEndDrag();
  EXPECT_EQ(m.step()->CurCount(), 0);
  eng::GameObject* item = m.item(0);
  m.step()->OnBeginDrag(item);
  item->SetPosition(m.bowl()->Position());
  m.step()->OnEndDrag();
  m.step()->OnEndDrag();
  EXPECT_EQ(m.step()->CurCount(), 1);
  // One hit schedules two timed calls. Four pending calls here would mean that the second end had
  // been taken as another drop.
  EXPECT_EQ(m.w.engine.PendingCalls(), 2u);  // one NextStep, one ShowNextItem
}

// Drives the drag through the scene's relay components instead of calling the step, which proves
// the wiring from the pointer to the step for the two kinds that have their own relay.
TEST(DragandDropRelays, RunTheirOwnEntriesThenPassEveryEventToTheStepOfTheirKind) {
  for (const char* type : {"ChickenSamosa", "PannerSamosa"}) {
    mixing_fixture::Json scene = mixing_fixture::BuildScene(WithType(type));
    // Item 0's relay also shows a flag of its own on begin drag.
    for (auto& child : scene["objects"][2]["children"][1]["children"])
      if (child["name"] == "0") {
        child["components"][2]["beginDrag"] = {
            {{"target", "@flag"}, {"component", "ActiveSwitch"}, {"method", "Show"}}};
        break;
      }
    // Appended at the end, so the objects that are reached by a fixed index keep their places.
    scene["objects"].push_back(mixing_fixture::Obj("Flag", "flag", {mixing_fixture::Comp("ActiveSwitch")}, false));
    audio_fixture::AudioWorld a;
    // The scene text is edited before it is loaded, so this test builds its world itself;
    // MixingWorld is given only a Table.
    a.w.engine.scenes.AddSceneText("Filling", scene.dump());
    ASSERT_TRUE(a.w.Load("Filling")) << type << ": " << a.w.Log().front();
    a.w.RunUntil(1.0);
    eng::GameObject* item = a.w.Get("Canvas/Table/0");
    a.w.DragOnto(item, a.w.Get("Canvas/Bowl"));
    EXPECT_TRUE(a.w.Get("Flag")->ActiveSelf()) << type;
    // Relies on the step being the first component of its object, the same slot that StepOf edits
    // in the scene data.
    auto* step = static_cast<MixingStep*>(a.w.Get("Step")->Components().front().get());
    EXPECT_EQ(step->CurCount(), 1) << type;
    EXPECT_EQ(step->Current(), item) << type;
    EXPECT_FALSE(a.w.Get("Canvas/Hand")->ActiveSelf()) << type;
    EXPECT_EQ(item->Parent(), a.w.Get("Canvas/Table")) << type;
  }
}

// ---------------------------------------------------------------- scene check
namespace {

using mixing_fixture::Json;

// Returns a reference into the scene so that a case can edit it in place. The indices follow the
// order in which the fixture writes its objects and must change along with it.
Json& StepOf(Json& scene) { return scene["objects"][3]["components"][0]; }
// The table's children come in pairs with the item first, so the item at position 1 is child 2 and
// the one at position 2 is child 4.
Json& ItemAt(Json& scene, int pos) { return scene["objects"][2]["children"][1]["children"][2 * pos]; }

// The spoiler is a plain function pointer, so the lambdas in the case list must not capture
// anything.
struct CheckCase {
  const char* name;
  const char* type;
  void (*spoil)(Json&);
  const char* error;  // expected in the one error reported
};

class MixingSceneCheck : public ::testing::TestWithParam<CheckCase> {};

}  // namespace

TEST_P(MixingSceneCheck, ReportsTheAuthoringError) {
  Table t = WithType(GetParam().type);
  // Frying is switched on for every case, because FinalOutPut is demanded for frying and one case
  // removes it.
  t.fry = {2};
  Json scene = mixing_fixture::BuildScene(t);
  GetParam().spoil(scene);
  audio_fixture::AudioWorld a;
  const eng::SceneBuild build = eng::BuildScene("Filling", scene.dump(), "Filling.json", a.w.engine.assets);
  std::string all;
  for (auto& e : build.errors) all += e + "\n";
  // Each case breaks a single rule, so exactly one message is expected. A second one would mean
  // that one mistake is reported twice or trips an unrelated check.
  ASSERT_EQ(build.errors.size(), 1u) << all;
  EXPECT_NE(all.find(std::string("Filling.json: Step: ") + GetParam().type + ": " + GetParam().error),
            std::string::npos)
      << all;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, MixingSceneCheck,
    ::testing::Values(
        CheckCase{"wordName", "NewMixingManager", [](Json& s) { ItemAt(s, 1)["name"] = "one"; },
                  "item 'Canvas/Table/one' (TableItems[1]) is named 'one', which is not a decimal item id"},
        CheckCase{"signedName", "ChickenSamosa", [](Json& s) { ItemAt(s, 0)["name"] = "-1"; },
                  "item 'Canvas/Table/-1' (TableItems[0]) is named '-1', which is not a decimal item id"},
        CheckCase{"shortContent", "NewMixingManager", [](Json& s) { StepOf(s)["MainContent"].erase(2); },
                  "MainContent has 2 entries, too few for item id 2 ('Canvas/Table/2')"},
        CheckCase{"shortAnimTime", "PannerSamosa",
                  [](Json& s) {
                    StepOf(s)["AnimTime"] = {0.5, 0.5};
                  },
                  "AnimTime has 2 entries, too few for item id 2"},
        CheckCase{"shortTexts", "NewMixingManager", [](Json& s) { StepOf(s)["TextArr"].erase(2); },
                  "TextArr has 2 entries; the table has 3 items"},
        CheckCase{"setsTooLarge", "ChickenSamosa",
                  [](Json& s) {
                    // Two sets of two ask for four items where the table has three.
                    StepOf(s)["SeparateArr"] = {2, 2};
                  },
                  "SeparateArr sets add up to 4 items; the table has 3"},
        CheckCase{"unboundItem", "NewMixingManager",
                  [](Json& s) { ItemAt(s, 2)["components"][2]["endDrag"] = Json::array(); },
                  "item 'Canvas/Table/2' needs a DragEventRelay that binds its begin drag (with itself), drag and end "
                  "drag to this step"},
        CheckCase{"noRelay", "PannerSamosa", [](Json& s) { ItemAt(s, 1)["components"].erase(2); },
                  "item 'Canvas/Table/1' has no DragandDropPanner to pass its drags on"},
        CheckCase{"fryingWithoutFilling", "NewMixingManager", [](Json& s) { StepOf(s)["FinalOutPut"] = nullptr; },
                  "FinalOutPut (for frying) must be an object with an Image"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MixingSceneCheck, PassesEveryMembersTable) {
  for (const char* type : {"NewMixingManager", "ChickenSamosa", "PannerSamosa"}) {
    Table t = WithType(type);
    // Sizes 1 and 2 add up to the three items, and the lines below switch on every optional
    // feature, so a check that is too strict about any of them fails here.
    t.sets = {1, 2};
    t.mixVal = {{1, 9}, {2, 1}};
    t.mixInc = {2};
    t.drain = {0};
    t.part = {1};
    t.fry = {2};
    audio_fixture::AudioWorld a;
    const eng::SceneBuild build =
        eng::BuildScene("Filling", mixing_fixture::BuildScene(t).dump(), "Filling.json", a.w.engine.assets);
    EXPECT_TRUE(build.errors.empty()) << type << ": " << build.errors.front();
  }
}
