// What is on top: a back-key press closes the open layer of the highest rank (the newest
// among equals) and is used up; a layer whose owner died is dropped; with none open the key
// reaches the game.
#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/OnTop.h"
#include "support/TestWorld.h"

namespace {

// Something that opens on top and closes when the back key reaches it.
class Layer : public eng::Component {
  ENG_COMPONENT(Layer)
 public:
  static void Reflect(eng::TypeBuilder<Layer>&) {}
};
ENG_REGISTER(Layer, "OnTopTestLayer")

struct Layers : testing_world::TestWorld {
  Layers() : TestWorld(false) {
    AddScene("S", R"({"objects": [{"name": "Popup"}, {"name": "Gate"}, {"name": "Ad"}, {"name": "Second"}]})");
    EXPECT_TRUE(Load("S"));
  }
  std::vector<std::string> closed;
  Layer* Open(const std::string& name, int rank) {
    auto* owner = Get(name)->AddComponent<Layer>();
    engine.onTop.Add(owner, rank, [this, name, owner] {
      closed.push_back(name);
      engine.onTop.Remove(owner);
    });
    return owner;
  }
  // A back-key press: true when a layer took it (then the game does not see it).
  bool Back() {
    engine.input.PressKey(eng::kKeyEscape);
    const bool taken = engine.onTop.TakeBackKey(engine.input);
    EXPECT_NE(taken, engine.input.KeyDown(eng::kKeyEscape));
    engine.input.ClearEdges();
    return taken;
  }
};

}  // namespace

TEST(OnTop, TheBackKeyClosesTheHighestLayerFirstThenReachesTheGame) {
  Layers w;
  w.Open("Popup", eng::OnTop::kPopup);
  w.Open("Ad", eng::OnTop::kAd);
  w.Open("Gate", eng::OnTop::kGate);
  w.Open("Second", eng::OnTop::kPopup);  // a second popup, opened over the first
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(w.Back());
  EXPECT_EQ(w.closed, (std::vector<std::string>{"Ad", "Gate", "Second", "Popup"}));
  EXPECT_FALSE(w.engine.onTop.AnyOpen());
  EXPECT_FALSE(w.Back());  // nothing on top: the key is the game's
}

TEST(OnTop, ALayerWhoseOwnerDiedIsDroppedAndNeverRuns) {
  Layers w;
  w.Open("Popup", eng::OnTop::kPopup);
  w.Open("Ad", eng::OnTop::kAd);
  w.engine.scenes.Destroy(w.Get("Ad"));
  w.Frames(1);
  EXPECT_TRUE(w.Back());
  EXPECT_EQ(w.closed, std::vector<std::string>{"Popup"});
  EXPECT_FALSE(w.Back());
}
