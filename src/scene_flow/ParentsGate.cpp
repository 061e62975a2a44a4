#include "scene_flow/ParentsGate.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"

ENG_REGISTER(ParentsGate, "ParentsGate")

eng::Ref<ParentsGate> ParentsGate::current_;

namespace {
// The two numbers of the sum lie in 3..9, so the answer lies in 6..18 and the wrong answers
// (one to three away) stay between 3 and 21: no answer is told apart by being odd-looking.
constexpr int kLow = 3, kHigh = 9;
}  // namespace

std::string NumberWord(int n) {
  static const std::array<const char*, 21> words = {
      "zero",  "one",    "two",    "three",    "four",     "five",    "six",
      "seven", "eight",  "nine",   "ten",      "eleven",   "twelve",  "thirteen",
      "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
  return n >= 0 && n < static_cast<int>(words.size()) ? words[n] : std::to_string(n);
}

void ParentsGate::Reflect(eng::TypeBuilder<ParentsGate>& t) {
  t.SurvivesSceneLoads();
  t.Field("Panel", &ParentsGate::Panel).Field("BlockPanel", &ParentsGate::BlockPanel);
  t.Field("Question", &ParentsGate::Question).Field("Answers", &ParentsGate::Answers);
  t.Method("Answer", &ParentsGate::Answer).Method("Close", &ParentsGate::Close);
  t.Validate([](const ParentsGate& g, eng::LoadContext& ctx) {
    if (!g.Panel) ctx.Error("Panel is not set");
    if (!g.BlockPanel) ctx.Error("BlockPanel (the blocking layer) is not set");
    if (!g.Question) ctx.Error("Question is not set");
    if (g.Answers.size() < 3) ctx.Error("Answers needs three labels, has " + std::to_string(g.Answers.size()));
    for (size_t i = 0; i < g.Answers.size(); ++i)
      if (!g.Answers[i]) ctx.Error("Answers[" + std::to_string(i) + "] is not set");
  });
}

ParentsGate* ParentsGate::Current() { return current_; }

void ParentsGate::Awake() {
  eng::SceneManager& scenes = eng::Engine::Current().scenes;
  if (ParentsGate* kept = current_; kept && kept != this) {
    scenes.Destroy(gameObject);  // the first scene was loaded again: the first gate stays
    return;
  }
  current_ = this;
  scenes.DontDestroyOnLoad(gameObject);
  Show(false);
}

void ParentsGate::Ask(eng::Callback onPass) {
  const int a = eng::Random::Range(kLow, kHigh + 1), b = eng::Random::Range(kLow, kHigh + 1);
  const int sum = a + b;
  // Two different wrong answers near the right one, one each side or both on one side.
  std::array<int, 6> offsets = {-3, -2, -1, 1, 2, 3};
  const int first = eng::Random::Range(6);
  std::swap(offsets[0], offsets[first]);
  const int second = eng::Random::Range(1, 6);
  std::swap(offsets[1], offsets[second]);
  right_ = eng::Random::Range(3);
  int wrong = 0;
  for (int i = 0; i < static_cast<int>(Answers.size()); ++i) {
    const int shown = i == right_ ? sum : sum + offsets[std::min(wrong++, 5)];
    if (eng::Text* label = Answers[i]) label->text = std::to_string(shown);
  }
  if (eng::Text* q = Question) q->text = "What is " + NumberWord(a) + " plus " + NumberWord(b) + "?";
  onPass_ = std::move(onPass);
  open_ = true;
  Show(true);
}

void ParentsGate::Answer(int index) {
  if (!open_) return;
  eng::Callback pass = index == right_ ? std::move(onPass_) : eng::Callback();
  Close();
  pass.Run();
}

void ParentsGate::Close() {
  open_ = false;
  onPass_.Reset();
  Show(false);
}

void ParentsGate::Update() {
  // The scene that asked was replaced while the gate stood open: nobody waits behind it.
  if (open_ && !onPass_) Close();
}

void ParentsGate::Show(bool shown) {
  if (eng::GameObject* block = BlockPanel) block->SetActive(shown);
  if (eng::GameObject* panel = Panel) panel->SetActive(shown);
}
