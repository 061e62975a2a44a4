// References that cannot dangle: scene fields, run-time listeners and stored callbacks all
// read as empty once their target is destroyed, and --check names a kept component that
// points into a scene that will be replaced.
#include <gtest/gtest.h>

#include "app/Check.h"
#include "audio/AudioManager.h"
#include "platform/core/Callback.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/ui/Button.h"
#include "platform/services/AudioSource.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

// Keeps its object across scene loads and holds references into the scene around it.
class Keeper : public eng::Component {
  ENG_COMPONENT(Keeper)
 public:
  eng::WeakRef other;
  eng::Ref<eng::Button> button;
  std::vector<eng::WeakRef> list;
  void Awake() override { eng::Engine::Current().scenes.DontDestroyOnLoad(gameObject); }
  static void Reflect(eng::TypeBuilder<Keeper>& t) {
    t.SurvivesSceneLoads();
    t.Field("other", &Keeper::other).Field("button", &Keeper::button).Field("list", &Keeper::list);
  }
};
ENG_REGISTER(Keeper, "Keeper")

// A scene component that listens to a button that outlives it.
class Listener : public eng::Component {
  ENG_COMPONENT(Listener)
 public:
  int heard = 0;
  static inline int heardTotal = 0;
};
ENG_REGISTER(Listener, "Listener")

class Base : public eng::Component {
  ENG_COMPONENT(Base)
};
ENG_REGISTER(Base, "Base")
class Derived : public Base {
  ENG_COMPONENT(Derived)
 public:
  static void Reflect(eng::TypeBuilder<Derived>& t) { t.Base<Base>(); }
};
ENG_REGISTER(Derived, "Derived")

const char* kKept = R"({"objects": [
  {"name": "Kept", "components": [{"type": "Button"},
    {"type": "Keeper", "other": "@scenery", "button": "@sceneButton", "list": ["@scenery", "@inside"]}],
   "children": [{"name": "Inside", "id": "inside"}]},
  {"name": "Scenery", "id": "scenery"},
  {"name": "SceneButton", "id": "sceneButton", "components": [{"type": "Button"}]},
  {"name": "Ear", "components": [{"type": "Listener"}]}]})";

}  // namespace

TEST(WeakRef, FieldsOfAKeptComponentReadEmptyOnceTheirSceneIsGone) {
  TestWorld w(false);
  w.AddScene("A", kKept);
  w.AddScene("B", R"({"objects": [{"name": "Nothing"}]})");
  ASSERT_TRUE(w.Load("A"));
  w.Frames(1);
  Keeper* k = w.Get("Kept")->GetComponent<Keeper>();
  ASSERT_EQ(k->other.Get(), w.Get("Scenery"));
  ASSERT_EQ(k->button.Get(), w.Get("SceneButton")->GetComponent<eng::Button>());

  w.engine.scenes.LoadScene("B");
  w.Frames(1);
  ASSERT_EQ(w.Get("Kept")->GetComponent<Keeper>(), k);  // the keeper itself lives on
  EXPECT_EQ(k->other.Get(), nullptr);
  EXPECT_EQ(k->button.Get(), nullptr);
  EXPECT_FALSE(k->other);
  ASSERT_EQ(k->list.size(), 2u);
  EXPECT_EQ(k->list[0].Get(), nullptr);
  EXPECT_EQ(k->list[1].Get(), w.Get("Kept/Inside"));  // its own child travels with it
}

TEST(WeakRef, TheAudioManagerOutlivesAPlayerAuthoredOutsideIt) {
  // The music player sits on a scene object of its own: after the next load the manager's
  // field empties and turning the music down touches nothing.
  TestWorld w(false);
  w.AddScene("A", R"({"objects": [
    {"name": "Music", "id": "music", "components": [{"type": "AudioSource"}]},
    {"name": "AudioManager", "tag": "Audio", "components": [{"type": "AudioManager", "bgmSrc": "@music"}]}]})");
  w.AddScene("B", R"({"objects": []})");
  ASSERT_TRUE(w.Load("A"));
  w.Frames(1);
  AudioManager* am = AudioManager::instance;
  ASSERT_NE(am, nullptr);
  ASSERT_NE(am->bgmSrc.Get(), nullptr);
  w.engine.scenes.LoadScene("B");
  w.Frames(1);
  ASSERT_EQ(AudioManager::instance.Get(), am);
  EXPECT_EQ(am->bgmSrc.Get(), nullptr);
  am->BGMvolume = 0.5f;
  am->BGMVolumeControl();  // the sanitizer build would flag a read of the freed player
}

TEST(WeakRef, StaticInstancesEmptyWithTheirScene) {
  TestWorld w(false);
  w.AddScene("A",
             R"({"objects": [{"name": "AudioManager", "tag": "Audio", "components": [{"type": "AudioManager"}]}]})");
  w.AddScene("B", R"({"objects": []})");
  ASSERT_TRUE(w.Load("A"));
  w.Frames(1);
  ASSERT_NE(AudioManager::instance.Get(), nullptr);
  w.engine.scenes.Destroy(w.Get("AudioManager"));
  w.Frames(1);
  EXPECT_EQ(AudioManager::instance.Get(), nullptr);
}

TEST(Listeners, AListenerOfADestroyedComponentNeverRunsAndIsDropped) {
  TestWorld w(false);
  w.AddScene("A", kKept);
  w.AddScene("B", R"({"objects": []})");
  ASSERT_TRUE(w.Load("A"));
  w.Frames(1);
  eng::Button* kept = w.Get("Kept")->GetComponent<eng::Button>();
  Listener* ear = w.Get("Ear")->GetComponent<Listener>();
  kept->onClick.AddListener(ear, [ear] { ++ear->heard; });
  kept->onClick.Invoke();
  EXPECT_EQ(ear->heard, 1);

  w.engine.scenes.LoadScene("B");  // the listener's scene goes; the button stays
  w.Frames(1);
  EXPECT_EQ(kept->onClick.RuntimeListenerCount(), 0);
  kept->onClick.Invoke();  // would write into the freed listener
  Listener::heardTotal = 0;
  kept->onClick.AddListener(kept, [] { ++Listener::heardTotal; });
  kept->onClick.Invoke();
  EXPECT_EQ(Listener::heardTotal, 1);
}

TEST(Listeners, RemovedOneByOneByIdOrByOwnerAlsoWhileRunning) {
  TestWorld w(false);
  w.AddScene("A", kKept);
  ASSERT_TRUE(w.Load("A"));
  w.Frames(1);
  eng::Event& ev = w.Get("SceneButton")->GetComponent<eng::Button>()->onClick;
  Listener* ear = w.Get("Ear")->GetComponent<Listener>();
  eng::Button* other = w.Get("Kept")->GetComponent<eng::Button>();
  std::vector<std::string> ran;
  eng::Event::ListenerId self = 0, later = 0;
  self = ev.AddListener(ear, [&] {
    ran.push_back("self");
    EXPECT_TRUE(ev.RemoveListener(self));                  // removes itself while running
    ev.AddListener(ear, [&] { ran.push_back("added"); });  // waits for the next Invoke
  });
  later = ev.AddListener(other, [&] { ran.push_back("other"); });
  ev.AddListener(ear, [&] {
    ran.push_back("ear2");
    ev.RemoveListener(later);  // already ran this time; gone next time
  });
  ev.Invoke();
  EXPECT_EQ(ran, (std::vector<std::string>{"self", "other", "ear2"}));
  ran.clear();
  ev.Invoke();
  EXPECT_EQ(ran, (std::vector<std::string>{"ear2", "added"}));
  EXPECT_FALSE(ev.RemoveListener(self));
  ev.RemoveListeners(ear);
  EXPECT_EQ(ev.RuntimeListenerCount(), 0);
  ran.clear();
  ev.Invoke();
  EXPECT_TRUE(ran.empty());
}

TEST(Listeners, AStoredCallbackNeverRunsIntoItsDestroyedOwner) {
  TestWorld w(false);
  w.AddScene("A", kKept);
  ASSERT_TRUE(w.Load("A"));
  w.Frames(1);
  Listener* ear = w.Get("Ear")->GetComponent<Listener>();
  eng::Callback cb(ear, [ear] { ++ear->heard; });
  EXPECT_TRUE(cb.Run());
  EXPECT_EQ(ear->heard, 1);
  w.engine.scenes.Destroy(w.Get("Ear"));
  EXPECT_TRUE(cb) << "destroys take effect at the end of the frame";
  w.Frames(1);
  EXPECT_FALSE(cb);
  EXPECT_FALSE(cb.Run());
  EXPECT_FALSE(eng::Callback().Run());
}

TEST(SurvivalCheck, NamesAKeptComponentThatPointsOutsideItsRoot) {
  TestWorld w(false);  // objects are made inside a running engine
  eng::Assets none;
  eng::SceneBuild bad = eng::BuildScene("A", kKept, "A.json", none);
  // Still playable (the references just empty), so a warning that only --check fails on.
  EXPECT_TRUE(bad.errors.empty()) << ::testing::PrintToString(bad.errors);
  ASSERT_EQ(bad.warnings.size(), 3u) << ::testing::PrintToString(bad.warnings);
  const std::string all = ::testing::PrintToString(bad.warnings);
  for (const char* want : {"A.json: Kept: Keeper.other: survives scene loads but points at 'Scenery', which does not",
                           "A.json: Kept: Keeper.button: survives scene loads but points at 'SceneButton'",
                           "A.json: Kept: Keeper.list[0]: survives scene loads but points at 'Scenery'"})
    EXPECT_NE(all.find(want), std::string::npos) << want << "\nin " << all;

  // --check fails on it, naming both ends.
  w.AddScene("Kept", kKept);
  const std::vector<std::string> checked = app::CheckAll(w.engine);
  EXPECT_NE(::testing::PrintToString(checked).find("Keeper.other: survives scene loads but points at 'Scenery'"),
            std::string::npos)
      << ::testing::PrintToString(checked);

  // Pointing inside its own root is fine, and plain scene components may point anywhere.
  eng::SceneBuild good = eng::BuildScene("A", R"({"objects": [
    {"name": "Kept", "components": [{"type": "Keeper", "other": "@inside", "list": ["@inside"]}],
     "children": [{"name": "Inside", "id": "inside"}]},
    {"name": "Plain", "id": "plain", "components": [{"type": "Slider", "handle": "@inside"}]}]})",
                                         "A.json", none);
  EXPECT_TRUE(good.errors.empty()) << ::testing::PrintToString(good.errors);
  EXPECT_TRUE(good.warnings.empty()) << ::testing::PrintToString(good.warnings);
}

TEST(FindObjectOfType, ByIndexFindsLiveComponentsAndDerivedClasses) {
  TestWorld w(false);
  w.AddScene("A", R"({"objects": [
    {"name": "Hidden", "active": false, "components": [{"type": "Derived"}]},
    {"name": "Shown", "components": [{"type": "Derived"}]}]})");
  ASSERT_TRUE(w.Load("A"));
  w.Frames(1);
  eng::SceneManager& s = w.engine.scenes;
  EXPECT_EQ(s.FindObjectOfType<Derived>(), w.Get("Shown")->GetComponent<Derived>());
  EXPECT_EQ(s.FindObjectOfType<Base>(), w.Get("Shown")->GetComponent<Derived>());
  EXPECT_EQ(s.FindObjectOfType<Listener>(), nullptr);
  s.Destroy(w.Get("Shown"));
  EXPECT_EQ(s.FindObjectOfType<Derived>(), nullptr) << "a pending destroy no longer counts";
  w.Frames(1);
  w.Find("Hidden")->SetActive(true);
  EXPECT_EQ(s.FindObjectOfType<Base>(), w.Get("Hidden")->GetComponent<Derived>());
}
