// Taps and drags reach the topmost object that accepts input, or its nearest handling ancestor.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/scene/Camera.h"
#include "platform/scene/EventSystem.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ui/Button.h"
#include "platform/scene/ui/DragEventRelay.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

// Drives the pointer over a small scene and checks which objects hear about it. Pointer loads the
// scene and aims this variable at its own log; the scene's listeners call Ear's methods by name,
// and each call appends one line there, so a test reads back the order and number of events. The
// variable is shared, so only one Pointer may live at a time. Two tests use a bare TestWorld
// instead, for web addresses and particles.
std::vector<std::string>* heard = nullptr;

// Says which pointer events reached it.
class Ear : public eng::Component {
  ENG_COMPONENT(Ear)
 public:
  void Hear(std::string what) {
    // The prefix is the name of the object that holds the component, so a click reads "Ear:click".
    // With no log attached the event is dropped.
    if (heard) heard->push_back(gameObject->Name() + ":" + what);
  }
  void Clicked() { Hear("click"); }
  // The scene's listener passes "@card" as the argument, which gives "Ear:begin Card"; a null
  // object is written as "null" instead of being dereferenced.
  void Began(eng::GameObject* o) { Hear(std::string("begin ") + (o ? o->Name() : "null")); }
  void Dragged() { Hear("drag"); }
  void Ended() { Hear("end"); }
  // The scene's listeners find the methods by these strings, so a string renamed here must change
  // in kScene too.
  static void Reflect(eng::TypeBuilder<Ear>& t) {
    t.Method("Clicked", &Ear::Clicked)
        .Method("Began", &Ear::Began)
        .Method("Dragged", &Ear::Dragged)
        .Method("Ended", &Ear::Ended);
  }
};
ENG_REGISTER(Ear, "Ear")

const char* kScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Ear", "id": "ear", "components": [{"type": "Ear"}]},
  {"name": "Under", "position": [0, 0, 0], "components": [{"type": "Image"}, {"type": "UIRect", "size": [200, 200]},
     {"type": "Button", "onClick": [{"target": "@ear", "component": "Ear", "method": "Clicked"}]}]},
  {"name": "Card", "id": "card", "position": [3, 0, 0], "components": [
     {"type": "DragEventRelay",
      "beginDrag": [{"target": "@ear", "component": "Ear", "method": "Began", "arg": "@card"}],
      "drag": [{"target": "@ear", "component": "Ear", "method": "Dragged"}],
      "endDrag": [{"target": "@ear", "component": "Ear", "method": "Ended"}]}],
   "children": [{"name": "Face", "components": [{"type": "Image"}, {"type": "UIRect", "size": [100, 100]}]}]},
  {"name": "Cover", "position": [0, 0, 0], "components": [{"type": "Image"}, {"type": "UIRect", "size": [100, 100]},
     {"type": "GroupAlpha", "alpha": 0, "interactable": false, "blocksPointer": false}]}
]})";

struct Pointer : TestWorld {
  Pointer() : TestWorld(false) {
    heard = &log;
    AddScene("S", kScene);
    EXPECT_TRUE(Load("S"));
    Frames(1);
  }
  // Runs before log and the TestWorld base are destroyed, so an event during teardown finds null
  // rather than a dead vector.
  ~Pointer() { heard = nullptr; }
  std::vector<std::string> log;
};

}  // namespace

TEST(PointerEvents, TapGoesThroughAGroupThatLetsThePointerPass) {
  Pointer w;
  w.Tap("Under");  // "Cover" lies on top but lets the pointer through
  EXPECT_EQ(w.log, std::vector<std::string>{"Ear:click"});
  w.Get("Cover")->GetComponent<eng::GroupAlpha>()->blocksPointer = true;
  w.log.clear();
  w.Tap("Under");  // now the cover catches it, and it handles no clicks
  EXPECT_TRUE(w.log.empty());
}

TEST(PointerEvents, DisabledButtonsAndNonInteractableGroupsDoNotClick) {
  Pointer w;
  auto* button = w.Get("Under")->GetComponent<eng::Button>();
  button->enabled = false;
  w.Tap("Under");
  // Put back before the second tap, so that only the group can stop that one.
  button->enabled = true;
  w.Get("Under")->AddComponent<eng::GroupAlpha>()->interactable = false;
  w.Tap("Under");
  EXPECT_TRUE(w.log.empty());
}

TEST(PointerEvents, DragOnAChildReachesTheAncestorRelayInOrder) {
  Pointer w;
  w.DragTo(w.Get("Card/Face"), {5, 1, 0}, 4);
  ASSERT_GE(w.log.size(), 3u);
  EXPECT_EQ(w.log.front(), "Ear:begin Card");
  EXPECT_EQ(w.log.back(), "Ear:end");
  // All lines between the first and the last must be drags; the size check above keeps the
  // subtraction from wrapping.
  EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "Ear:drag"), static_cast<long>(w.log.size() - 2));
  // A drag is not a tap.
  EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "Ear:click"), 0);
}

TEST(PointerEvents, APressBecomesADragAtExactlyTheThresholdAndNotJustShortOfIt) {
  // Read from a default EventSystem, so the test follows a changed default.
  const float threshold = eng::EventSystem().dragThreshold;
  for (float moved : {threshold - 0.01f, threshold}) {
    SCOPED_TRACE(moved);
    Pointer w;
    const eng::Vec3 at = eng::Camera::WorldToScreen(w.Get("Card")->Position());
    w.engine.input.MovePointer({at.x, at.y});
    w.engine.input.PressPointer();
    w.Frames(1);
    // The pointer moves in this one frame only; reaching the threshold in it gives both the begin
    // and a single drag.
    w.engine.input.MovePointer({at.x, at.y + moved});
    w.Frames(1);
    w.engine.input.ReleasePointer();
    w.Frames(1);
    const std::vector<std::string> dragged = {"Ear:begin Card", "Ear:drag", "Ear:end"};
    EXPECT_EQ(w.log, moved < threshold ? std::vector<std::string>() : dragged);
  }
}

TEST(PointerEvents, HiddenObjectsCatchNothing) {
  Pointer w;
  w.Get("Card")->SetActive(false);
  w.DragTo(w.Get("Card/Face"), {5, 1, 0}, 4);
  EXPECT_TRUE(w.log.empty());
}

TEST(Application, OnlySecureWebAddressesAreOpened) {
  TestWorld w(false);
  std::vector<std::string> opened;
  w.engine.openUrlHook = [&](const std::string& u) { opened.push_back(u); };
  EXPECT_TRUE(eng::Application::OpenURL("https://example.org/store/apps/dev?id=1"));
  // The first three fail on the scheme. The last has the right scheme and fails on its blank,
  // which gives the second message below.
  for (const char* bad : {"http://example.org", "file:///etc/passwd", "javascript:alert(1)", "https://a b"})
    EXPECT_FALSE(eng::Application::OpenURL(bad)) << bad;
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(w.Logged("Refused to open a web address: must be an https:// address"));
  EXPECT_TRUE(w.Logged("Refused to open a web address: must not hold blanks, quotes or control characters"));
}

TEST(Particles, EmitAddsParticlesThatAgeAway) {
  TestWorld w(false);
  w.AddScene(
      "S",
      R"({"objects": [{"name": "P", "components": [{"type": "ParticleEmitter", "lifetime": 0.5, "maxParticles": 30}]}]})");
  ASSERT_TRUE(w.Load("S"));
  auto* p = w.Get("P")->GetComponent<eng::ParticleEmitter>();
  p->Emit(50);
  EXPECT_EQ(p->Particles().size(), 30u);  // never more than its pool
  // 0.6 s outlasts the 0.5 s lifetime. The empty list also shows that Emit alone starts no steady
  // stream; that takes Play.
  w.Step(0.6);
  EXPECT_TRUE(p->Particles().empty());
  p->Play();
  w.Step(0.2);
  EXPECT_FALSE(p->Particles().empty());
}

TEST(PointerEvents, AButtonShrinksWhileHeldAndComesBackOnRelease) {
  Pointer w;
  eng::GameObject* under = w.Get("Under");
  // A scale other than 1 shows that the shrink multiplies the button's own scale, 2 * 0.92 = 1.84,
  // and that the release restores 2 rather than 1.
  under->SetLocalScale({2, 2, 2});
  w.engine.input.MovePointer({960, 540});
  w.engine.input.PressPointer();
  w.Frames(2);
  EXPECT_NEAR(under->LocalScale().x, 2 * 0.92f, 1e-5);
  w.engine.input.ReleasePointer();
  w.Frames(1);
  EXPECT_NEAR(under->LocalScale().x, 2, 1e-5);
  EXPECT_EQ(w.log, std::vector<std::string>{"Ear:click"});
}
