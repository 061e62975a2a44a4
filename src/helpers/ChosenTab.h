#pragma once
// Shows which tab is chosen: Choose(n) (bound beside the tab's own click) leaves tab n in
// full colour and a little bigger, and dims the others, so a child sees which shelf the
// board below is showing. Before any choice every tab is in full colour.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

class ChosenTab : public eng::Component {
  ENG_COMPONENT(ChosenTab)
 public:
  std::vector<eng::WeakRef> tabs;
  float grow = 1.12f;   // the chosen tab's size against its own
  float dimmed = 0.7f;  // the colour of the others, as a share of full

  void Awake() override;
  /// Marks tab `n` (counted from 0) as the chosen one.
  void Choose(int n);
  /// The chosen tab, or -1 before any choice.
  int Chosen() const { return chosen_; }

  static void Reflect(eng::TypeBuilder<ChosenTab>& t) {
    t.Field("tabs", &ChosenTab::tabs).Field("grow", &ChosenTab::grow, 1, 2).Field("dimmed", &ChosenTab::dimmed, 0, 1);
    t.Method("Choose", &ChosenTab::Choose);
  }

 private:
  std::vector<float> size_;  // each tab's factor now; applied relatively, as a button's press is
  int chosen_ = -1;
};
