// Scene files with authoring faults: each one is a single error line naming the file, the
// object path and the field, nothing escapes as an exception, and the game stays where it is.
#include <gtest/gtest.h>

#include "platform/core/Assets.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

// A component with one field of each kind the loader has to bound.
class LoaderProbe : public eng::Component {
  ENG_COMPONENT(LoaderProbe)
 public:
  enum class Mode { Calm = 0, Busy = 1 };
  eng::Rect area{};
  int count = 1;
  std::vector<int> sizes;
  // The bad case 4294967296 is 2 to the power 32. Cut to 32 bits it would become 0 and pass as
  // Calm, so the range has to be checked on the JSON number before it is converted.
  Mode mode = Mode::Calm;
  int taken = 0;
  void Takes(int n) { taken = n; }
  static void Reflect(eng::TypeBuilder<LoaderProbe>& t) {
    // The two numbers after a field are its inclusive bounds: 10 loads and 11 is refused. Fields
    // without them, such as area and mode, fall under the general limit of -1000000 to 1000000.
    t.Field("area", &LoaderProbe::area).Field("count", &LoaderProbe::count, 1, 10);
    // For a list the bounds hold for each item, not for its length: [1, 200] fails at sizes[1].
    t.Field("sizes", &LoaderProbe::sizes, 0, 100).Field("mode", &LoaderProbe::mode);
    // Gives the event cases a method with an int parameter, so that both a text argument and a
    // number out of range can be refused.
    t.Method("Takes", &LoaderProbe::Takes);
  }
};
// Registering makes "LoaderProbe" usable as a "type" in the scene texts, and also puts its fields
// among those that NoComponentFieldIsUnbounded walks through.
ENG_REGISTER(LoaderProbe, "LoaderProbe")

std::string Repeat(const std::string& s, int n) {
  // Gives an empty text when n is 0, which Nested(1) relies on.
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// One object "A" carrying `component` (a JSON object text).
std::string WithComponent(const std::string& component) {
  // The object already has the id "a" and a LoaderProbe, so an event in `component` can target
  // "@a" and call Takes. `component` must not be empty, and may hold several objects separated by
  // commas.
  return R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "LoaderProbe"}, )" + component + "]}]}";
}

// `depth` objects named D, each the only child of the one before.
std::string Nested(int depth) {
  // `depth` must be at least 1. For 3 it writes two openings, the innermost D, then two closings.
  // Each object above the innermost adds two JSON levels, itself and its children list, so the
  // parser's limit on nesting is met at about half as many objects.
  return R"({"objects": [)" + Repeat(R"({"name": "D", "children": [)", depth - 1) + R"({"name": "D"})" +
         Repeat("]}", depth - 1) + "]}";
}

struct BadScene {
  // Becomes the last part of the gtest test name, so it must be unique and made of letters and
  // digits.
  std::string name;
  std::string json;
  std::string error;  // the one error line
};

// The columns in the two nesting errors follow from the texts. Nested opens 2 levels in its first
// 13 characters, then 2 more every 27. After 127 objects 256 levels are open, and the next brace
// is at 13 + 127 * 27 + 1 = 3443. In the event argument 7 levels are open before the first "[" at
// column 181, so the 250th bracket, at column 430, is the one too many.
std::vector<BadScene> BadScenes() {
  // The messages show the number as JSON holds it: 2e6 is a float and prints as 2000000.0, while a
  // whole number prints plain. 18446744073709551615 does not fit a signed 64-bit integer and must
  // be reported as written, not wrapped round to -1.
  return {
      {"rootNameNotText", R"({"objects": [{"name": ["x"]}]})", "Bad.json: objects[0]: name: missing or not a text"},
      {"childNameNotText", R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": 5}]}]})",
       "Bad.json: A/children[1]: name: missing or not a text"},
      {"idNotText", R"({"objects": [{"name": "A", "id": 3}]})", "Bad.json: A: id: expected a text"},
      {"tagNotText", R"({"objects": [{"name": "A", "tag": {}}]})", "Bad.json: A: tag: expected a text"},
      {"activeNotBool", R"({"objects": [{"name": "A", "active": "yes"}]})",
       "Bad.json: A: active: expected true or false"},
      {"positionTooFar", R"({"objects": [{"name": "A", "position": [0, 2e6, 0]}]})",
       "Bad.json: A: position[1]: 2000000.0 is out of range (-1000000 to 1000000)"},
      {"rotationText", R"({"objects": [{"name": "A", "rotation": "90"}]})",
       "Bad.json: A: rotation: expected a list of 3 numbers"},
      {"scaleHuge", R"({"objects": [{"name": "A", "scale": 1e300}]})",
       "Bad.json: A: scale: 1e+300 is out of range (-1000000 to 1000000)"},
      {"childNotObject", R"({"objects": [{"name": "A", "children": [3]}]})",
       "Bad.json: A/children[0]: an object must be a JSON object"},
      {"componentsNotList", R"({"objects": [{"name": "A", "components": {}}]})",
       "Bad.json: A: components: expected a list"},
      {"maxParticlesHuge", WithComponent(R"({"type": "ParticleEmitter", "maxParticles": 2147483647})"),
       "Bad.json: A: ParticleEmitter.maxParticles: 2147483647 is out of range (0 to 5000)"},
      {"maxParticlesNegative", WithComponent(R"({"type": "ParticleEmitter", "maxParticles": -1})"),
       "Bad.json: A: ParticleEmitter.maxParticles: -1 is out of range (0 to 5000)"},
      {"rateHuge", WithComponent(R"({"type": "ParticleEmitter", "rate": 100000})"),
       "Bad.json: A: ParticleEmitter.rate: 100000 is out of range (0 to 5000)"},
      {"floatBeyondTheDefault", WithComponent(R"({"type": "ParticleEmitter", "speed": 1e7})"),
       "Bad.json: A: ParticleEmitter.speed: 10000000.0 is out of range (-1000000 to 1000000)"},
      {"colourPartHuge", WithComponent(R"({"type": "ParticleEmitter", "startColor": [1, 1, 1e9]})"),
       "Bad.json: A: ParticleEmitter.startColor[2]: 1000000000.0 is out of range (-1000000 to 1000000)"},
      {"intBeyondInt64", WithComponent(R"({"type": "LoaderProbe", "count": 18446744073709551615})"),
       "Bad.json: A: LoaderProbe.count: 18446744073709551615 is out of range (1 to 10)"},
      {"intAboveItsRange", WithComponent(R"({"type": "LoaderProbe", "count": 11})"),
       "Bad.json: A: LoaderProbe.count: 11 is out of range (1 to 10)"},
      {"intNotWhole", WithComponent(R"({"type": "LoaderProbe", "count": 2.5})"),
       "Bad.json: A: LoaderProbe.count: expected an integer"},
      {"listItemOutOfRange", WithComponent(R"({"type": "LoaderProbe", "sizes": [1, 200]})"),
       "Bad.json: A: LoaderProbe.sizes[1]: 200 is out of range (0 to 100)"},
      {"enumHuge", WithComponent(R"({"type": "LoaderProbe", "mode": 4294967296})"),
       "Bad.json: A: LoaderProbe.mode: 4294967296 is out of range (-1000000 to 1000000)"},
      {"rectShort", WithComponent(R"({"type": "LoaderProbe", "area": [1, 2, 3]})"),
       "Bad.json: A: LoaderProbe.area: expected a rectangle [x, y, width, height]"},
      {"rectAsObject", WithComponent(R"({"type": "LoaderProbe", "area": {"x": 0, "y": 0, "width": 1, "height": 1}})"),
       "Bad.json: A: LoaderProbe.area: expected a rectangle [x, y, width, height]"},
      {"rectNegativeWidth", WithComponent(R"({"type": "LoaderProbe", "area": [0, 0, -1, 2]})"),
       "Bad.json: A: LoaderProbe.area: a rectangle's width and height must not be negative"},
      {"eventArgWrongType",
       WithComponent(
           R"({"type": "Button", "onClick": [{"target": "@a", "component": "LoaderProbe", "method": "Takes", "arg": "six"}]})"),
       "Bad.json: A: Button.onClick[0]: LoaderProbe.Takes takes an int"},
      {"eventArgHuge",
       WithComponent(
           R"({"type": "Button", "onClick": [{"target": "@a", "component": "LoaderProbe", "method": "Takes", "arg": 1e12}]})"),
       "Bad.json: A: Button.onClick[0].arg: 1000000000000.0 is out of range (-1000000 to 1000000)"},
      // Copying a value this deep would overflow the stack: the text is refused before anything
      // is built from it.
      {"eventArgNestedDeep",
       WithComponent(
           R"({"type": "Button", "onClick": [{"target": "@a", "component": "LoaderProbe", "method": "Takes", "arg": )" +
           Repeat("[", 20000) + Repeat("]", 20000) + "}]}"),
       "Bad.json: nested more than 256 lists or objects deep at line 1, column 430"},
      {"childrenNestedThousandsDeep", Nested(5000),
       "Bad.json: nested more than 256 lists or objects deep at line 1, column 3443"},
      {"numberBeyondDouble", "{\n  \"objects\": [{\"name\": \"A\", \"position\": [1e400, 0, 0]}]}",
       "Bad.json: syntax error at line 2, column 42: number overflow parsing '1e400'"},
      {"missingComma", "{\"objects\": [\n  {\"name\": \"A\"}\n  {\"name\": \"B\"}]}",
       "Bad.json: syntax error at line 3, column 3: while parsing array - unexpected '{'; expected ']'"},
      {"notAScene", "[1, 2]", "Bad.json: the scene needs an \"objects\" list"},
  };
}

class BrokenSceneFile : public ::testing::TestWithParam<BadScene> {};

// Each text goes through twice: straight into BuildScene to see the exact errors, then through the
// scene manager to see that the same line is logged and the running scene survives.
TEST_P(BrokenSceneFile, IsOneErrorNamingFileObjectAndFieldAndLoadsNothing) {
  TestWorld w(false);
  w.AddScene("Good", R"({"objects": [{"name": "Stay"}]})");
  ASSERT_TRUE(w.Load("Good"));
  // Declared outside the macro, because ASSERT_NO_THROW runs its statement in a scope of its own
  // and the result is needed afterwards.
  eng::SceneBuild b;
  ASSERT_NO_THROW(b = eng::BuildScene("Bad", GetParam().json, "Bad.json", w.engine.assets));
  // Comparing whole lists checks the wording and the count together, so a second error from the
  // same fault fails the test.
  EXPECT_EQ(b.errors, std::vector<std::string>{GetParam().error});
  w.AddScene("Bad", GetParam().json);
  // Drops what loading Good may have logged, so the lines found below come from the failed load.
  w.ClearLog();
  EXPECT_FALSE(w.Load("Bad"));
  EXPECT_TRUE(w.Logged(GetParam().error));
  EXPECT_TRUE(w.Logged("Scene 'Bad' has errors; staying in 'Good'"));
  EXPECT_EQ(w.engine.scenes.ActiveName(), "Good");
  // The object itself must still be there, not only the active name: the old scene may not be
  // taken down before the new one has been built without errors.
  EXPECT_NE(w.engine.scenes.Find("Stay"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenSceneFile, ::testing::ValuesIn(BadScenes()),
                         [](const auto& info) { return info.param.name; });

TEST(SceneLimits, ValuesAtTheLimitsLoad) {
  TestWorld w(false);
  // Exactly at the limit, so this fails if the loader compares one too strictly or if the text's
  // own nesting limit is met first.
  w.AddScene("Deep", Nested(eng::kMaxObjectDepth));
  // The empty check is needed because front() on an empty list is undefined.
  ASSERT_TRUE(w.Load("Deep")) << (w.Log().empty() ? "" : w.Log().front());
  // One "D/" fewer than the depth, then the last D: the path has as many names as there are
  // objects, so finding it proves that none was cut off.
  const std::string deepest = Repeat("D/", eng::kMaxObjectDepth - 1) + "D";
  EXPECT_NE(w.engine.scenes.FindPath(deepest), nullptr);

  // Each number sits on a bound that BadScenes passes: 5000 and 0 for the emitter, and both ends
  // of the general limit. All bounds are inclusive.
  w.AddScene("Edges", WithComponent(R"({"type": "ParticleEmitter", "maxParticles": 5000, "rate": 0, "speed": -1000000},
      {"type": "Button", "onClick": [{"target": "@a", "component": "LoaderProbe", "method": "Takes", "arg": 1000000}]})"));
  ASSERT_TRUE(w.Load("Edges")) << (w.Log().empty() ? "" : w.Log().front());
}

TEST(SceneLimits, RectangleAndRangedFieldsReadTheirValues) {
  TestWorld w(false);
  w.AddScene("S", R"({"objects": [{"name": "A", "components": [
      {"type": "LoaderProbe", "area": [-1.5, 2, 3, 0.25], "count": 10, "sizes": [0, 100], "mode": 1}]}]})");
  ASSERT_TRUE(w.Load("S")) << (w.Log().empty() ? "" : w.Log().front());
  auto* p = w.Get("A")->GetComponent<LoaderProbe>();
  ASSERT_NE(p, nullptr);
  // The parentheses keep the commas between the braces from being read as separate macro
  // arguments.
  EXPECT_EQ(p->area, (eng::Rect{-1.5f, 2, 3, 0.25f}));
  // The rectangle spans x from -1.5 to -1.5 + 3 = 1.5 and y from 2 to 2.25. The far corner still
  // counts as inside, while 1.6 lies beyond the right edge. These corner values are exact in
  // binary, so the edge comparison has no rounding in it.
  EXPECT_TRUE(p->area.Contains({1.5f, 2.25f}));
  EXPECT_FALSE(p->area.Contains({1.6f, 2}));
  EXPECT_EQ(p->count, 10);
  EXPECT_EQ(p->sizes, (std::vector<int>{0, 100}));
  EXPECT_EQ(p->mode, LoaderProbe::Mode::Busy);
}

// No field of any registered component takes a number beyond the limit without an error
// about that field, whatever shape the number comes in.
TEST(SceneLimits, NoComponentFieldIsUnbounded) {
  TestWorld w(false);
  // One shape cannot fit all fields: a plain number suits scalars, and the lists suit pairs,
  // triples, rectangles and nested lists. Where a shape does not fit, the complaint about the
  // wrong form counts just as well.
  const std::vector<std::string> shapes = {"1e7", "-1e7", "[1e7, 0]", "[0, 0, 1e7]", "[0, 0, 0, 1e7]", "[[1e7]]"};
  int fields = 0;
  for (const eng::TypeInfo* type : eng::Registry::All()) {
    if (!type->make) continue;
    for (const eng::FieldInfo& field : type->fields) {
      ++fields;
      for (const std::string& value : shapes) {
        const std::string json = R"({"objects": [{"name": "A", "components": [{"type": ")" + type->name + R"(", ")" +
                                 field.name + R"(": )" + value + "}]}]}";
        eng::SceneBuild b;
        ASSERT_NO_THROW(b = eng::BuildScene("S", json, "S.json", w.engine.assets)) << json;
        // Stops before any index or colon, so it matches both "A: Type.field: ..." and "A:
        // Type.field[2]: ...".
        const std::string about = "A: " + type->name + "." + field.name;
        bool reported = false;
        // Other errors are allowed beside it, for instance about another field of the same
        // component; one line about this field is enough.
        for (const std::string& e : b.errors) reported |= e.find(about) != std::string::npos;
        EXPECT_TRUE(reported) << type->name << "." << field.name << " took " << value;
      }
    }
  }
  // Keeps the test from passing without having checked anything, should the registry be empty.
  EXPECT_GT(fields, 50);  // the game's and the engine's components are all registered here
}

}  // namespace
