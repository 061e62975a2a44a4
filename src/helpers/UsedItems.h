#pragma once
// Shows what has been used: an item of `items` that has had its turn (it took drags once)
// and stands on the table again without taking them is faded to `alpha`, so a child sees
// that it went into the bowl and does not try it again. The step's bookkeeping is untouched.
#include <vector>

#include "platform/core/Reflection.h"

class UsedItems : public eng::Component {
  ENG_COMPONENT(UsedItems)
 public:
  std::vector<eng::WeakRef> items;
  float alpha = 0.35f;

  void Awake() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<UsedItems>& t) {
    t.Field("items", &UsedItems::items).Field("alpha", &UsedItems::alpha, 0, 1);
  }

 private:
  std::vector<char> offered_, used_;
};
