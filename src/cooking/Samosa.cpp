#include "cooking/Samosa.h"

#include "audio/SettingsManager.h"
#include "audio/Vibration.h"
#include "cooking/ItemId.h"
#include "helpers/ExtensionMethods.h"
#include "helpers/ExtensionMethodsTweens.h"
#include "platform/core/Log.h"
#include "platform/scene/ui/Button.h"
#include "platform/scene/ui/DragEventRelay.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "platform/scene/ui/Image.h"

ENG_REGISTER(Samosa, "Samosa")

namespace {

constexpr float kDropReach = 3.0f;                     // world units, strictly less counts
constexpr float kRubReach = 1.0f;                      // the pin stretches the sheet only this close to its centre
constexpr float kStretchX = 0.02f, kStretchY = 0.01f;  // per qualifying drag event
constexpr float kFullX = 3.0f, kFullY = 2.0f;          // the sheet's full size
constexpr float kKnifeSeconds = 1.5f;
constexpr float kHintSeconds = 1.0f;
constexpr int kKnifeSound = 2;  // effect clip of the audio manager
constexpr int kItems = 5;
constexpr int kLooks = 4;
const char* const kTapLog = "-----------------------Call------:";

// Entries of the id-indexed arrays. The scene check makes sure the ids fit; a lookup outside
// still reads as a missing entry rather than reaching past the end.
eng::GameObject* At(const std::vector<eng::WeakRef>& arr, int i) {
  return i >= 0 && i < static_cast<int>(arr.size()) ? arr[i].Get() : nullptr;
}

const eng::Sprite* LookAt(const std::vector<const eng::Sprite*>& looks, int i) {
  return i >= 0 && i < static_cast<int>(looks.size()) ? looks[i] : nullptr;
}

void SetShown(eng::GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

eng::Image* ImageOf(const eng::GameObject* obj) { return obj ? obj->GetComponent<eng::Image>() : nullptr; }

// Sound requests go through the scene's settings manager, which ignores them until it has
// found the audio manager; a scene without one plays the step silently.
SettingsManager* Sound() { return SettingsManager::Instance; }

}  // namespace

void Samosa::Reflect(eng::TypeBuilder<Samosa>& t) {
  t.Field("HandAnim", &Samosa::HandAnim).Field("ParentObj", &Samosa::ParentObj).Field("BowlHit", &Samosa::BowlHit);
  t.Field("NextBtn", &Samosa::NextBtn).Field("RunObjPos", &Samosa::RunObjPos).Field("Part1", &Samosa::Part1);
  t.Field("Part2", &Samosa::Part2).Field("Arrow1", &Samosa::Arrow1).Field("Arrow2", &Samosa::Arrow2);
  t.Field("KnifeAnim", &Samosa::KnifeAnim).Field("plate", &Samosa::plate).Field("HandObj", &Samosa::HandObj);
  t.Field("nextPiece", &Samosa::nextPiece).Field("SecondArrow", &Samosa::SecondArrow);
  t.Field("TableItems", &Samosa::TableItems).Field("MainContent", &Samosa::MainContent);
  t.Field("CurrAnim", &Samosa::CurrAnim).Field("RunObj", &Samosa::RunObj).Field("SamosaArr", &Samosa::SamosaArr);
  t.Field("SamosaSpr", &Samosa::SamosaSpr).Field("AddInc", &Samosa::AddInc).Field("AddInc1", &Samosa::AddInc1);
  t.Field("OnComplete", &Samosa::OnComplete);
  t.Method("OnBeginDrag", &Samosa::OnBeginDrag).Method("OnDrag", &Samosa::OnDrag);
  t.Method("OnEndDrag", &Samosa::OnEndDrag).Method("SamosaClickFun", &Samosa::SamosaClickFun);
  t.Method("SamosaClickFun1", &Samosa::SamosaClickFun1).Method("ArrFun", &Samosa::ArrFun);
  t.Method("StopKnifeAnim", &Samosa::StopKnifeAnim);
  t.Validate([](const Samosa& step, eng::LoadContext& ctx) { step.CheckScene(ctx); });
}

void Samosa::Start() { ArrFun(); }

void Samosa::ArrFun() {
  ExtensionMethods::arrowhandAnim(HandAnim.Get(), HandObj.Get(), At(MainContent, 0), kHintSeconds);
}

void Samosa::OnBeginDrag(eng::GameObject* obj) {
  ExtensionMethods::HideHand(HandAnim.Get());
  CurrId = ItemId(obj);
  drag_.Lift(obj, ParentObj.Get());
}

void Samosa::OnDrag() {
  // A drag event with no begin before it has nothing to move.
  if (!drag_.Lifted()) return;
  if (eng::GameObject* runner = At(RunObj, CurrId))
    ExtensionMethods::getMousePosition(runner);
  else
    drag_.Follow();
  if (CurrId != 1) return;
  eng::GameObject* sheet = At(MainContent, 0);
  if (!WithinReach(CurrObj.Get(), sheet, kRubReach)) return;
  if (ScaleX < kFullX) ScaleX += kStretchX;
  if (ScaleY < kFullY) ScaleY += kStretchY;
  if (ScaleX >= kFullX && ScaleY >= kFullY) {
    // Repeated by every further rub of this drag, as the pin is still held.
    ExtensionMethods::EnableDrag(CurrObj.Get(), false);
    ExtensionMethods::EnableDrag(At(TableItems, 2), true);
    ExtensionMethods::arrowhandAnim(HandAnim.Get(), At(TableItems, 2), sheet, kHintSeconds);
  }
  sheet->SetLocalScale({ScaleX, ScaleY, 1});
}

void Samosa::OnEndDrag() {
  // An end with no begin (or a second end of one drag) has nothing to drop.
  if (!drag_.Lifted()) return;
  eng::GameObject* item = CurrObj.Get();
  eng::GameObject* sheet = At(MainContent, 0);
  if (CurrId == 0 && WithinReach(At(RunObj, 0), BowlHit.Get(), kDropReach)) {
    Vibration::GoodDrop();
    if (Sound()) Sound()->DropSnd();
    ExtensionMethods::EnableDrag(item, false);
    SetShown(sheet, true);
    ExtensionMethods::EnableDrag(At(TableItems, 1), true);
    ExtensionMethods::arrowhandAnim(HandAnim.Get(), At(TableItems, 1), sheet, kHintSeconds);
  }
  if (CurrId == 2 && WithinReach(item, sheet, kDropReach)) {
    Vibration::GoodDrop();
    if (Sound()) Sound()->PlayAtOnce(kKnifeSound);
    SetShown(item, false);
    ExtensionMethods::EnableDrag(item, false);
    SetShown(KnifeAnim.Get(), true);
    Invoke("StopKnifeAnim", kKnifeSeconds);
  }
  if (CurrId == 3 && WithinReach(At(RunObj, 3), Part1.Get(), kDropReach)) {
    Vibration::GoodDrop();
    if (Sound()) Sound()->DropSnd();
    ExtensionMethods::EnableDrag(item, false);
    if (eng::Image* image = ImageOf(Part1.Get())) image->sprite = LookAt(SamosaSpr, samosacount);
    AddInc = true;
    SetShown(Arrow1.Get(), true);
    ++samosacount;
  }
  if (CurrId == 4 && WithinReach(At(RunObj, 4), Part2.Get(), kDropReach)) {
    Vibration::GoodDrop();
    if (Sound()) Sound()->DropSnd();
    ExtensionMethods::EnableDrag(item, false);
    if (eng::Image* image = ImageOf(Part2.Get())) image->sprite = LookAt(SamosaSpr, samosacount);
    AddInc1 = true;
    SetShown(SecondArrow.Get(), true);
    ++samosacount;
  }
  if (eng::GameObject* runner = At(RunObj, CurrId); runner && RunObjPos) runner->SetPosition(RunObjPos->Position());
  drag_.PutBack();
}

void Samosa::StopKnifeAnim() {
  SetShown(KnifeAnim.Get(), false);
  SetShown(At(MainContent, 0), false);
  SetShown(Part1.Get(), true);
  SetShown(Part2.Get(), false);
  SetShown(Arrow1.Get(), true);
}

// A tap on a piece: the click; the first two taps fold it, and once it is filled each tap
// moves it on to its next look. At the second fold its spoon (item `spoon`) is offered.
void Samosa::FoldTap(eng::GameObject* piece, bool addInc, eng::GameObject* arrow, int spoon) {
  if (Sound()) Sound()->BtnClickSnd();
  if (samosacount < 2 || addInc) {
    if (eng::Image* image = ImageOf(piece)) image->sprite = LookAt(SamosaSpr, samosacount);
    ++samosacount;
  }
  if (samosacount == 2) {
    SetShown(arrow, false);
    ExtensionMethods::EnableDrag(At(TableItems, spoon), true);
    ExtensionMethods::arrowhandAnim(HandAnim.Get(), At(TableItems, spoon), At(MainContent, 0), kHintSeconds);
  }
}

void Samosa::SamosaClickFun(int n) {
  eng::Log::Write(kTapLog);
  if (n != 0) return;
  FoldTap(Part1.Get(), AddInc, Arrow1.Get(), 3);
  if (samosacount == 4) {
    SetShown(Arrow1.Get(), false);
    ExtensionMethods::EnableDrag(Part1.Get(), false);
    SetShown(nextPiece.Get(), true);
    SetShown(SecondArrow.Get(), true);
    samosacount = 0;
    SetShown(At(TableItems, 4), true);
  }
}

void Samosa::SamosaClickFun1(int n) {
  eng::Log::Write(kTapLog);
  if (n != 1) return;
  FoldTap(Part2.Get(), AddInc1, SecondArrow.Get(), 4);
  if (samosacount == 4) {
    SetShown(SecondArrow.Get(), false);
    ExtensionMethods::EnableDrag(Part2.Get(), false);
    OnComplete.Invoke();
  }
}

// ---------------------------------------------------------------- scene check
namespace {

// Whether `event` has a listener calling `method` on `step`, with `item` as its argument
// when `item` is given, or with the int `arg` when that is not negative.
bool Binds(const eng::Event& event, const eng::GameObject* step, const char* method, const eng::GameObject* item,
           int arg = -1) {
  for (const eng::Event::Listener& l : event.Authored()) {
    if (l.target.Get() != step || !l.method || l.method->name != method) continue;
    if (item) {
      const auto* ref = std::get_if<eng::WeakRef>(&l.arg);
      if (ref && ref->Get() == item) return true;
    } else if (arg >= 0) {
      const auto* value = std::get_if<int>(&l.arg);
      if (value && *value == arg) return true;
    } else {
      return true;
    }
  }
  return false;
}

bool TakesPointer(const eng::GameObject* obj) {
  const auto* group = obj->GetComponent<eng::GroupAlpha>();
  return !group || group->interactable || group->blocksPointer;
}

}  // namespace

void Samosa::CheckScene(eng::LoadContext& ctx) const {
  auto need = [&](const eng::WeakRef& ref, const char* what) {
    if (!ref) ctx.Error(std::string(what) + " is not set");
  };
  need(HandAnim, "HandAnim (the hint hand)");
  need(ParentObj, "ParentObj (the drag layer)");
  need(BowlHit, "BowlHit (where the dough goes)");
  need(RunObjPos, "RunObjPos (where the runners park)");
  need(HandObj, "HandObj (the start of the opening hint)");
  for (auto [ref, name] : {std::pair{&Part1, "Part1"}, std::pair{&Part2, "Part2"}})
    if (!ImageOf(ref->Get())) ctx.Error(std::string(name) + " must be an object with an Image (a pastry piece)");

  // Shown by the step when their moment comes, so authored hidden.
  auto hidden = [&](const eng::GameObject* obj, const std::string& what) {
    if (!obj)
      ctx.Error(what + " is not set");
    else if (obj->ActiveSelf())
      ctx.Error(what + " ('" + obj->Path() + "') must be authored hidden: the step shows it");
  };
  if (MainContent.empty())
    ctx.Error("MainContent needs its entry 0, the sheet");
  else
    hidden(MainContent[0].Get(), "MainContent[0] (the sheet)");
  hidden(KnifeAnim.Get(), "KnifeAnim");
  hidden(Part1.Get(), "Part1");
  hidden(Arrow1.Get(), "Arrow1");
  hidden(SecondArrow.Get(), "SecondArrow");
  hidden(nextPiece.Get(), "nextPiece");

  if (static_cast<int>(SamosaSpr.size()) < kLooks)
    ctx.Error("SamosaSpr has " + std::to_string(SamosaSpr.size()) + " sprites; a piece needs 4 looks");
  for (size_t i = 0; i < SamosaSpr.size() && i < kLooks; ++i)
    if (!SamosaSpr[i]) ctx.Error("SamosaSpr[" + std::to_string(i) + "] is not set");

  if (static_cast<int>(RunObj.size()) != kItems)
    ctx.Error("RunObj has " + std::to_string(RunObj.size()) + " entries; it needs 5, one per item id");
  for (int id = 0; id < kItems && id < static_cast<int>(RunObj.size()); ++id) {
    const bool runs = id == 0 || id == 3 || id == 4;
    if (runs && !RunObj[id]) ctx.Error("RunObj[" + std::to_string(id) + "] needs a runner object");
    if (!runs && RunObj[id])
      ctx.Error("RunObj[" + std::to_string(id) + "] must be empty: item " + std::to_string(id) +
                " follows the finger itself");
  }

  if (static_cast<int>(TableItems.size()) != kItems)
    ctx.Error("TableItems has " + std::to_string(TableItems.size()) + " items; the step needs 5 (ids 0 to 4)");
  for (int i = 0; i < static_cast<int>(TableItems.size()); ++i) {
    const eng::GameObject* item = TableItems[i].Get();
    const std::string at = "TableItems[" + std::to_string(i) + "]";
    if (!item) {
      ctx.Error(at + " is not set");
      continue;
    }
    if (!IsItemId(item->Name()) || ItemId(item) != i) {
      ctx.Error("item '" + item->Path() + "' (" + at + ") must be named '" + std::to_string(i) + "', its item id");
      continue;
    }
    const auto* relay = item->GetComponent<eng::DragEventRelay>();
    if (!relay || !Binds(relay->beginDrag, gameObject, "OnBeginDrag", item) ||
        !Binds(relay->drag, gameObject, "OnDrag", nullptr) || !Binds(relay->endDrag, gameObject, "OnEndDrag", nullptr))
      ctx.Error("item '" + item->Path() +
                "' needs a DragEventRelay that binds its begin drag (with itself), drag and end drag to this step");
    // Only the dough takes the finger at the start; the step opens the others in turn.
    if (i == 0 && !TakesPointer(item)) ctx.Error("item '" + item->Path() + "' must take pointer input at the start");
    if (i > 0 && TakesPointer(item))
      ctx.Error("item '" + item->Path() + "' must ignore pointer input at the start (a GroupAlpha, not interactable)");
    if (i == 4 && item->ActiveSelf())
      ctx.Error("item '" + item->Path() + "' must be authored hidden: the step shows it");
  }

  // The taps: the first piece with 0, the second with 1.
  for (auto [ref, method, arg] : {std::tuple{&Part1, "SamosaClickFun", 0}, std::tuple{&Part2, "SamosaClickFun1", 1}}) {
    const eng::GameObject* piece = ref->Get();
    if (!piece) continue;
    const auto* button = piece->GetComponent<eng::Button>();
    if (!button || !Binds(button->onClick, gameObject, method, nullptr, arg))
      ctx.Error("'" + piece->Path() + "' needs a Button whose click calls " + method + " with " + std::to_string(arg));
  }
}
