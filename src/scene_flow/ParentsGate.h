#pragma once
// The parents' gate: stands in front of every way out of the game and every grown-up
// control. Its card shows a grown-up picture (so a child sees at once that it is not for
// them) and asks, in the grown-up's language, for three digits written as words ("Tap these
// numbers in order: seven, two, five") on a keypad of ten. A grown-up reads and taps them in
// seconds; a child who cannot read yet can only guess, and the first wrong key shuts the
// gate: a random tapper gets through about once in a thousand openings. The close button
// shuts it too, and each opening asks new digits.
//
// One gate serves the whole run: it is made in the first scene, survives every load (a later
// copy removes itself), and scenes reach it through a ParentsGateLink on their button.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Reflection.h"
#include "platform/scene/ui/Text.h"

class ParentsGate : public eng::Component {
  ENG_COMPONENT(ParentsGate)
 public:
  /// How many digits a grown-up taps.
  static constexpr int kDigits = 3;

  /// The gate's card with the question and the keypad, shown while it asks.
  eng::WeakRef Panel;
  /// The layer that blocks the scene while the gate is open.
  eng::WeakRef BlockPanel;
  /// Where the question and the digits' words are written.
  eng::Ref<eng::Text> Question;
  eng::Ref<eng::Text> Digits;
  /// The card's title ("For grown-ups"), optional.
  eng::Ref<eng::Text> Title;
  /// One mark per digit tapped right, shown as the grown-up goes (optional).
  std::vector<eng::WeakRef> Marks;

  /// The gate kept for the run, or nullptr when the first scene made none.
  static ParentsGate* Current();
  /// Opens the gate with new digits; `onPass` runs once if all are tapped in order.
  void Ask(eng::Callback onPass);
  /// The keypad's key `digit` (0 to 9) was tapped: the next right digit brings the grown-up
  /// one step on (the last one through); a wrong one shuts the gate.
  void Press(int digit);
  /// Shuts the gate; the waiting call is dropped.
  void Close();
  bool IsOpen() const { return open_; }
  /// The digits asked now (for tests and tools).
  const std::array<int, kDigits>& Asked() const { return code_; }
  /// How often a gate was opened, and passed, in this run (the child simulator's tally).
  static int Openings() { return openings_; }
  static int Passes() { return passes_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void Reflect(eng::TypeBuilder<ParentsGate>& t);

 private:
  void Show(bool shown);
  void ShowMarks();
  bool open_ = false;
  std::array<int, kDigits> code_{};
  int entered_ = 0;
  eng::Callback onPass_;
  static eng::Ref<ParentsGate> current_;
  static int openings_, passes_;
};
