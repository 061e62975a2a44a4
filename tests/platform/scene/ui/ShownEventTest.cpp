// ShownEvent raises its event once, in the frame its object is first shown, even when the
// object sits under a parent that is shown later.
#include <gtest/gtest.h>

#include "platform/scene/ui/ShownEvent.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

const char* kScene = R"({"objects": [
  {"name": "Piece", "id": "piece", "active": false, "components": [{"type": "ActiveSwitch"}]},
  {"name": "Group", "active": false, "children": [
    {"name": "Moment", "active": false, "components": [{"type": "ShownEvent",
      "onShown": [{"target": "@piece", "component": "ActiveSwitch", "method": "Show"}]}]}]}]})";

struct Glue : TestWorld {
  Glue() : TestWorld(false) {
    AddScene("S", kScene);
    EXPECT_TRUE(Load("S"));
    Frames(2);
  }
};

}  // namespace

TEST(ShownEvent, RaisesInTheFrameItsObjectIsFirstShownAndOnlyOnce) {
  Glue w;
  EXPECT_FALSE(w.Get("Piece")->ActiveSelf());
  w.Get("Group/Moment")->SetActive(true);  // its parent still hidden: not shown yet
  w.Frames(2);
  EXPECT_FALSE(w.Get("Piece")->ActiveSelf());
  w.Get("Group")->SetActive(true);
  w.Frames(1);
  EXPECT_TRUE(w.Get("Piece")->ActiveSelf());
  // Hidden and shown again: the moment has passed.
  w.Get("Piece")->SetActive(false);
  w.Get("Group")->SetActive(false);
  w.Frames(1);
  w.Get("Group")->SetActive(true);
  w.Frames(2);
  EXPECT_FALSE(w.Get("Piece")->ActiveSelf());
}
