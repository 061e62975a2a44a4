#pragma once
// Group alpha: alpha, interactable and blocks-pointer for an object and its subtree.
#include "platform/core/Reflection.h"

namespace eng {

class GroupAlpha : public Component {
  ENG_COMPONENT(GroupAlpha)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksPointer = true;

  /// Product of the alphas of this object's groups and its ancestors' groups.
  static float InheritedAlpha(const GameObject* obj);
  /// False when any group up the chain is not interactable.
  static bool InheritedInteractable(const GameObject* obj);
  /// False when any group up the chain lets the pointer through.
  static bool InheritedBlocksPointer(const GameObject* obj);

  static void Reflect(TypeBuilder<GroupAlpha>& t) {
    t.Field("alpha", &GroupAlpha::alpha).Field("interactable", &GroupAlpha::interactable);
    t.Field("blocksPointer", &GroupAlpha::blocksPointer);
  }
};

}  // namespace eng
