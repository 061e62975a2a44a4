// A dragged samosa grows while held and glides back after a miss instead of jumping; a grab
// during the glide leaves the step's idea of its place right; a dropped one just goes in.
#include <gtest/gtest.h>

#include "cooking/CStep3.h"
#include "helpers/PickUpFeel.h"
#include "platform/core/Input.h"
#include "platform/scene/Camera.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

std::string Scene() {
  auto call = [](const char* method, bool arg) {
    return std::string(R"({"target": "@step", "component": "CStep3", "method": ")") + method + "\"" +
           (arg ? R"(, "arg": "@s0")" : "") + "}";
  };
  return std::string(R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Kadai", "id": "bowl", "position": [5, 0, 0], "components": [{"type": "Image", "raycastTarget": false}]},
    {"name": "Tray", "position": [-3, -1, 0], "scale": 0.5, "children": [
      {"name": "0", "id": "s0", "position": [-4, -1, 0], "scale": 2, "components": [{"type": "Image"}, {"type": "GroupAlpha"},
        {"type": "PickUpFeel"},
        {"type": "DragEventRelay", "beginDrag": [)") +
         call("OnBeginDrag", true) + R"(], "drag": [)" + call("OnDrag", false) + R"(], "endDrag": [)" +
         call("OnEndDrag", false) + R"(]}]}]},
    {"name": "Hand", "id": "hand"},
    {"name": "DragLayer", "id": "layer"},
    {"name": "Step", "id": "step", "components": [{"type": "CStep3", "HandAnim": "@hand", "ParentObj": "@layer", "BowlHit": "@bowl"}]}]})";
}

struct Kitchen : TestWorld {
  Kitchen() : TestWorld(false) {
    AddScene("K", Scene());
    EXPECT_TRUE(Load("K"));
    Frames(1);
    home = item()->Position();
  }
  eng::GameObject* item() { return Get("Tray/0"); }
  eng::Vec3 home{};
};

}  // namespace

TEST(PickUpFeel, GrowsWhileHeldAndGlidesBackAfterAMiss) {
  Kitchen k;
  eng::GameObject* s = k.item();
  ASSERT_EQ(s->LocalScale(), (eng::Vec3{2, 2, 2}));  // under a tray at half size: 1 in the world
  const eng::Vec3 at = eng::Camera::WorldToScreen(s->Position());
  k.engine.input.MovePointer({at.x, at.y});
  k.engine.input.PressPointer();
  k.Frames(1);
  k.engine.input.MovePointer({at.x + 30, at.y});
  k.Frames(1);
  ASSERT_EQ(s->Parent(), k.Get("DragLayer"));
  EXPECT_NEAR(s->LocalScale().x, 1.12f, 1e-5);  // 12% bigger in the finger

  const eng::Vec3 miss{0, 2, 0};  // 5.4 units from the kadai
  const eng::Vec3 to = eng::Camera::WorldToScreen(miss);
  k.engine.input.MovePointer({to.x, to.y});
  k.Frames(1);
  k.engine.input.ReleasePointer();
  k.Frames(1);
  // Let go: back under the tray at its own size, starting from where the finger left it.
  EXPECT_EQ(s->Parent(), k.Get("Tray"));
  EXPECT_EQ(s->LocalScale(), (eng::Vec3{2, 2, 2}));
  EXPECT_NEAR(s->Position().x, miss.x, 1e-3);
  EXPECT_NEAR(s->Position().y, miss.y, 1e-3);
  EXPECT_TRUE(s->GetComponent<PickUpFeel>()->Gliding());
  k.Step(0.125);
  EXPECT_GT(s->Position().x, k.home.x + 0.5f);  // on its way
  EXPECT_LT(s->Position().x, miss.x - 0.5f);
  k.Step(0.15);
  EXPECT_EQ(s->Position(), k.home);
  EXPECT_FALSE(s->GetComponent<PickUpFeel>()->Gliding());
}

TEST(PickUpFeel, AGrabDuringTheGlideKeepsTheStepsPlaceRight) {
  Kitchen k;
  eng::GameObject* s = k.item();
  k.DragTo(s, {0, 2, 0});
  k.Frames(3);  // mid-glide
  ASSERT_TRUE(s->GetComponent<PickUpFeel>()->Gliding());
  ASSERT_NE(s->Position(), k.home);
  // Grabbed where it is now and let go far away again: it still goes home, not mid-way.
  k.DragTo(s, {-1, 3, 0});
  k.Step(0.5);
  EXPECT_EQ(s->Position(), k.home);
  EXPECT_NEAR(s->LocalScale().x, 2, 1e-5);  // its own size, even though no update came
}

TEST(PickUpFeel, ADropThatTheStepKeepsDoesNotGlide) {
  Kitchen k;
  eng::GameObject* s = k.item();
  k.DragOnto(s, k.Get("Kadai"));
  EXPECT_FALSE(s->ActiveSelf());  // in the oil
  EXPECT_FALSE(s->GetComponent<PickUpFeel>()->Gliding());
  EXPECT_EQ(s->Position(), k.home);
  EXPECT_NEAR(s->LocalScale().x, 2, 1e-5);  // its own size, even though no update came
}
