#pragma once
// The mixing step of the filling scenes, written once for its three registered classes
// (NewMixingManager, ChickenSamosa, PannerSamosa), which differ only in the few points of
// MixingRules.
//
// The table holds ingredient items, each named with its decimal item id. The player drags
// them one at a time, in table order, onto the bowl. A drop strictly under 3 units from the
// bowl (x-y plane) hides the item, shows its drop animation, fades its content layer into
// the bowl (draining its source image, if any) and plays the ingredient loop, the drop sound
// or the mixing loop; after the ingredient's animation time the item stands at its place
// again, deaf to the pointer, and the next item is offered with the hint hand. Items come
// in sets (SeparateArr): when a set is done it is cleared and the next one laid out. After
// the last item the filling fries under the loader bar (5 s) while the finished filling
// fades in (4 s), or the step completes at once.
//
// Timeline: before the first frame the table is hidden and "InitLevel" is called 1 s later;
// after that everything runs in the drag methods, timed self-calls ("NextStep" and
// "ShowNextItem", due together after a drop and run in that order) and tween callbacks
// ("ValueUpdateFun", "FryComplete"). Nothing runs each frame.
//
// Two index spaces: TableItems, OtherInVisObj and TextArr go by table position (the drag
// order); MainContent, CurrAnim, InVisCurrItems, MixInc, AnimContentInVis, MixVal, AnimTime
// and LoaderArr by item id.
#include <vector>

#include "cooking/DragLift.h"
#include "platform/core/Event.h"

/// What sets the three members of the family apart.
struct MixingRules {
  /// Log line written before each offer (nullptr: none).
  const char* offerLog = nullptr;
  /// The MixVal that makes a drop a mix item (the mixing loop, Mixpart, MixInc faded in).
  int dropMixValue = 1;
  /// Without frying: true runs FryComplete (next button shown), false only raises OnComplete.
  bool endWithoutFryingRunsFryComplete = false;
  /// Whether FryComplete hides the loader panel.
  bool fryCompleteHidesLoader = true;
  /// The drag relay each table item carries, or nullptr when the scene binds the item's
  /// DragEventRelay entries to the step itself (for the scene check).
  const eng::TypeInfo& (*relayType)() = nullptr;
};

class MixingStep : public eng::Component {
 public:
  eng::WeakRef HandAnim;                       // the pointing hand: from the item to drag to the bowl
  eng::WeakRef ParentObj;                      // drag layer: the dragged item lives under it meanwhile
  eng::WeakRef BowlHit;                        // the bowl: centre of the drop test, end of the hand's path
  eng::WeakRef NextBtn;                        // shown by FryComplete
  eng::WeakRef Loader;                         // loader panel, shown while the filling fries
  eng::WeakRef LoaderBar;                      // its bar: x scale 0 -> 1 in 5 s
  eng::WeakRef FinalOutPut;                    // the finished filling (Image), faded in over 4 s while it fries
  eng::WeakRef Mixpart;                        // the mixing visual, shown when a mix item drops
  eng::WeakRef LoaderPart;                     // optional: shown while frying, hidden when it completes
  std::vector<eng::WeakRef> TableItems;        // by table position; object name = item id
  std::vector<eng::WeakRef> MainContent;       // by id: content layer (Image) in the bowl
  std::vector<eng::WeakRef> CurrAnim;          // by id: drop animation, shown until NextStep
  std::vector<eng::WeakRef> InVisCurrItems;    // by id, optional: part of the item hidden for good
  std::vector<eng::WeakRef> MixInc;            // by id, optional: mixed layer (Image) of a mix item
  std::vector<eng::WeakRef> AnimContentInVis;  // by id, optional: source image (Image) that drains
  std::vector<eng::WeakRef> OtherInVisObj;     // by position, optional: companion of the item
  std::vector<eng::WeakRef> TextArr;           // by position, optional: shown while it is the one to drag
  std::vector<int> MixVal;                     // by id: the mix value marks a mix item
  std::vector<int> SeparateArr;                // set sizes; empty: one set of all items
  std::vector<int> LoaderArr;                  // by id: 1 at the last id dropped means frying

 private:
  eng::WeakRef CurrObj;     // the item dragged now, or last
  eng::WeakRef TempParent;  // its parent before the drag

 public:
  std::vector<float> AnimTime;  // by id, seconds: fades, drain, and the delay to the next offer

 private:
  int CurrId = 0;  // item id of CurrObj
  int TempIndex = 0;
  int endIndx = 0;  // table position one past the current set
  int setCount = 0;
  int curCount = 0;  // items dropped so far: the table position of the item to drag
  int startIndx = 0;
  eng::Vec3 Pos{};

 public:
  eng::Event OnComplete;  // raised once, when the step completes

  /// Lays out the first set and offers its first item (timed self-call "InitLevel").
  void InitLevel();
  /// Begin drag of table item `obj`: hides the offered item's "T" marks and lifts `obj`.
  void OnBeginDrag(eng::GameObject* obj);
  /// Each drag event: hides the hand and moves the item to the pointer.
  void OnDrag();
  /// End drag: the drop test and, on a hit, the ingredient's animation; hit or miss, the
  /// item goes back to its parent, sibling index and world position.
  void OnEndDrag();

  void Start() override;

  // ---- read-outs for tests and tools ----
  int CurCount() const { return curCount; }
  int SetCount() const { return setCount; }
  int EndIndex() const { return endIndx; }
  int StartIndex() const { return startIndx; }
  int CurrentId() const { return CurrId; }
  eng::GameObject* Current() const { return CurrObj.Get(); }

 protected:
  explicit MixingStep(const MixingRules& rules) : rules_(rules) {}

  /// The fields and by-name methods of the family, registered for one member class.
  template <class T>
  static void ReflectFamily(eng::TypeBuilder<T>& t);

 private:
  /// Offers the item at curCount, or ends the set (timed self-call "ShowNextItem").
  void ShowNextItem();
  /// Ends a set: lays out the next one, or fries or completes the step.
  void checkLevelEnd();
  /// Drains the source image of the ingredient dropped last as its layer fades in.
  void ValueUpdateFun();
  /// Ends the animation of the ingredient dropped last (timed self-call "NextStep").
  void NextStep();
  /// Completes the step: next button shown, OnComplete raised.
  void FryComplete();

  /// The hit sequence of OnEndDrag.
  void Drop();
  /// Shows or hides the set's table items in [from, to) with their companions.
  void ShowItems(int from, int to, bool shown);
  /// Authoring check: the table, the ids, the arrays they index and what the ending needs.
  void CheckScene(eng::LoadContext& ctx) const;

  template <class T, class F>
  static void FieldOf(eng::TypeBuilder<T>& t, const char* name, F MixingStep::*member) {
    t.Field(name, static_cast<F T::*>(member));
  }

  const MixingRules& rules_;
  DragLift drag_{CurrObj, TempParent, TempIndex, Pos};
};

template <class T>
void MixingStep::ReflectFamily(eng::TypeBuilder<T>& t) {
  FieldOf(t, "HandAnim", &MixingStep::HandAnim);
  FieldOf(t, "ParentObj", &MixingStep::ParentObj);
  FieldOf(t, "BowlHit", &MixingStep::BowlHit);
  FieldOf(t, "NextBtn", &MixingStep::NextBtn);
  FieldOf(t, "Loader", &MixingStep::Loader);
  FieldOf(t, "LoaderBar", &MixingStep::LoaderBar);
  FieldOf(t, "FinalOutPut", &MixingStep::FinalOutPut);
  FieldOf(t, "Mixpart", &MixingStep::Mixpart);
  FieldOf(t, "LoaderPart", &MixingStep::LoaderPart);
  FieldOf(t, "TableItems", &MixingStep::TableItems);
  FieldOf(t, "MainContent", &MixingStep::MainContent);
  FieldOf(t, "CurrAnim", &MixingStep::CurrAnim);
  FieldOf(t, "InVisCurrItems", &MixingStep::InVisCurrItems);
  FieldOf(t, "MixInc", &MixingStep::MixInc);
  FieldOf(t, "AnimContentInVis", &MixingStep::AnimContentInVis);
  FieldOf(t, "OtherInVisObj", &MixingStep::OtherInVisObj);
  FieldOf(t, "TextArr", &MixingStep::TextArr);
  FieldOf(t, "MixVal", &MixingStep::MixVal);
  FieldOf(t, "SeparateArr", &MixingStep::SeparateArr);
  FieldOf(t, "LoaderArr", &MixingStep::LoaderArr);
  FieldOf(t, "AnimTime", &MixingStep::AnimTime);
  FieldOf(t, "OnComplete", &MixingStep::OnComplete);
  t.Method("InitLevel", &MixingStep::InitLevel).Method("ShowNextItem", &MixingStep::ShowNextItem);
  t.Method("checkLevelEnd", &MixingStep::checkLevelEnd);
  t.Method("OnBeginDrag", &MixingStep::OnBeginDrag).Method("OnDrag", &MixingStep::OnDrag);
  t.Method("OnEndDrag", &MixingStep::OnEndDrag).Method("ValueUpdateFun", &MixingStep::ValueUpdateFun);
  t.Method("NextStep", &MixingStep::NextStep).Method("FryComplete", &MixingStep::FryComplete);
  t.Validate([](const T& step, eng::LoadContext& ctx) { step.CheckScene(ctx); });
}
