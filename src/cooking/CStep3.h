#pragma once
// The bowl drop step: the player drags table items into one bowl (the kadai in "Frying").
// An item released less than 3 world units from the bowl, in the x-y plane, is hidden and
// stops taking pointer input; any other release snaps it back. All work runs in the three
// drag methods, bound in the scene to each item's drag events. What starts the hint hand
// and what follows a full bowl are scene wiring; this step only hides the hand on drag.
#include "cooking/DragLift.h"
#include "platform/core/Event.h"

class CStep3 : public eng::Component {
  ENG_COMPONENT(CStep3)
 public:
  eng::WeakRef HandAnim;   // hint hand: stopped and hidden on every drag event
  eng::WeakRef ParentObj;  // drag layer: the dragged item lives under it meanwhile
  eng::WeakRef BowlHit;    // centre of the drop test
  // Authored in the scene but not read here: moving on is the scene's own wiring.
  eng::WeakRef NextBtn;
  eng::WeakRef Loader;
  eng::WeakRef LoaderBar;
  eng::WeakRef FinalOutPut;
  eng::WeakRef Mixpart;
  eng::WeakRef LoaderPart;

  /// Begin drag of item `obj`: remembers its place and lifts it into the drag layer.
  void OnBeginDrag(eng::GameObject* obj);
  /// Each drag event: hides the hand and moves the item to the pointer.
  void OnDrag();
  /// End drag: a hit goes into the bowl (hidden, deaf); hit or miss, the item goes back to
  /// its old parent, sibling index and world position. An end with no begin does nothing.
  void OnEndDrag();

  /// Successful drops so far.
  int CurCount() const { return curCount; }
  /// The item dragged now, or last.
  eng::GameObject* Current() const { return CurrObj.Get(); }

  static void Reflect(eng::TypeBuilder<CStep3>& t) {
    t.Field("HandAnim", &CStep3::HandAnim).Field("ParentObj", &CStep3::ParentObj).Field("BowlHit", &CStep3::BowlHit);
    t.Field("NextBtn", &CStep3::NextBtn).Field("Loader", &CStep3::Loader).Field("LoaderBar", &CStep3::LoaderBar);
    t.Field("FinalOutPut", &CStep3::FinalOutPut).Field("Mixpart", &CStep3::Mixpart);
    t.Field("LoaderPart", &CStep3::LoaderPart).Field("OnComplete", &CStep3::OnComplete);
    t.Method("OnBeginDrag", &CStep3::OnBeginDrag).Method("OnDrag", &CStep3::OnDrag);
    t.Method("OnEndDrag", &CStep3::OnEndDrag);
    t.Validate(&CStep3::CheckScene);
  }

 private:
  /// Authoring check: the hand, the drag layer and the bowl are set, and every item whose
  /// begin drag reaches this step has a decimal name.
  static void CheckScene(const CStep3& step, eng::LoadContext& ctx);

  eng::WeakRef CurrObj;
  eng::WeakRef TempParent;
  int CurrId = 0;  // the item's name as a decimal number; read, not used further
  int TempIndex = 0;
  int endIndx = 0;   // not used by this step
  int setCount = 0;  // not used by this step
  int curCount = 0;
  int startIndx = 0;  // not used by this step
  eng::Vec3 Pos{};
  DragLift drag_{CurrObj, TempParent, TempIndex, Pos};

 public:
  /// Never raised by this step: what follows a full bowl is the scene's own wiring.
  eng::Event OnComplete;
};
