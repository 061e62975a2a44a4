#pragma once
// The decoration step, the last of the recipe: the child picks a category on the first
// panel, one of its items on the second panel (Panel2) and drags it onto the plate, which
// then shows that category's item in the chosen look, with a burst of particles and a drop
// sound. Each category holds one item on the plate; choosing again replaces the look. Once
// every category has had an item, the done button shows (again after every later drop).
//
// Items are numbered across categories: category n owns n * Panel2Count .. n * Panel2Count
// + Panel2Count - 1, and each slot carries the item it shows as its object name.
//
// Items listed in RewardLockID are locked behind a rewarded video: a lock button covers
// the slot, a tap on it plays a video through the VideoAdHandler facade (or, with none
// ready, asks for one and shows AdPopups[0]), and an earned reward unlocks the item for
// good under the preference key "REWARD" + LevelName + item number.
//
// Without a facade or a mediation handler a lock tap counts as "no video ready": the popup
// shows and nothing else happens; the step never reaches into a missing ad component.
#include <string>
#include <vector>

#include "cooking/DragLift.h"
#include "platform/core/Reflection.h"

class Decorations : public eng::Component {
  ENG_COMPONENT(Decorations)
 public:
  eng::WeakRef Panel2;                        // the second panel: the item slots and, over them, lock buttons
  eng::WeakRef MainHit;                       // the plate, the drop target
  eng::WeakRef ParentObj;                     // drag layer
  eng::WeakRef DoneBtn;                       // shown once every category has an item on the plate
  eng::WeakRef DropPart;                      // particle emitter moved to the plate item of each drop
  int Panel2Count = 0;                        // items per category
  std::vector<eng::WeakRef> Panel2Content;    // the item slots (Image)
  std::vector<eng::WeakRef> MainContent;      // by category: its item on the plate (Image)
  std::vector<const eng::Sprite*> Panel2Spr;  // by item number: the slot look
  std::vector<const eng::Sprite*> MainSpr;    // by item number: the plate look
  std::vector<int> CheckArr;                  // by category: 1 once an item was placed
 private:
  int PanelID = 0;  // the category shown
 public:
  bool IsSetNative = false;  // give a slot its sprite's own size after each change
 private:
  eng::WeakRef CurrObj;     // the slot being dragged
  eng::WeakRef TempParent;  // its parent before the drag
  int CurrId = 0;           // its item number
  int TempIndex = 0;        // its sibling index before the drag
  eng::Vec3 Pos{};          // its world position before the drag
 public:
  bool isRewardAvailable = false;           // false: nothing is ever locked
  std::vector<eng::WeakRef> RewardButtons;  // lock button i covers slot i while it is locked
  std::vector<eng::WeakRef> AdPopups;       // entry 0: the "no video ready" popup
  eng::WeakRef RewardButtonParent;          // where idle lock buttons wait
  std::vector<int> RewardLockID;            // item numbers locked until a video was watched
 private:
  eng::WeakRef curRewardButton;     // the lock button tapped last
  bool isVideoAdAvailable = false;  // cleared after every unlock; nothing reads it
 public:
  std::string LevelName;          // middle part of every unlock key
  std::vector<eng::Vec3> Rewpos;  // by slot: where a locked slot stands (world)

  /// Category button n: shows category n's items in the slots; the locks follow 0.05 s later.
  void Panel1BtnClick(int n);
  /// Begin drag of slot `obj`: remembers its place and lifts it into the drag layer.
  void OnBeginDrag(eng::GameObject* obj);
  /// Drag: the slot follows the pointer.
  void OnDrag();
  /// End drag: strictly under 3 world units from the plate places the item; hit or miss,
  /// the slot goes back where it was. An end with no begin does nothing.
  void OnEndDrag();
  /// Parks every lock button, then locks the shown slots whose items are still locked.
  void CheckRewardLocks();
  /// Lock button tap: plays a video when one is ready, else asks for one and shows popup 0.
  void RewardButtonClick(eng::GameObject* button);
  /// Hides popup 0 and shows a rewarded video with VideoAdComplete as its reward callback.
  void PlayVideoAds();
  /// The facade's reward callback: unlocks the item of the lock button tapped last.
  void VideoAdComplete();

  /// The preference key that holds item `item`'s unlock.
  std::string UnlockKey(int item) const { return "REWARD" + LevelName + std::to_string(item); }
  /// The category shown now.
  int ShownCategory() const { return PanelID; }
  /// The lock button tapped last.
  eng::GameObject* TappedLock() const { return curRewardButton.Get(); }
  /// Whether a slot is being dragged now.
  bool Dragging() const { return drag_.Lifted(); }

  void Start() override;

  static void Reflect(eng::TypeBuilder<Decorations>& t);

 private:
  // What the step adds to each lock button's click event: the button and this step.
  struct LockWiring {
    eng::WeakRef button;
    Decorations* step = nullptr;  // the listener is owned by the step, so it never outlives it
    void Click() const { step->RewardButtonClick(button.Get()); }
  };

  void LockItem(eng::GameObject* slot, int i);
  void RewardUnlock();
  /// Authoring check: the references and array sizes the step indexes by.
  static void CheckScene(const Decorations& d, eng::LoadContext& ctx);

  std::vector<LockWiring> wiring_;
  DragLift drag_{CurrObj, TempParent, TempIndex, Pos};
};
