/*
 * Leads the child through the table items one at a time. Two numbers steer it: curCount is the
 * position in TableItems of the item on offer, while CurrId is the id read from the dragged item's
 * name and indexes the content, animation, mix and timing arrays. Start hides the table and
 * InitLevel lays out the first set; then ShowNextItem, the drag, Drop and NextStep repeat until
 * curCount reaches endIndx. There checkLevelEnd lays out the next set or ends the step, with or
 * without frying.
 */
#include "cooking/MixingStep.h"

#include <algorithm>
#include <numeric>

#include "audio/SettingsManager.h"
#include "audio/Vibration.h"
#include "cooking/ItemId.h"
#include "helpers/ExtensionMethods.h"
#include "helpers/ExtensionMethodsTweens.h"
#include "platform/core/Log.h"
#include "platform/scene/ui/DragEventRelay.h"
#include "platform/scene/ui/Image.h"

namespace {

constexpr float kDropReach = 3.0f;       // world units, strictly less counts
constexpr float kFryBarSeconds = 5.0f;   // the loader bar fills in this time
constexpr float kFryFadeSeconds = 4.0f;  // the finished filling fades in over this
constexpr int kNextStepMixValue = 1;     // NextStep takes this MixVal as a mix item, in every member
constexpr int kIngredientLoop = 0;       // effect clips of the audio manager
constexpr int kMixingLoop = 1;

// Entries of the id- and position-indexed arrays. The scene check makes sure the ids in use
// fit; a lookup outside still reads as a missing entry rather than reaching past the end.
eng::GameObject* At(const std::vector<eng::WeakRef>& arr, int i) {
  return i >= 0 && i < static_cast<int>(arr.size()) ? arr[i].Get() : nullptr;
}
// A missing entry reads as the type's zero value, so an id without an AnimTime entry takes no time
// at all.
template <class V>
V ValueAt(const std::vector<V>& arr, int i) {
  return i >= 0 && i < static_cast<int>(arr.size()) ? arr[i] : V{};
}

void SetShown(eng::GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

// The item's hint marks: its direct children named "T".
void ShowMarks(eng::GameObject* item, bool shown) {
  if (!item) return;
  for (int i = 0; i < item->ChildCount(); ++i)
    if (item->Child(i)->Name() == "T") item->Child(i)->SetActive(shown);
}

eng::Image* ImageOf(const eng::GameObject* obj) { return obj ? obj->GetComponent<eng::Image>() : nullptr; }

// Sound requests go through the scene's settings manager, which ignores them until it has
// found the audio manager; a scene without one plays the step silently.
SettingsManager* Sound() { return SettingsManager::Instance; }

}  // namespace

// Hides the table and turns all drags off, so nothing can be moved in the second before InitLevel
// runs.
void MixingStep::Start() {
  const int n = static_cast<int>(TableItems.size());
  for (int i = 0; i < n; ++i) {
    SetShown(At(TableItems, i), false);
    ExtensionMethods::EnableDrag(At(TableItems, i), false);
    SetShown(At(OtherInVisObj, i), false);
  }
  for (const eng::WeakRef& layer : MainContent) SetShown(layer.Get(), false);
  Invoke("InitLevel", 1.0f);
}

// endIndx is one past the last position laid out. Without SeparateArr the whole table is one set;
// with sizes {3, 2} the first set is positions 0 to 2 and endIndx is 3.
void MixingStep::InitLevel() {
  endIndx = static_cast<int>(TableItems.size());
  if (!SeparateArr.empty()) endIndx = SeparateArr[setCount];
  ShowItems(0, endIndx, true);
  ShowNextItem();
}

// Covers from up to but not including to. Null entries and positions outside the arrays are passed
// over.
void MixingStep::ShowItems(int from, int to, bool shown) {
  for (int i = from; i < to; ++i) {
    SetShown(At(TableItems, i), shown);
    SetShown(At(OtherInVisObj, i), shown);
  }
}

// Offers the item at curCount, or closes the set when none is left. Drop has already advanced
// curCount by the time it schedules this.
void MixingStep::ShowNextItem() {
  if (curCount >= endIndx) {
    checkLevelEnd();
    return;
  }
  if (rules_.offerLog) eng::Log::Write(rules_.offerLog);
  eng::GameObject* item = At(TableItems, curCount);
  // Turned on for the offered item alone, which holds the child to the order of the table.
  ExtensionMethods::EnableDrag(item, true);
  ShowMarks(item, true);
  ExtensionMethods::arrowhandAnim(HandAnim.Get(), item, BowlHit.Get(), 1.0f);
  SetShown(At(TextArr, curCount), true);
}

void MixingStep::OnBeginDrag(eng::GameObject* obj) {
  ShowMarks(At(TableItems, curCount), false);
  // CurrId stays set after the drag ends, because the delayed NextStep and the fade callbacks
  // still index by it.
  CurrId = ItemId(obj);
  drag_.Lift(obj, ParentObj.Get());
}

void MixingStep::OnDrag() {
  ExtensionMethods::HideHand(HandAnim.Get());
  drag_.Follow();
}

void MixingStep::OnEndDrag() {
  if (!drag_.Lifted()) return;
  // Drop hides the item before PutBack returns it, so a used item isn't seen jumping back to the
  // table.
  if (drag_.Reaches(BowlHit.Get(), kDropReach)) Drop();
  drag_.PutBack();
}

// Starts everything that runs while the ingredient goes in, and schedules NextStep and
// ShowNextItem for the moment it is done.
void MixingStep::Drop() {
  Vibration::GoodDrop();
  SetShown(At(TextArr, curCount), false);
  // The text above belongs to the old position, so it is hidden before the count moves on.
  ++curCount;
  // Stays off for good: NextStep shows the item again, but it can't be dropped a second time.
  ExtensionMethods::EnableDrag(CurrObj.Get(), false);
  SetShown(CurrObj.Get(), false);
  SetShown(At(CurrAnim, CurrId), true);
  const float time = ValueAt(AnimTime, CurrId);
  ExtensionMethods::FadeTo(At(MainContent, CurrId), 0, 1, time);
  // Where the id has an AnimContentInVis object, that object empties in step with the layer's
  // fade, through ValueUpdateFun.
  if (At(AnimContentInVis, CurrId))
    ExtensionMethods::ValueUpdate(At(MainContent, CurrId), 0, 1, time, gameObject, "ValueUpdateFun");
  // A mix item gets the mixing loop and visual. Of the others, one with no duration gets the short
  // drop sound, since NextStep would stop a loop right away, and a timed one gets the ingredient
  // loop.
  if (ValueAt(MixVal, CurrId) == rules_.dropMixValue) {
    if (Sound()) Sound()->PlayLoopSnd(kMixingLoop);
    SetShown(Mixpart.Get(), true);
    if (eng::GameObject* mixed = At(MixInc, CurrId)) ExtensionMethods::FadeTo(mixed, 0, 1, time);
  } else if (time == 0) {
    if (Sound()) Sound()->DropSnd();
  } else {
    if (Sound()) Sound()->PlayLoopSnd(kIngredientLoop);
  }
  // Due together; NextStep was scheduled first and so runs first.
  Invoke("NextStep", time);
  // In the other order, NextStep would show the dropped item again after checkLevelEnd had hidden
  // its set.
  Invoke("ShowNextItem", time);
}

void MixingStep::ValueUpdateFun() {
  eng::Image* source = ImageOf(At(AnimContentInVis, CurrId));
  eng::Image* layer = ImageOf(At(MainContent, CurrId));
  // The two run opposite ways: with the layer at alpha 0.25, the source is still 0.75 full.
  if (source && layer) source->fillAmount = 1 - layer->renderedAlpha;
}

// Clears up after the ingredient has gone in: the loop sound, the mixing visual, the pour
// animation and the object listed in InVisCurrItems.
void MixingStep::NextStep() {
  if (Sound()) Sound()->StopLoopSnd();
  if (ValueAt(MixVal, CurrId) == kNextStepMixValue) {
    // The mixed look replaces what went in before. A mix item with id 4 hides layers 0 to 3 and
    // leaves its own, so its id must be higher than those of its ingredients.
    if (At(MixInc, CurrId))
      for (int i = 0; i < CurrId; ++i) SetShown(At(MainContent, i), false);
    SetShown(Mixpart.Get(), false);
  }
  SetShown(CurrObj.Get(), true);
  SetShown(At(CurrAnim, CurrId), false);
  SetShown(At(InVisCurrItems, CurrId), false);
}

// Called when every item of the current set has been used. setCount then counts the finished sets,
// which also makes it the index of the next one.
void MixingStep::checkLevelEnd() {
  ++setCount;
  if (setCount < static_cast<int>(SeparateArr.size())) {
    // First position of the finished set. With sizes {3, 2, 4}, the first call hides 0 to 2 and
    // shows 3 and 4; the second has s = 5 - 2 = 3, hides 3 and 4 and shows 5 to 8.
    const int s = endIndx - SeparateArr[setCount - 1];
    eng::Log::Write(std::to_string(s) + " / " + std::to_string(endIndx));
    ShowItems(s, endIndx, false);
    ShowItems(endIndx, endIndx + SeparateArr[setCount], true);
    // Taken before endIndx moves on, so that it marks where the new set begins; the last set is
    // hidden from here.
    startIndx = endIndx;
    endIndx = endIndx + SeparateArr[setCount];
    // For a set of size 0, curCount already equals endIndx, and this comes straight back here for
    // the next set.
    ShowNextItem();
    return;
  }
  ShowItems(startIndx, endIndx, false);
  // CurrId still holds the id of the item dropped last, so that item decides whether the step ends
  // with frying.
  if (ValueAt(LoaderArr, CurrId) == 1) {
    SetShown(LoaderPart.Get(), true);
    SetShown(Loader.Get(), true);
    // The bar grows along x from zero width, and the end of that tween calls FryComplete. The
    // filling's fade takes 4 of the 5 seconds, so it is fully visible before the loader goes.
    if (eng::GameObject* bar = LoaderBar.Get()) bar->SetLocalScale({0, 1, 1});
    ExtensionMethods::scaleTo(LoaderBar.Get(), 1, 1, 1, kFryBarSeconds, gameObject, "FryComplete");
    ExtensionMethods::FadeTo(FinalOutPut.Get(), 0, 1, kFryFadeSeconds);
  } else if (rules_.endWithoutFryingRunsFryComplete) {
    FryComplete();
  } else {
    OnComplete.Invoke();
  }
}

// Reached from the bar's tween, or directly when the rules say so; in the second case LoaderPart
// was never shown by checkLevelEnd and hiding it changes nothing.
void MixingStep::FryComplete() {
  SetShown(LoaderPart.Get(), false);
  if (rules_.fryCompleteHidesLoader) SetShown(Loader.Get(), false);
  SetShown(NextBtn.Get(), true);
  OnComplete.Invoke();
}

// ---------------------------------------------------------------- scene check
namespace {

// Whether `relay` binds `event` of `item` to method `method` of `step` (with the item itself
// as argument when `withItem`).
bool Binds(const eng::Event& event, const eng::GameObject* step, const char* method, const eng::GameObject* item) {
  for (const eng::Event::Listener& l : event.Authored()) {
    if (l.target.Get() != step || !l.method || l.method->name != method) continue;
    if (!item) return true;
    // get_if gives null when the argument holds another type, so such a listener is skipped as no
    // match.
    const auto* arg = std::get_if<eng::WeakRef>(&l.arg);
    if (arg && arg->Get() == item) return true;
  }
  return false;
}

}  // namespace

// Collects all problems of the scene in one pass. Arrays indexed by table position are measured
// against the number of items, arrays indexed by id against the largest id in use.
void MixingStep::CheckScene(eng::LoadContext& ctx) const {
  auto need = [&](const eng::WeakRef& ref, const char* what) {
    if (!ref) ctx.Error(std::string(what) + " is not set");
  };
  need(HandAnim, "HandAnim (the hint hand)");
  need(ParentObj, "ParentObj (the drag layer)");
  need(BowlHit, "BowlHit (the bowl)");

  const int n = static_cast<int>(TableItems.size());
  for (auto [arr, name] : {std::pair{&OtherInVisObj, "OtherInVisObj"}, std::pair{&TextArr, "TextArr"}})
    if (static_cast<int>(arr->size()) < n)
      ctx.Error(std::string(name) + " has " + std::to_string(arr->size()) + " entries; the table has " +
                std::to_string(n) + " items (its entries may be null, but one per item)");

  // The ids in use, and the item that uses the largest.
  std::vector<int> ids(n, -1);
  // An entry of ids stays -1 for a missing or misnamed item, which the loop over ids further down
  // skips.
  int maxId = -1, maxAt = -1;
  for (int i = 0; i < n; ++i) {
    const eng::GameObject* item = TableItems[i].Get();
    const std::string at = "TableItems[" + std::to_string(i) + "]";
    if (!item) {
      ctx.Error(at + " is not set");
      continue;
    }
    if (!IsItemId(item->Name())) {
      ctx.Error("item '" + item->Path() + "' (" + at + ") is named '" + item->Name() +
                "', which is not a decimal item id");
      continue;
    }
    ids[i] = ItemId(item);
    if (ids[i] > maxId) maxId = ids[i], maxAt = i;
    // Drags reach the step in one of two ways: through a relay component of a given type, or
    // through a plain DragEventRelay whose three events the scene has bound to it.
    if (rules_.relayType) {
      if (!item->GetComponent(rules_.relayType()))
        ctx.Error("item '" + item->Path() + "' has no " + rules_.relayType().name + " to pass its drags on");
    } else {
      const auto* relay = item->GetComponent<eng::DragEventRelay>();
      if (!relay || !Binds(relay->beginDrag, gameObject, "OnBeginDrag", item) ||
          !Binds(relay->drag, gameObject, "OnDrag", nullptr) ||
          !Binds(relay->endDrag, gameObject, "OnEndDrag", nullptr))
        ctx.Error("item '" + item->Path() +
                  "' needs a DragEventRelay that binds its begin drag (with itself), drag and end drag to this step");
    }
  }

  int laidOut = n;  // positions that some set lays out
  if (!SeparateArr.empty()) {
    int sum = 0;
    for (int size : SeparateArr) {
      if (size < 0) ctx.Error("SeparateArr has a negative set size " + std::to_string(size));
      // A negative size is reported and then counted as 0, so it can't hide an excess in the other
      // sets.
      sum += std::max(size, 0);
    }
    if (sum > n)
      ctx.Error("SeparateArr sets add up to " + std::to_string(sum) + " items; the table has " + std::to_string(n));
    // Sizes {3, 2} on a table of 6 lay out 5 positions, so the item at position 4 is the last one
    // offered.
    laidOut = std::min(sum, n);
  }

  if (maxId >= 0) {
    const std::string user = "item id " + std::to_string(maxId) + " ('" + TableItems[maxAt]->Path() + "')";
    auto fits = [&](size_t size, const char* name) {
      // Checking the largest id covers the smaller ones: id 6 needs at least 7 entries.
      if (static_cast<int>(size) > maxId) return;
      ctx.Error(std::string(name) + " has " + std::to_string(size) + " entries, too few for " + user);
    };
    fits(MainContent.size(), "MainContent");
    fits(CurrAnim.size(), "CurrAnim");
    fits(InVisCurrItems.size(), "InVisCurrItems");
    fits(MixInc.size(), "MixInc");
    fits(AnimContentInVis.size(), "AnimContentInVis");
    fits(MixVal.size(), "MixVal");
    fits(AnimTime.size(), "AnimTime");
    fits(LoaderArr.size(), "LoaderArr");
  }

  bool mixes = false;
  for (int id : ids) {
    if (id < 0) continue;
    const std::string at = "[" + std::to_string(id) + "]";
    if (id < static_cast<int>(MainContent.size()) && !ImageOf(At(MainContent, id)))
      ctx.Error("MainContent" + at + " must be an object with an Image (the content layer)");
    if (id < static_cast<int>(CurrAnim.size()) && !At(CurrAnim, id)) ctx.Error("CurrAnim" + at + " is not set");
    for (auto [arr, name] : {std::pair{&MixInc, "MixInc"}, std::pair{&AnimContentInVis, "AnimContentInVis"}})
      if (eng::GameObject* o = At(*arr, id); o && !ImageOf(o)) ctx.Error(std::string(name) + at + " has no Image");
    if (ValueAt(AnimTime, id) < 0) ctx.Error("AnimTime" + at + " is negative");
    const int mix = ValueAt(MixVal, id);
    // Either value can put the mixing visual to use, Drop showing it and NextStep hiding it, so
    // one such item makes Mixpart necessary.
    mixes |= mix == rules_.dropMixValue || mix == kNextStepMixValue;
  }
  if (mixes) need(Mixpart, "Mixpart (the mixing visual, for the mix items)");

  // How the step ends follows from the id of the last item laid out.
  const int lastId = laidOut > 0 ? ids[laidOut - 1] : 0;
  // Items are offered in table order, so the last one laid out is the one whose id checkLevelEnd
  // finds in CurrId.
  const bool fries = lastId >= 0 && ValueAt(LoaderArr, lastId) == 1;
  if (fries) {
    need(Loader, "Loader (the loader panel, for frying)");
    need(LoaderBar, "LoaderBar (for frying)");
    if (!ImageOf(FinalOutPut.Get())) ctx.Error("FinalOutPut (for frying) must be an object with an Image");
  }
  if (fries || rules_.endWithoutFryingRunsFryComplete) need(NextBtn, "NextBtn (the next button)");
}
