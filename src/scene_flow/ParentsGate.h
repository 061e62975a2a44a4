#pragma once
// The parents' gate: stands in front of every way out of the game and every grown-up
// control. It asks a sum with the numbers written as words ("What is seven plus five?"),
// which a child who cannot read yet cannot answer, and offers three answers; only the right
// one lets the grown-up through, a wrong one (or the close button) shuts the gate.
//
// One gate serves the whole run: it is made in the first scene, survives every load (a later
// copy removes itself), and scenes reach it through a ParentsGateLink on their button.
#include <string>
#include <vector>

#include "platform/Callback.h"
#include "platform/Reflection.h"
#include "platform/ui/Text.h"

class ParentsGate : public eng::Component {
  ENG_COMPONENT(ParentsGate)
 public:
  /// The gate's card with the question and the answers, shown while it asks.
  eng::WeakRef Panel;
  /// The layer that blocks the scene while the gate is open.
  eng::WeakRef BlockPanel;
  /// Where the question is written.
  eng::Ref<eng::Text> Question;
  /// The labels of the answer buttons; button i calls Answer(i).
  std::vector<eng::Ref<eng::Text>> Answers;

  /// The gate kept for the run, or nullptr when the first scene made none.
  static ParentsGate* Current();
  /// Opens the gate with a new question; `onPass` runs once if the right answer is given.
  void Ask(eng::Callback onPass);
  /// The answer button `index` was tapped: the right one runs the waiting call; any answer
  /// shuts the gate.
  void Answer(int index);
  /// Shuts the gate; the waiting call is dropped.
  void Close();
  bool IsOpen() const { return open_; }
  /// How often a gate was opened, and passed, in this run (the child simulator's tally).
  static int Openings() { return openings_; }
  static int Passes() { return passes_; }

  void Awake() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<ParentsGate>& t);

 private:
  void Show(bool shown);
  bool open_ = false;
  int right_ = 0;  // index of the right answer
  eng::Callback onPass_;
  static eng::Ref<ParentsGate> current_;
  static int openings_, passes_;
};

/// The number as an English word, for 0 to 20 ("seven").
std::string NumberWord(int n);
