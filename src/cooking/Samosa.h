#pragma once
// The shaping step: the child places the dough, rolls it out, cuts it, then folds, fills and
// closes two pastry pieces.
//
//   item 0 (the dough; its runner follows the finger) dropped within 3 of BowlHit shows the
//   sheet (MainContent[0]); item 1 (the rolling pin) rubbed within 1 of the sheet stretches
//   it by 0.02 in x and 0.01 in y per drag event, up to 3 x 2; item 2 (the knife) dropped
//   within 3 of the sheet plays the chop and the knife animation, and 1.5 s later
//   ("StopKnifeAnim") the first piece lies there. Two taps fold it (looks 0 and 1), item 3
//   (a spoonful, through its runner) dropped within 3 fills it (look 2), a third tap closes
//   it (look 3); the second piece goes the same way with item 4, and OnComplete is raised.
//
// Distances are between world positions in the x-y plane, strictly less counts. The hint
// hand always runs from its start object to the sheet. Runners park at RunObjPos after
// every drag. The step never shows Part2 again after the cut: the scene brings it back
// when nextPiece is shown. Nothing runs each frame.
#include <vector>

#include "cooking/DragLift.h"
#include "platform/core/Assets.h"
#include "platform/core/Event.h"

class Samosa : public eng::Component {
  ENG_COMPONENT(Samosa)
 public:
  eng::WeakRef HandAnim;                      // the pointing hand of every hint
  eng::WeakRef ParentObj;                     // drag layer: the dragged item lives under it meanwhile
  eng::WeakRef BowlHit;                       // where the dough goes (the board)
  eng::WeakRef NextBtn;                       // not read here: the scene's completion listeners show it
  eng::WeakRef RunObjPos;                     // parking place of the runners between drags
  eng::WeakRef Part1;                         // first pastry piece (Image), tapped with 0
  eng::WeakRef Part2;                         // second pastry piece (Image), tapped with 1
  eng::WeakRef Arrow1;                        // tap marker on the first piece
  eng::WeakRef Arrow2;                        // not read here
  eng::WeakRef KnifeAnim;                     // the cutting animation, shown for 1.5 s
  eng::WeakRef plate;                         // not read here
  eng::WeakRef HandObj;                       // where the opening hint starts
  eng::WeakRef nextPiece;                     // shown when the first piece is closed
  eng::WeakRef SecondArrow;                   // tap marker on the second piece
  std::vector<eng::WeakRef> TableItems;       // by item id 0..4
  std::vector<eng::WeakRef> MainContent;      // [0]: the sheet, end of every hint
  std::vector<eng::WeakRef> CurrAnim;         // not read here
  std::vector<eng::WeakRef> RunObj;           // by item id: the runner that follows the finger, or none
  std::vector<eng::WeakRef> SamosaArr;        // not read here
  std::vector<const eng::Sprite*> SamosaSpr;  // a piece's looks: flat, half-folded, filled, closed
  bool AddInc = false;                        // the first piece has its filling
  bool AddInc1 = false;                       // the second piece has its filling

  /// Before the first frame: the opening hint, from HandObj to the sheet.
  void Start() override;
  /// Begin drag of item `obj`: hides the hand, remembers the item's place, lifts it.
  void OnBeginDrag(eng::GameObject* obj);
  /// Each drag event: the runner (or the item) follows the pointer; the pin stretches the sheet.
  void OnDrag();
  /// End drag: the drop test of the item dragged, then runner and item go back.
  void OnEndDrag();
  /// Tap on the first piece (bound with 0): fold, close, or replay the spoon hint.
  void SamosaClickFun(int n);
  /// Tap on the second piece (bound with 1): the same for the second piece.
  void SamosaClickFun1(int n);
  /// Replays the opening hint.
  void ArrFun();

  // ---- read-outs for tests and tools ----
  int SamosaCount() const { return samosacount; }
  float SheetScaleX() const { return ScaleX; }
  float SheetScaleY() const { return ScaleY; }
  int CurrentId() const { return CurrId; }

  static void Reflect(eng::TypeBuilder<Samosa>& t);
  friend struct SamosaTestAccess;  // tests start the sheet part-way

 private:
  /// Timed self-call "StopKnifeAnim": the knife is done, the first piece lies on the board.
  void StopKnifeAnim();
  /// What a tap on either piece does first (the two taps then differ in how the piece ends).
  void FoldTap(eng::GameObject* piece, bool addInc, eng::GameObject* arrow, int spoon);
  /// Authoring check of what the step's indexing and hidden moments rely on.
  void CheckScene(eng::LoadContext& ctx) const;

  eng::WeakRef CurrObj;
  eng::WeakRef TempParent;
  int CurrId = 0;
  int TempIndex = 0;
  int samosacount = 0;  // stage of the piece being worked, 0..4
  eng::Vec3 Pos{};

 public:
  eng::Event OnComplete;  // raised once, when the second piece is closed

 private:
  float ScaleX = 1;  // the sheet's scale now
  float ScaleY = 1;
  DragLift drag_{CurrObj, TempParent, TempIndex, Pos};
};
