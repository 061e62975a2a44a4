#pragma once
// The lift and return of a dragged table item, the same in every cooking step: begin drag
// records the item's world position, sibling index and parent and lifts it into the step's
// drag layer where it stands; each drag event moves it to the pointer; end drag tells
// whether it was let go within reach of a target and puts it back exactly where it was,
// hit or miss. It works on the step's own working fields (the item, its old parent, index
// and position), so a step's state stays where its data model keeps it.
//
// One begin is ended once: an end drag (or a drag event) that no begin opened does nothing,
// so a stray second end never counts a drop twice.
#include "platform/core/GameObject.h"

/// Whether world positions `a` and `b` lie strictly less than `reach` world units apart in
/// the x-y plane (z ignored); false when either is missing.
bool WithinReach(const eng::GameObject* a, const eng::GameObject* b, float reach);

class DragLift {
 public:
  /// Binds the helper to the step's fields; it must not outlive them (make it a member
  /// declared after them).
  DragLift(eng::WeakRef& item, eng::WeakRef& parent, int& index, eng::Vec3& position)
      : item_(item), parent_(parent), index_(index), position_(position) {}
  DragLift(const DragLift&) = delete;
  DragLift& operator=(const DragLift&) = delete;

  /// Begin drag of `obj`: records its place and re-parents it under `layer`, keeping its
  /// world position. A drag still open puts its own item back first, so none is stranded
  /// in the drag layer.
  void Lift(eng::GameObject* obj, eng::GameObject* layer);
  /// Whether an item is lifted: a begin drag that has not ended yet.
  bool Lifted() const { return lifted_ && item_.Get(); }
  /// Drag event: the lifted item follows the pointer; nothing when none is lifted.
  void Follow() const;
  /// Whether the lifted item stands strictly less than `reach` world units from `target`,
  /// measured between world positions in the x-y plane (z ignored).
  bool Reaches(const eng::GameObject* target, float reach) const;
  /// End drag: the lifted item goes back under its old parent, at its old sibling index and
  /// world position. False, and nothing done, when no item is lifted.
  bool PutBack();

 private:
  eng::WeakRef& item_;
  eng::WeakRef& parent_;
  int& index_;
  eng::Vec3& position_;
  bool lifted_ = false;
};
