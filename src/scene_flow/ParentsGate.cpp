/*
 * Runs one question at a time. Ask draws the digits, keeps the callback and opens the card; Press
 * compares each tap with the next digit; Close puts the gate back to its shut state. A wrong
 * digit, the back key and a finished answer all go through Close. The instance in current_ is kept
 * across scene loads.
 */
#include "scene_flow/ParentsGate.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/OnTop.h"
#include "platform/services/Texts.h"

ENG_REGISTER(ParentsGate, "ParentsGate")

eng::Ref<ParentsGate> ParentsGate::current_;
int ParentsGate::openings_ = 0;
int ParentsGate::passes_ = 0;

void ParentsGate::Reflect(eng::TypeBuilder<ParentsGate>& t) {
  t.SurvivesSceneLoads();
  t.Field("Panel", &ParentsGate::Panel).Field("BlockPanel", &ParentsGate::BlockPanel);
  t.Field("Question", &ParentsGate::Question).Field("Digits", &ParentsGate::Digits);
  t.Field("Title", &ParentsGate::Title).Field("Marks", &ParentsGate::Marks);
  t.Method("Press", &ParentsGate::Press).Method("Close", &ParentsGate::Close);
  t.Validate([](const ParentsGate& g, eng::LoadContext& ctx) {
    if (!g.Panel) ctx.Error("Panel is not set");
    if (!g.BlockPanel) ctx.Error("BlockPanel (the blocking layer) is not set");
    if (!g.Question) ctx.Error("Question is not set");
    if (!g.Digits) ctx.Error("Digits (where the digits' words go) is not set");
    for (size_t i = 0; i < g.Marks.size(); ++i)
      if (!g.Marks[i]) ctx.Error("Marks[" + std::to_string(i) + "] is not set");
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

// The back key's handler captures this gate, so it must go when the gate does.
void ParentsGate::OnDestroy() { eng::OnTop::RemoveCurrent(this); }

void ParentsGate::Ask(eng::Callback onPass) {
  // Three different digits, so that no key is pressed twice and each word is its own.
  for (int i = 0; i < kDigits; ++i) {
    bool again = true;
    while (again) {
      code_[i] = eng::Random::Range(10);
      again = false;
      // Compares the draw with the earlier digits only: after 7, a second 7 is drawn again, while
      // the first digit has nothing to clash with.
      for (int j = 0; j < i; ++j) again = again || code_[j] == code_[i];
    }
  }
  const eng::Texts& texts = eng::Engine::Current().texts;
  std::string words;
  for (int i = 0; i < kDigits; ++i) words += (i ? ", " : "") + texts.Digit(code_[i]);
  if (eng::Text* q = Question) q->text = texts.Get("gateAsk");
  if (eng::Text* d = Digits) d->text = words;
  if (eng::Text* title = Title) title->text = texts.Get("gateTitle");
  onPass_ = std::move(onPass);
  entered_ = 0;
  open_ = true;
  ++openings_;
  // The back key shuts the gate before anything under it hears the key.
  eng::OnTop::AddCurrent(this, eng::OnTop::kGate, [this] { Close(); });
  Show(true);
  ShowMarks();
}

void ParentsGate::Press(int digit) {
  if (!open_) return;
  // The third right digit closes the gate, so entered_ is 0 to 2 here and the index stays inside
  // code_. If 7, 2, 5 is asked, tapping 7 and then 5 shuts the gate.
  if (digit != code_[entered_]) return Close();
  ++entered_;
  ShowMarks();
  if (entered_ < kDigits) return;
  ++passes_;
  // Close resets onPass_, so the callback is moved out first. It runs after Close, so if it calls
  // Ask, the new question is not wiped.
  eng::Callback pass = std::move(onPass_);
  Close();
  pass.Run();
}

void ParentsGate::Close() {
  open_ = false;
  onPass_.Reset();
  entered_ = 0;
  eng::OnTop::RemoveCurrent(this);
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

void ParentsGate::ShowMarks() {
  // With entered_ at 2, marks 0 and 1 show; at 0, as Ask leaves it, none do.
  for (size_t i = 0; i < Marks.size(); ++i)
    if (eng::GameObject* m = Marks[i].Get()) m->SetActive(static_cast<int>(i) < entered_);
}
