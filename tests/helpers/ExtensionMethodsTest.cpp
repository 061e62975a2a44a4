/*
 * Pins down the behaviour of the object helpers in ExtensionMethods: pointer input and visibility,
 * distances and ranges, random index arrays, image and rect setters, placement, animation, pointer
 * position and error logging. Tests that need objects build a fresh world from a JSON scene, call
 * a helper, then read the result back from the objects' components or from the world's log. Rows
 * of similar cases run as parameterised suites, where the test body takes its inputs and expected
 * results from one struct. The random tests use no world but share one global generator, so they
 * seed it before drawing anything whose value is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "helpers/ExtensionMethods.h"
#include "platform/core/Assets.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Camera.h"
#include "platform/scene/EventSystem.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "platform/scene/ui/Image.h"
#include "platform/scene/ui/UIRect.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;
namespace em = ExtensionMethods;

namespace {

// A kitchen table with a few items, a bowl, a banner and the camera.
constexpr const char* kTable = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Canvas", "children": [
    {"name": "Plain", "position": [1, 2, 3]},
    {"name": "Item", "position": [-5, 3, 0], "components": [{"type": "Image"}, {"type": "DragEventRelay"}]},
    {"name": "Faded", "components": [{"type": "GroupAlpha", "alpha": 0.4}]},
    {"name": "Card", "components": [{"type": "Image"}, {"type": "UIRect", "size": [10, 10], "pivot": [0, 1]}]},
    {"name": "Banner", "components": [{"type": "UIRect"}]},
    {"name": "Group", "children": [{"name": "0"}, {"name": "1"}, {"name": "2"}]},
    {"name": "Hand", "components": [{"type": "GroupAlpha"}, {"type": "Animator", "states": [
      {"name": "tap", "duration": 1, "scale": [[0, 0.5], [1, 1.5]]}]}]}
  ]}
]})";

// Gives a test its own loaded copy of kTable, so changes to objects in one test do not reach the
// next.
struct Table : TestWorld {
  Table() : TestWorld(false) {
    AddScene("Table", kTable);
    // A constructor cannot use the ASSERT macros, because they return from the function. A failed
    // load is therefore reported here while the test body still runs.
    EXPECT_TRUE(Load("Table"));
  }
  // Creates an object at run time with no components added, for tests that need exact positions or
  // a bare object.
  eng::GameObject* Make(const std::string& name, eng::Vec3 pos = {}) {
    eng::GameObject* o = engine.scenes.CreateObject(name);
    o->SetPosition(pos);
    return o;
  }
};

// Anchored positions go through world units and back, so allow float rounding.
void ExpectAnchored(eng::GameObject* o, eng::Vec2 px) {
  // The object must carry a UIRect, as the pointer is used unchecked.
  const eng::Vec2 at = o->GetComponent<eng::UIRect>()->anchoredPosition();
  EXPECT_NEAR(at.x, px.x, 1e-3) << o->Path();
  EXPECT_NEAR(at.y, px.y, 1e-3) << o->Path();
}

// Projects the object's world position through the camera and drops the depth, since Raycast takes
// a flat screen point.
eng::Vec2 ScreenOf(eng::GameObject* o) {
  const eng::Vec3 s = eng::Camera::WorldToScreen(o->Position());
  return {s.x, s.y};
}

}  // namespace

// ---------------------------------------------------------------- pointer input and visibility
TEST(ObjectHelpers, EnableDragAddsAGroupThatStaysVisibleButLetsThePointerThrough) {
  Table w;
  eng::GameObject* item = w.Get("Canvas/Item");
  const eng::Vec2 at = ScreenOf(item);
  // Proves the item is hit before the helper runs. Without this, the nullptr further down could
  // simply mean that the point misses.
  ASSERT_EQ(w.engine.events->Raycast(at), item);

  em::EnableDrag(item, false);
  auto* g = item->GetComponent<eng::GroupAlpha>();
  // Stops the test here if no group was added, because the lines below dereference it.
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->alpha, 1.0f);
  EXPECT_FALSE(g->interactable);
  EXPECT_FALSE(g->blocksPointer);
  EXPECT_EQ(w.engine.events->Raycast(at), nullptr);

  em::EnableDrag(item, true);
  // The scene gives the item an Image and a DragEventRelay, so one added group makes three.
  EXPECT_EQ(item->Components().size(), 3u);  // the same group, not a second one
  // g was fetched before the second call, so this also shows that the existing component was
  // changed in place.
  EXPECT_TRUE(g->interactable && g->blocksPointer);
  EXPECT_EQ(w.engine.events->Raycast(at), item);
}

TEST(ObjectHelpers, EnableDragLeavesAnAuthoredAlphaAlone) {
  Table w;
  // One object already has a group with alpha 0.4 and the other has none, so the array form meets
  // both the reuse path and the add path.
  std::vector<eng::GameObject*> both{w.Get("Canvas/Faded"), w.Get("Canvas/Plain")};
  em::EnableDrag(both, false);
  EXPECT_FLOAT_EQ(both[0]->GetComponent<eng::GroupAlpha>()->alpha, 0.4f);
  ASSERT_NE(both[1]->GetComponent<eng::GroupAlpha>(), nullptr);
  EXPECT_FALSE(both[1]->GetComponent<eng::GroupAlpha>()->interactable);
}

TEST(ObjectHelpers, VisibleObjHidesAndDeafensAtOnceAndComesBackFullyOpaque) {
  Table w;
  eng::GameObject* faded = w.Get("Canvas/Faded");
  auto* g = faded->GetComponent<eng::GroupAlpha>();
  struct Case {
    bool mode;
    float alpha;
  };
  // Showing gives alpha 1 and not the authored 0.4. The run ends on a hide so that the flags are
  // off for the setAlpha check after the loop.
  for (Case c : {Case{false, 0.0f}, Case{true, 1.0f}, Case{false, 0.0f}}) {
    em::VisibleObj(faded, c.mode);
    EXPECT_EQ(g->alpha, c.alpha) << c.mode;
    EXPECT_EQ(g->interactable, c.mode);
    EXPECT_EQ(g->blocksPointer, c.mode);
  }
  // The group keeps its flags when only the alpha moves.
  em::setAlpha(faded, 0.25f);
  EXPECT_FLOAT_EQ(em::getAlpha(faded), 0.25f);
  EXPECT_FALSE(g->interactable);
}

TEST(ObjectHelpers, ArrayFormsReturnSumsNotMeans) {
  Table w;
  std::vector<eng::GameObject*> three;
  for (const char* n : {"a", "b", "c"}) three.push_back(w.Make(n));
  // The new objects have no group yet. EnableDrag adds one with alpha 1 to each, which makes the
  // first sum 1 + 1 + 1 = 3.
  em::EnableDrag(three, true);
  EXPECT_FLOAT_EQ(em::getAlpha(three), 3.0f);
  three[1]->GetComponent<eng::GroupAlpha>()->alpha = 0.5f;
  three[2]->GetComponent<eng::GroupAlpha>()->alpha = 0.25f;
  // 1 + 0.5 + 0.25 = 1.75, where a mean would be about 0.58.
  EXPECT_FLOAT_EQ(em::getAlpha(three), 1.75f);
  std::vector<eng::GameObject*> none;
  // A sum over nothing is zero, so an empty array needs no special handling by the caller.
  EXPECT_EQ(em::getAlpha(none), 0.0f);
  EXPECT_EQ(em::GetScale(none), (eng::Vec3{0, 0, 0}));

  std::vector<eng::GameObject*> two{three[0], three[1]};
  EXPECT_EQ(em::GetScale(two), (eng::Vec3{2, 2, 2}));
  em::SetScale(two[1], 0.5f, 2, 3);
  // Added axis by axis: 1 + 0.5, 1 + 2 and 1 + 3.
  EXPECT_EQ(em::GetScale(two), (eng::Vec3{1.5f, 3, 4}));
}

// ---------------------------------------------------------------- distances, hits, ranges
struct HitCase {
  const char* what;
  // Added to the bowl's position to place the dropped item.
  eng::Vec3 offset;
  bool hit;
};
// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.what; }

// Carries just the parameter; the world is built inside the test body.
class CheckHitCases : public ::testing::TestWithParam<HitCase> {};

TEST_P(CheckHitCases, IsStrictInXAndYAndIgnoresZ) {
  Table w;
  const HitCase& c = GetParam();
  // The bowl stands away from the origin, so a check that forgot to subtract its position would
  // give wrong answers. These coordinates add exactly in floats: an offset of 2 gives x = 3, and 3
  // - 1 is exactly the limit 2, which counts as a miss.
  eng::GameObject* bowl = w.Make("Bowl", {1, -2, 0});
  eng::GameObject* item = w.Make("Drop", eng::Vec3{1, -2, 0} + c.offset);
  EXPECT_EQ(em::CheckHit(item, bowl, 2.0f, 1.0f), c.hit) << c.what;
  // Swapping the arguments flips the sign of the difference, so the result must rest on its
  // absolute value.
  EXPECT_EQ(em::CheckHit(bowl, item, 2.0f, 1.0f), c.hit) << c.what << " (swapped)";
}

// The limits are 2 in x and 1 in y. Rows exactly on a limit miss and rows just inside hit, even
// with z far off. The last row is inside x but 1.5 away in y, which shows that both axes must
// pass.
INSTANTIATE_TEST_SUITE_P(ObjectHelpers, CheckHitCases,
                         ::testing::Values(HitCase{"exactly maxX right", {2.0f, 0, 0}, false},
                                           HitCase{"exactly maxX left", {-2.0f, 0, 0}, false},
                                           HitCase{"just inside maxX", {1.999f, 0, 0}, true},
                                           HitCase{"just inside maxX, far in z", {1.999f, 0, 500}, true},
                                           HitCase{"just inside maxX, behind in z", {-1.999f, 0.5f, -40}, true},
                                           HitCase{"exactly maxY", {0, 1.0f, 0}, false},
                                           HitCase{"just inside maxY", {0, -0.999f, 7}, true},
                                           HitCase{"inside x, outside y", {1.0f, 1.5f, 0}, false}));

TEST(ObjectHelpers, DistanceCountsAllThreeAxes) {
  Table w;
  eng::GameObject* a = w.Make("A", {0, 0, 0});
  eng::GameObject* b = w.Make("B", {3, 4, 12});
  // 9 + 16 + 144 = 169, whose root is 13. Leaving out z would give 5.
  EXPECT_FLOAT_EQ(em::getDistance(a, b), 13.0f);
  EXPECT_FLOAT_EQ(em::getDistance(b, a), 13.0f);
}

TEST(ObjectHelpers, SetRangeMapsWithoutClampingAndMultipliesBeforeDividing) {
  Table w;
  eng::GameObject* any = w.Get("Canvas/Plain");
  // Without an output range the result is a fraction of the input range, here 5 / 10.
  EXPECT_FLOAT_EQ(em::SetRange(any, 5, 0, 10), 0.5f);
  EXPECT_FLOAT_EQ(em::SetRange(any, 15, 0, 10), 1.5f);
  // 15 lies one and a half spans into 0..10, so the result is 100 + 1.5 x 100 = 250, beyond the
  // upper end of 200.
  EXPECT_FLOAT_EQ(em::SetRange(any, 15, 0, 10, 100, 200), 250.0f);
  // The object plays no part in the sum, so null is accepted: 100 - 0.5 x 100 = 50.
  EXPECT_FLOAT_EQ(em::SetRange(nullptr, -5, 0, 10, 100, 200), 50.0f);
  // 1 x 49 / 7 is exactly 7 in floats; dividing first would give 7.0000005.
  EXPECT_EQ(em::SetRange(any, 1, 0, 7, 0, 49), 7.0f);
  // An input range of zero width divides by zero, which in floats yields an infinity and no error.
  // Callers have to keep the two bounds apart.
  EXPECT_TRUE(std::isinf(em::SetRange(any, 1, 3, 3)));
}

// ---------------------------------------------------------------- random index arrays
namespace {

// Takes a copy, so sorting leaves the caller's array as it was. After sorting, value i must sit at
// index i, which rules out gaps and duplicates: {2, 0, 1} sorts to {0, 1, 2} and passes for n = 3.
// The array must hold at least n values, because the loop indexes before the size is compared.
bool IsPermutationOfFirst(std::vector<int> v, int n) {
  std::sort(v.begin(), v.end());
  for (int i = 0; i < n; ++i)
    if (v[static_cast<size_t>(i)] != i) return false;
  return static_cast<int>(v.size()) == n;
}

}  // namespace

TEST(ObjectHelpers, GenerateRandArrayDrawsOncePerCellInOrder) {
  // Seed 7 draws 2 of {0..4}, then 0 of what is left, and so on; five draws in all.
  eng::Random::Seed(7);
  // Replays the draws the helper is expected to make, with bounds 5, 4, 3, 2 and 1.
  for (int bound = 5; bound >= 1; --bound) eng::Random::Range(bound);
  // The draw that follows serves as a fingerprint of the generator's position. The helper must
  // leave the generator at the same point after the same seed.
  const int after = eng::Random::Range(1000);
  eng::Random::Seed(7);
  // -1 is never a drawn index, so a cell that was skipped would show up.
  std::vector<int> ary(5, -1);
  std::vector<int>& back = em::GenerateRandArray(ary, 0);
  // The helper fills the caller's array and returns a reference to it, not a copy.
  EXPECT_EQ(&back, &ary);
  EXPECT_EQ(ary, (std::vector<int>{2, 0, 1, 4, 3}));
  EXPECT_EQ(eng::Random::Range(1000), after);  // exactly five draws, the last one included
}

struct RandCase {
  const char* what;
  // 0 selects the whole array and a negative count writes nothing.
  int maxN;
  int written;                           // cells written, drawn from 0..written-1
  std::vector<int> untouched;            // the cells after them
  std::vector<std::vector<int>> bySeed;  // what seeds 1, 2 and 99 write
};
void PrintTo(const RandCase& c, std::ostream* os) { *os << c.what; }

// Holds no state, as the generator is global and is seeded again for each run in the body.
class GenerateRandArrayCases : public ::testing::TestWithParam<RandCase> {};

TEST_P(GenerateRandArrayCases, FillsTheFirstCellsAndLeavesTheRest) {
  const RandCase& c = GetParam();
  // The order must match the columns of bySeed.
  const uint64_t seeds[] = {1, 2, 99};
  for (size_t s = 0; s < 3; ++s) {
    const uint64_t seed = seeds[s];
    const std::vector<int>& expect = c.bySeed[s];
    // 10 to 14 lie outside the indexes that can be drawn, so an overwritten cell cannot pass for
    // an untouched one.
    std::vector<int> ary{10, 11, 12, 13, 14};
    eng::Random::Seed(seed);
    em::GenerateRandArray(ary, c.maxN);
    // Has to hold before the iterator ranges below are formed, since begin() + written must stay
    // within the array.
    ASSERT_EQ(ary.size(), 5u) << c.what;
    EXPECT_EQ(std::vector<int>(ary.begin(), ary.begin() + c.written), expect) << c.what << " seed " << seed;
    EXPECT_EQ(std::vector<int>(ary.begin() + c.written, ary.end()), c.untouched) << c.what;
  }
}

// The first and third rows expect the same arrays, because 0 and 5 both mean five cells here. In
// the partial row seed 1 turns {10, 11, 12, 13, 14} into {2, 1, 0, 13, 14}.
INSTANTIATE_TEST_SUITE_P(
    ObjectHelpers, GenerateRandArrayCases,
    ::testing::Values(
        RandCase{"0 means the whole array", 0, 5, {}, {{0, 4, 1, 3, 2}, {0, 3, 1, 2, 4}, {3, 0, 2, 4, 1}}},
        RandCase{"partial", 3, 3, {13, 14}, {{2, 1, 0}, {1, 0, 2}, {2, 0, 1}}},
        RandCase{"whole by count", 5, 5, {}, {{0, 4, 1, 3, 2}, {0, 3, 1, 2, 4}, {3, 0, 2, 4, 1}}},
        RandCase{"negative", -2, 0, {10, 11, 12, 13, 14}, {{}, {}, {}}}));

TEST(ObjectHelpers, GenerateRandArrayPermutesAndStopsAtTheEndOfAShortArray) {
  for (uint64_t seed = 0; seed < 20; ++seed) {
    eng::Random::Seed(seed);
    std::vector<int> five(5, -1);
    EXPECT_TRUE(IsPermutationOfFirst(em::GenerateRandArray(five, 0), 5));
    std::vector<int> partial(5, -1);
    em::GenerateRandArray(partial, 3);
    // Checks just the three cells that were asked for; a permutation of 0..2 is expected there,
    // not three values out of 0..4.
    EXPECT_TRUE(IsPermutationOfFirst({partial.begin(), partial.begin() + 3}, 3));
  }
  // Asked for more cells than there are: the three cells get distinct values of 0..7 and
  // nothing is written past them.
  std::vector<int> three(3, -1);
  eng::Random::Seed(5);
  em::GenerateRandArray(three, 8);
  // 6 and 7 show that the pool is sized by the requested count of 8 and not by the array's length
  // of 3.
  EXPECT_EQ(three, (std::vector<int>{2, 6, 7}));
}

TEST(ObjectHelpers, ShuffleArrayKeepsTheValuesAndDrawsOncePerCell) {
  // One value: unchanged, after exactly one draw with bound 1.
  eng::Random::Seed(3);
  // A bound of 1 leaves nothing to choose, yet the draw still moves the generator on. Skipping it
  // for a single cell would shift all later random results.
  eng::Random::Range(1);
  const int afterOne = eng::Random::Range(1000);
  eng::Random::Seed(3);
  std::vector<int> one{42};
  EXPECT_EQ(&em::ShuffleArray(one), &one);
  EXPECT_EQ(one, std::vector<int>{42});
  EXPECT_EQ(eng::Random::Range(1000), afterOne);

  // Empty: no draw at all.
  eng::Random::Seed(3);
  // The first number after seeding. Seeing it again after the shuffle proves that no draw happened
  // in between.
  const int first = eng::Random::Range(1000);
  eng::Random::Seed(3);
  std::vector<int> empty;
  em::ShuffleArray(empty);
  EXPECT_EQ(eng::Random::Range(1000), first);

  // 8 appears twice and must still do so after the shuffle, so cells have to be moved by position
  // and not looked up by value.
  const std::vector<int> values{5, 8, 8, 1, 30, 2};
  const std::pair<uint64_t, std::vector<int>> shuffled[] = {{4, {30, 2, 1, 5, 8, 8}}, {17, {1, 30, 5, 8, 8, 2}}};
  for (const auto& [seed, expect] : shuffled) {
    eng::Random::Seed(seed);
    // The shuffle works in place, so each seed starts from a fresh copy in the same order.
    std::vector<int> ary = values;
    em::ShuffleArray(ary);
    EXPECT_EQ(ary, expect);
  }
}

// ---------------------------------------------------------------- UI image and rect
TEST(ObjectHelpers, SetSpriteSizesTheRectFromTheSpriteBounds) {
  Table w;
  eng::Sprite s;
  s.name = "test_plate";
  s.w = 250, s.h = 125, s.ppu = 100;  // 2.5 x 1.25 world units
  w.engine.assets.AddSprite(s);
  // The setter is given the pointer the asset store hands out, and GetSprite must later return
  // that same pointer.
  const eng::Sprite* plate = w.engine.assets.FindSprite("test_plate");
  eng::GameObject* card = w.Get("Canvas/Card");

  // The rect becomes the sprite's world size times the multiplier: 2.5 x 100 by 1.25 x 100. The
  // last argument sets whether the object is active.
  EXPECT_EQ(em::SetSprite(card, plate, 100, false), card);
  EXPECT_EQ(card->GetComponent<eng::UIRect>()->size, (eng::Vec2{250, 125}));
  EXPECT_EQ(em::GetSprite(card), plate);
  EXPECT_FALSE(card->ActiveSelf());

  std::vector<eng::GameObject*> cards{card};
  // The array form hands back the same vector by reference. With a multiplier of 40 the size is
  // 2.5 x 40 = 100 by 1.25 x 40 = 50, and true wakes the card again.
  EXPECT_EQ(&em::SetSprite(cards, plate, 40, true), &cards);
  EXPECT_EQ(card->GetComponent<eng::UIRect>()->size, (eng::Vec2{100, 50}));
  EXPECT_TRUE(card->ActiveSelf());
}

TEST(ObjectHelpers, ImageAndRectSetters) {
  Table w;
  eng::GameObject* card = w.Get("Canvas/Card");
  eng::GameObject* banner = w.Get("Canvas/Banner");
  em::SetColor(card, {0.5f, 0.25f, 1, 0.75f});
  EXPECT_EQ(card->GetComponent<eng::Image>()->color, (eng::Color{0.5f, 0.25f, 1, 0.75f}));
  em::FillValue(card, 0.3f);
  EXPECT_FLOAT_EQ(card->GetComponent<eng::Image>()->fillAmount, 0.3f);
  // The first argument receives the pivot and the second supplies it; (0, 1) is the card's value
  // in the scene.
  em::SetPivot(banner, card);
  EXPECT_EQ(banner->GetComponent<eng::UIRect>()->pivot, (eng::Vec2{0, 1}));

  em::HAdHideAndSetDefaultPos(banner);
  ExpectAnchored(banner, {-370, -180});
  EXPECT_FALSE(banner->ActiveSelf());
  // Shown again first, so that the last check proves the second call hides the banner by itself.
  banner->SetActive(true);
  em::HAdHideAndSetPos(banner, {120, 40});
  ExpectAnchored(banner, {120, 40});
  EXPECT_FALSE(banner->ActiveSelf());
}

// ---------------------------------------------------------------- placement and groups
TEST(ObjectHelpers, PlacementCopiesWorldValuesUnderAMovedParent) {
  Table w;
  // Moves the parent so that world and local positions differ. Otherwise a helper that mixed them
  // up would still pass.
  w.Get("Canvas")->SetPosition({10, 0, 0});
  eng::GameObject* plain = w.Get("Canvas/Plain");
  eng::GameObject* target = w.Make("Target", {-3, 4, 5});
  target->SetRotation(eng::Quat::Euler(0, 0, 90));
  target->SetLocalScale({2, 3, 4});

  em::SetPositionAndVisible(plain, target, false);
  EXPECT_EQ(em::GetPosition(plain), (eng::Vec3{-3, 4, 5}));
  // The world x of -3 under a parent at 10 is a local x of -3 - 10 = -13.
  EXPECT_EQ(em::GetLocalPosition(plain), (eng::Vec3{-13, 4, 5}));
  EXPECT_FALSE(plain->ActiveSelf());
  em::Active(plain, true);
  EXPECT_TRUE(plain->ActiveSelf());

  em::SetRotation(plain, target);
  EXPECT_NEAR(plain->Rotation().ZDegrees(), 90.0f, 1e-3);
  em::SetRotation(plain, 0, 0, 45);
  EXPECT_NEAR(plain->Rotation().ZDegrees(), 45.0f, 1e-3);
  em::SetScale(plain, target);
  EXPECT_EQ(em::GetScale(plain), (eng::Vec3{2, 3, 4}));
  em::SetScale(plain, 0.5f);
  EXPECT_EQ(em::GetScale(plain), (eng::Vec3{0.5f, 0.5f, 0.5f}));
  em::SetLocalPosition(plain, 1, 1, 0);
  // Local (1, 1, 0) plus the parent's (10, 0, 0).
  EXPECT_EQ(em::GetPosition(plain), (eng::Vec3{11, 1, 0}));
}

TEST(ObjectHelpers, GetObjectsFromGroupFillsInPlaceUpToTheShorterOfTheTwo) {
  Table w;
  eng::GameObject* group = w.Get("Canvas/Group");
  eng::GameObject* plain = w.Get("Canvas/Plain");
  EXPECT_EQ(em::Length(group), 3);

  // Filled with a known object so that the cells past the group's three children can be seen to
  // stay as they were.
  std::vector<eng::GameObject*> five(5, plain);
  em::getObjectsFromGroup(five, group);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(five[static_cast<size_t>(i)], group->Child(i));
  EXPECT_EQ(five[3], plain);
  EXPECT_EQ(five[4], plain);

  std::vector<eng::GameObject*> two(2, nullptr);
  // The arguments may come in either order. The array keeps its length of two, so the third child
  // is left out.
  em::getObjectsFromGroup(group, two);
  EXPECT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0], group->Child(0));
  EXPECT_EQ(two[1], group->Child(1));
}

// ---------------------------------------------------------------- animation controller
TEST(ObjectHelpers, PlayWakesADisabledAnimatorAndRestartsItsState) {
  Table w;
  eng::GameObject* hand = w.Get("Canvas/Hand");
  auto* anim = hand->GetComponent<eng::Animator>();
  em::Play(hand, "tap", true);
  w.Step(0.5);
  EXPECT_GT(anim->StateTime(), 0.4f);
  // The tap state scales from 0.5 to 1.5 over one second, so half way through it should be near 1,
  // well clear of its start.
  EXPECT_GT(hand->LocalScale().x, 0.9f);

  // Switches off both the animator and the object, so Play has to undo two separate things.
  em::EnableAnimation(hand, false);
  EXPECT_FALSE(anim->enabled);
  hand->SetActive(false);
  em::Play(hand, "tap", true);
  EXPECT_TRUE(hand->ActiveSelf());
  EXPECT_TRUE(anim->enabled);
  EXPECT_EQ(anim->CurrentState(), "tap");
  // No frame runs between Play and this check. The restart and the first pose are therefore
  // applied inside the call.
  EXPECT_EQ(anim->StateTime(), 0.0f);
  EXPECT_FLOAT_EQ(hand->LocalScale().x, 0.5f);  // back at its first key
  // Six frames come to 0.1 s, that is 1/60 s a frame.
  w.Frames(6);
  EXPECT_NEAR(anim->StateTime(), 0.1f, 1e-4);

  // Passing false hides the object but still rewinds its state.
  em::Play(hand, "tap", false);
  EXPECT_FALSE(hand->ActiveSelf());
  EXPECT_EQ(anim->StateTime(), 0.0f);
}

// ---------------------------------------------------------------- pointer position
TEST(ObjectHelpers, GetMousePositionPutsTheObjectUnderThePointerAtDepth100) {
  Table w;
  eng::GameObject* item = w.Get("Canvas/Item");
  w.engine.input.MovePointer({1440, 810});  // three quarters across and up the design screen
  em::getMousePosition(item);
  // The screen centre is (960, 540) and 100 pixels make one world unit: (1440 - 960) / 100 = 4.8
  // and (810 - 540) / 100 = 2.7.
  EXPECT_NEAR(item->Position().x, 4.8f, 1e-4);
  EXPECT_NEAR(item->Position().y, 2.7f, 1e-4);
  // Depth counts from the camera, not from the origin: -10 + 100 = 90.
  EXPECT_NEAR(item->Position().z, 90.0f, 1e-4);

  // The camera is looked up afresh: a moved camera moves the result with it.
  w.Get("Main Camera")->SetPosition({1, -1, -20});
  // With the pointer in the centre, the result is the camera's own x and y, and z is -20 + 100 =
  // 80.
  w.engine.input.MovePointer({960, 540});
  em::getMousePosition(item);
  EXPECT_NEAR(item->Position().x, 1.0f, 1e-4);
  EXPECT_NEAR(item->Position().y, -1.0f, 1e-4);
  EXPECT_NEAR(item->Position().z, 80.0f, 1e-4);
}

// ---------------------------------------------------------------- authoring errors
struct MissingCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture anything and receive the
  // object as an argument.
  void (*call)(eng::GameObject* plain);
  const char* line;
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.what; }

class MissingComponent : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingComponent, LogsOneLineAndLeavesTheObjectAlone) {
  Table w;
  const MissingCase& c = GetParam();
  eng::GameObject* plain = w.Get("Canvas/Plain");
  // Clears whatever was logged earlier, so the count below covers just the call under test.
  w.ClearLog();
  c.call(plain);
  ASSERT_EQ(w.Log().size(), 1u) << c.what;
  EXPECT_EQ(w.Log()[0], c.line);
  EXPECT_TRUE(plain->ActiveSelf()) << c.what;
  // Unlike EnableDrag, these helpers report a missing component and do not add it.
  EXPECT_EQ(plain->Components().size(), 0u) << c.what;
  EXPECT_EQ(plain->Position(), (eng::Vec3{1, 2, 3})) << c.what;
}

// Several calls ask to hide the object, yet the test expects it to stay active, so the component
// check must come before any change. Calls with a result still return something usable: 0 for
// alpha, the object itself from SetSprite, null from GetSprite. The default-position helper logs
// under the name HAdHideAndSetPos.
INSTANTIATE_TEST_SUITE_P(
    ObjectHelpers, MissingComponent,
    ::testing::Values(MissingCase{"VisibleObj", [](eng::GameObject* o) { em::VisibleObj(o, false); },
                                  "ExtensionMethods::VisibleObj: 'Canvas/Plain' has no GroupAlpha"},
                      MissingCase{"getAlpha", [](eng::GameObject* o) { EXPECT_EQ(em::getAlpha(o), 0.0f); },
                                  "ExtensionMethods::getAlpha: 'Canvas/Plain' has no GroupAlpha"},
                      MissingCase{"SetSprite",
                                  [](eng::GameObject* o) { EXPECT_EQ(em::SetSprite(o, nullptr, 1, false), o); },
                                  "ExtensionMethods::SetSprite: 'Canvas/Plain' has no Image"},
                      MissingCase{"GetSprite", [](eng::GameObject* o) { EXPECT_EQ(em::GetSprite(o), nullptr); },
                                  "ExtensionMethods::GetSprite: 'Canvas/Plain' has no Image"},
                      MissingCase{"HAdHideAndSetDefaultPos", [](eng::GameObject* o) { em::HAdHideAndSetDefaultPos(o); },
                                  "ExtensionMethods::HAdHideAndSetPos: 'Canvas/Plain' has no UIRect"},
                      MissingCase{"Play", [](eng::GameObject* o) { em::Play(o, "tap", false); },
                                  "ExtensionMethods::Play: 'Canvas/Plain' has no Animator"},
                      MissingCase{"SetPosition to nothing", [](eng::GameObject* o) { em::SetPosition(o, nullptr); },
                                  "ExtensionMethods::SetPosition: no object"}));

TEST(ObjectHelpers, SetSpriteOnAnImageWithoutARectChangesNothing) {
  Table w;
  eng::GameObject* item = w.Get("Canvas/Item");
  eng::Sprite s;
  s.name = "test_dot";
  s.w = s.h = 10;
  w.engine.assets.AddSprite(s);
  em::SetSprite(item, w.engine.assets.FindSprite("test_dot"), 1, false);
  EXPECT_TRUE(w.Logged("ExtensionMethods::SetSprite: 'Canvas/Item' has no UIRect"));
  // The item has an Image but no UIRect. The sprite must stay unset, so both components have to be
  // found before either is written.
  EXPECT_EQ(item->GetComponent<eng::Image>()->sprite, nullptr);
  EXPECT_TRUE(item->ActiveSelf());
}

TEST(ObjectHelpers, GetMousePositionWithoutACameraLeavesTheObjectWhereItIs) {
  // Uses a bare world because the kTable scene contains the camera this test must do without.
  TestWorld w(false);
  w.AddScene("Bare", R"({"objects": [{"name": "Item", "position": [1, 2, 0]}]})");
  ASSERT_TRUE(w.Load("Bare"));
  eng::GameObject* item = w.Get("Item");
  w.engine.input.MovePointer({0, 0});
  em::getMousePosition(item);
  EXPECT_EQ(item->Position(), (eng::Vec3{1, 2, 0}));
  EXPECT_TRUE(w.Logged("ExtensionMethods::getMousePosition: no object \"Main Camera\" for 'Item'"));
}

TEST(ObjectHelpers, ArrayFormsSkipAMissingElementAndCarryOn) {
  Table w;
  // The null sits in the middle, so the check on the last element shows that the loop goes on past
  // it.
  std::vector<eng::GameObject*> objs{w.Get("Canvas/Faded"), nullptr, w.Get("Canvas/Hand")};
  em::VisibleObj(objs, false);
  EXPECT_EQ(objs[0]->GetComponent<eng::GroupAlpha>()->alpha, 0.0f);
  EXPECT_EQ(objs[2]->GetComponent<eng::GroupAlpha>()->alpha, 0.0f);
  EXPECT_TRUE(w.Logged("ExtensionMethods::VisibleObj: no object"));
  em::Active(objs, false);
  EXPECT_FALSE(objs[0]->ActiveSelf());
  EXPECT_FALSE(objs[2]->ActiveSelf());
}
