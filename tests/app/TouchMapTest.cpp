// Every touch answers: in Home and every cooking scene at least 30 % of the screen answers
// a tap; a finger on an item whose turn has not come gets a wobble, a soft "not yet" and the
// hand pointing at the right one, and the prop beneath keeps quiet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/TouchMap.h"
#include "helpers/NotYet.h"
#include "helpers/TapAnswer.h"
#include "platform/core/Input.h"
#include "platform/scene/Camera.h"
#include "platform/scene/TweenEngine.h"
#include "platform/scene/ui/Graphic.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

TEST(TouchMap, AtLeastAThirdOfEverySceneAnswersATap) {
  for (const char* scene :
       {"Home", "AlooFilling", "ChickenFilling", "PaneerFilling", "Shaping", "Frying", "Decoration"}) {
    SCOPED_TRACE(scene);
    TestWorld w;
    w.UseGameScenes();
    ASSERT_TRUE(w.Load(scene));
    w.RunUntil(2.0);
    const float share = app::TouchMap::Share(w.engine);
    EXPECT_GE(share, 0.30f);
    EXPECT_LT(share, 0.95f) << "the measure must see the dead spots too";
  }
}

TEST(TouchMap, AKnifeTappedBeforeItsTurnSaysNotYetAndTheHandShowsTheDough) {
  TestWorld w;
  w.UseGameScenes();
  ASSERT_TRUE(w.Load("Shaping"));
  w.RunUntil(1.0);
  eng::GameObject* knife = w.Get("Canvas/Table/2");
  eng::GameObject* hand = w.Get("Canvas/Hand");
  const eng::Vec3 rest = knife->LocalScale();
  w.DragTo(w.Get("Canvas/Table/0"), {-6, 1, 0});  // a miss with the dough hides the hand
  ASSERT_FALSE(hand->ActiveInHierarchy());
  w.Tap(knife);
  const NotYet* notYet = w.Get("ShapingStep")->GetComponent<NotYet>();
  ASSERT_TRUE(notYet);
  EXPECT_EQ(notYet->Answers(), 1);
  EXPECT_GT(knife->LocalScale().x, rest.x);  // it springs
  EXPECT_TRUE(hand->ActiveInHierarchy());
  const eng::Tween* loop = nullptr;
  for (const eng::Tween& t : w.engine.System<eng::TweenEngine>().All())
    if (!t.dead && t.key == hand) loop = &t;
  ASSERT_TRUE(loop);
  EXPECT_NEAR(loop->from.x, w.Get("Canvas/Table/0")->Position().x, 1e-3);  // the dough is first
  // The counter under the knife took no tap of its own.
  EXPECT_EQ(w.Get("Canvas/Counter")->GetComponent<TapAnswer>()->Answers(), 0);
  w.Step(1.0);
  EXPECT_NEAR(knife->LocalScale().x, rest.x, 1e-3);  // and settles back
  // A tap on the counter itself answers.
  const eng::Vec3 onCounter = eng::Camera::WorldToScreen({-3.5f, -4.9f, 0});
  w.engine.input.MovePointer({onCounter.x, onCounter.y});
  w.engine.input.PressPointer();
  w.Frames(1);
  w.engine.input.ReleasePointer();
  w.Frames(1);
  EXPECT_EQ(w.Get("Canvas/Counter")->GetComponent<TapAnswer>()->Answers(), 1);
}

// The thin tools a child must grab: the hit area (the art or an invisible grip round it) is
// at least 120 design px across in its thin direction, whatever the art's width.
TEST(TouchMap, TheSpoonPinAndKnifeAreAtLeast120PxToGrab) {
  const std::pair<const char*, const char*> tools[] = {{"AlooFilling", "Canvas/Table/5"},
                                                       {"ChickenFilling", "Canvas/Table/4"},
                                                       {"PaneerFilling", "Canvas/Table/4"},
                                                       {"Shaping", "Canvas/Table/1"},
                                                       {"Shaping", "Canvas/Table/2"}};
  for (auto [scene, path] : tools) {
    SCOPED_TRACE(std::string(scene) + " " + path);
    TestWorld w;
    w.UseGameScenes();
    ASSERT_TRUE(w.Load(scene));
    w.Frames(1);
    eng::GameObject* tool = w.Get(path);
    float thin = 0;
    auto measure = [&](const eng::GameObject* o) {
      for (auto& c : o->Components())
        if (auto* g = dynamic_cast<const eng::Graphic*>(c.get()); g && g->raycastTarget) {
          const eng::Vec3 s = o->LossyScale();
          const eng::Vec2 size = g->LocalSize();
          thin = std::max(thin, 100 * std::min(size.x * std::fabs(s.x), size.y * std::fabs(s.y)));
        }
    };
    measure(tool);
    for (int i = 0; i < tool->ChildCount(); ++i) measure(tool->Child(i));
    EXPECT_GE(thin, 120.f);
  }
}
