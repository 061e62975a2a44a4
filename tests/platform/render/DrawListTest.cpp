// What a frame draws and in which order: hierarchy order, the surviving scene on top, hidden
// and faded-out things left out, group alpha inherited down the tree.
#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/render/DrawList.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "platform/scene/ui/Image.h"
#include "platform/scene/ui/Text.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

const char* kScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Back", "components": [{"type": "Image"}]},
  {"name": "Panel", "position": [1, 0, 0], "scale": 2, "components": [{"type": "GroupAlpha", "alpha": 0.5}, {"type": "Image"}],
   "children": [
    {"name": "Label", "components": [{"type": "Text", "text": "hi"}]},
    {"name": "Inner", "components": [{"type": "GroupAlpha", "alpha": 0.4}], "children": [
      {"name": "Icon", "position": [0.5, 0, 0], "scale": [-1, 1, 1], "components": [{"type": "Image", "color": [1, 1, 1, 0.5]}]}
    ]},
    {"name": "Hidden", "active": false, "children": [{"name": "UnderHidden", "components": [{"type": "Image"}]}]},
    {"name": "Clear", "components": [{"type": "Image", "color": [1, 1, 1, 0]}]},
    {"name": "FadedGroup", "components": [{"type": "GroupAlpha", "alpha": 0}], "children": [
      {"name": "UnderFaded", "components": [{"type": "Image"}]}
    ]},
    {"name": "EmptyText", "components": [{"type": "Text", "text": ""}]}
  ]},
  {"name": "Sparks", "components": [{"type": "ParticleEmitter"}]},
  {"name": "Front", "components": [{"type": "Image"}]}
]})";

std::vector<std::string> Names(const eng::DrawList& list) {
  std::vector<std::string> out;
  for (const eng::DrawItem& it : list.Items()) out.push_back(it.object->Name());
  return out;
}

// Gives the first item drawn for an object of that name, or nullptr when the list has none, which
// is how a test sees that something was left out.
const eng::DrawItem* ItemOf(const eng::DrawList& list, const std::string& name) {
  for (const eng::DrawItem& it : list.Items())
    if (it.object->Name() == name) return &it;
  return nullptr;
}

// Loads the scene but builds no list: each test calls Build itself, after its own changes. The
// load is checked with EXPECT_TRUE because gtest's ASSERT macros return from the function, which a
// constructor does not allow.
struct World : TestWorld {
  World() : TestWorld(false) {
    AddScene("S", kScene);
    EXPECT_TRUE(Load("S"));
  }
  eng::DrawList list;
};

}  // namespace

TEST(DrawList, FollowsTheHierarchyAndLeavesOutWhatCannotBeSeen) {
  World w;
  w.list.Build(w.engine.scenes);
  // Sparks has no particles yet, so nothing of it is drawn.
  EXPECT_EQ(Names(w.list), (std::vector<std::string>{"Back", "Panel", "Label", "Icon", "Front"}));

  w.Get("Sparks")->GetComponent<eng::ParticleEmitter>()->Emit(3);
  // Front was the last root, so its move to the head of the list shows that sibling order decides
  // the drawing order.
  w.Get("Front")->SetSiblingIndex(0);  // now first: drawn under everything
  w.Get("Panel/Hidden")->SetActive(true);
  // Only the component is switched off; Label itself stays active and still drops out. UnderHidden
  // now comes after Icon because Hidden follows Inner among Panel's children.
  w.Get("Label")->GetComponent<eng::Text>()->enabled = false;
  w.list.Build(w.engine.scenes);
  EXPECT_EQ(Names(w.list), (std::vector<std::string>{"Front", "Back", "Panel", "Icon", "UnderHidden", "Sparks"}));
  EXPECT_EQ(ItemOf(w.list, "Sparks")->kind, eng::DrawItem::kParticles);
}

TEST(DrawList, TheSurvivingSceneIsDrawnOnTopOfTheActiveOne) {
  World w;
  // Back is the first root of its scene and would otherwise be drawn first, so finding it last can
  // only come from its move to the surviving scene.
  w.engine.scenes.DontDestroyOnLoad(w.Get("Back"));
  w.list.Build(w.engine.scenes);
  ASSERT_FALSE(w.list.Items().empty());
  EXPECT_EQ(w.list.Items().back().object->Name(), "Back");
}

// Icon multiplies its colour's 0.5, the rendered 0.5 and the inherited 0.5 * 0.4 = 0.2, which
// makes 0.05. Label has only Panel's group above it and keeps 0.5.
TEST(DrawList, AlphaIsColourTimesRenderedTimesInheritedGroupAlpha) {
  World w;
  w.Get("Icon")->GetComponent<eng::Image>()->renderedAlpha = 0.5f;
  w.list.Build(w.engine.scenes);
  const eng::DrawItem* icon = ItemOf(w.list, "Icon");
  ASSERT_NE(icon, nullptr);
  const float inherited = eng::GroupAlpha::InheritedAlpha(w.Get("Icon"));
  EXPECT_NEAR(inherited, 0.5f * 0.4f, 1e-6);
  EXPECT_NEAR(icon->color.a, 0.5f * 0.5f * inherited, 1e-6);
  EXPECT_NEAR(ItemOf(w.list, "Label")->color.a, 0.5f, 1e-6);

  // A rendered alpha faded to 0 takes the image out of the frame.
  w.Get("Icon")->GetComponent<eng::Image>()->renderedAlpha = 0;
  // The list changes only when built again, so the new alpha shows from here on.
  w.list.Build(w.engine.scenes);
  EXPECT_EQ(ItemOf(w.list, "Icon"), nullptr);
}

// Panel's scale acts on a child's offset as well as its size: Icon sits at 1 + 2 * 0.5 = 2. The
// minus sign of its own x scale survives into the size, -1 * 2 = -2, and that is what tells of the
// mirroring.
TEST(DrawList, PlacesItemsInTheWorldWithTheirScale) {
  World w;
  w.list.Build(w.engine.scenes);
  const eng::DrawItem* icon = ItemOf(w.list, "Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_NEAR(icon->position.x, 1 + 2 * 0.5f, 1e-5);  // under Panel at x=1, scale 2
  EXPECT_NEAR(icon->size.x, -2, 1e-5);                // 1 unit wide, scaled 2, mirrored
  EXPECT_NEAR(icon->size.y, 2, 1e-5);
  const eng::DrawItem* label = ItemOf(w.list, "Label");
  // 400 px count as 4 world units, 100 px to the unit, so Panel's scale makes the box 8 wide.
  EXPECT_NEAR(label->size.x, 2 * 4.0f, 1e-5);  // the text's 400 px box, scaled 2
}
