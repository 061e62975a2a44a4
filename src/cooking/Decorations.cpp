/*
 * Fills the item slots for a category, carries a dragged slot to the plate, and manages the locks
 * over slots. The item number travels as an object name: Panel1BtnClick writes it on each slot,
 * CheckRewardLocks and OnBeginDrag read it from there, and LockItem copies it to the lock button,
 * where RewardUnlock finds it again. The category travels separately, in PanelID, which OnEndDrag
 * uses to pick the plate item. Start has to run before a slot can be locked, because it sizes
 * Rewpos.
 */
#include "cooking/Decorations.h"

#include <algorithm>

#include "ads/VideoAdHandler.h"
#include "ads/Zuvo_MediationHandler.h"
#include "audio/SettingsManager.h"
#include "audio/Vibration.h"
#include "cooking/ItemId.h"
#include "helpers/ExtensionMethods.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ui/Button.h"
#include "platform/scene/ui/Image.h"
#include "platform/services/Prefs.h"

ENG_REGISTER(Decorations, "Decorations")

namespace em = ExtensionMethods;

namespace {
constexpr float kDropReach = 3.0f;        // world units, strictly less counts
constexpr float kLockCheckDelay = 0.05f;  // seconds after a category choice
constexpr int kDropBurst = 50;            // particles at the plate item

std::string Count(size_t n) { return std::to_string(n); }
}  // namespace

// Panel1BtnClick schedules CheckRewardLocks by its name as a string, so that string and the one
// registered here have to change together.
void Decorations::Reflect(eng::TypeBuilder<Decorations>& t) {
  t.Field("Panel2", &Decorations::Panel2).Field("MainHit", &Decorations::MainHit);
  t.Field("ParentObj", &Decorations::ParentObj).Field("DoneBtn", &Decorations::DoneBtn);
  t.Field("DropPart", &Decorations::DropPart).Field("Panel2Count", &Decorations::Panel2Count, 1, 1000);
  t.Field("Panel2Content", &Decorations::Panel2Content).Field("MainContent", &Decorations::MainContent);
  t.Field("Panel2Spr", &Decorations::Panel2Spr).Field("MainSpr", &Decorations::MainSpr);
  t.Field("CheckArr", &Decorations::CheckArr).Field("IsSetNative", &Decorations::IsSetNative);
  t.Field("isRewardAvailable", &Decorations::isRewardAvailable).Field("RewardButtons", &Decorations::RewardButtons);
  t.Field("AdPopups", &Decorations::AdPopups).Field("RewardButtonParent", &Decorations::RewardButtonParent);
  t.Field("RewardLockID", &Decorations::RewardLockID).Field("LevelName", &Decorations::LevelName);
  t.Field("Rewpos", &Decorations::Rewpos);
  t.Method("Panel1BtnClick", &Decorations::Panel1BtnClick).Method("OnBeginDrag", &Decorations::OnBeginDrag);
  t.Method("OnDrag", &Decorations::OnDrag).Method("OnEndDrag", &Decorations::OnEndDrag);
  t.Method("CheckRewardLocks", &Decorations::CheckRewardLocks);
  t.Method("RewardButtonClick", &Decorations::RewardButtonClick).Method("PlayVideoAds", &Decorations::PlayVideoAds);
  t.Method("VideoAdComplete", &Decorations::VideoAdComplete);
  t.Validate(&Decorations::CheckScene);
}

// Reports each problem it finds instead of stopping at the first. OnEndDrag leans on these checks:
// it uses the plate item and its Image without testing them for null.
void Decorations::CheckScene(const Decorations& d, eng::LoadContext& ctx) {
  if (!d.Panel2) ctx.Error("Panel2 (the item slots' panel) is not set");
  if (!d.MainHit) ctx.Error("MainHit (the plate) is not set");
  if (!d.ParentObj) ctx.Error("ParentObj (the drag layer) is not set");
  if (!d.DoneBtn) ctx.Error("DoneBtn is not set");
  if (!d.DropPart) ctx.Error("DropPart (the drop particles) is not set");
  if (d.Panel2Count < 1) ctx.Error("Panel2Count must be at least 1");
  for (size_t i = 0; i < d.Panel2Content.size(); ++i)
    if (!d.Panel2Content[i] || !d.Panel2Content[i]->GetComponent<eng::Image>())
      ctx.Error("Panel2Content entry " + Count(i) + " is not an object with an Image");
  for (size_t i = 0; i < d.MainContent.size(); ++i)
    if (!d.MainContent[i] || !d.MainContent[i]->GetComponent<eng::Image>())
      ctx.Error("MainContent entry " + Count(i) + " is not an object with an Image");
  // The sizes must be equal, not just sufficient. OnEndDrag writes CheckArr[cat] after testing cat
  // against MainContent alone, and a surplus entry that stays 0 would keep the done button hidden.
  if (d.CheckArr.size() != d.MainContent.size())
    ctx.Error("CheckArr has " + Count(d.CheckArr.size()) + " entries for " + Count(d.MainContent.size()) +
              " categories (MainContent)");
  // With 4 categories of 6 items, numbers 0 to 23 are in use and 24 sprites are needed. The max
  // keeps a negative count from becoming a huge size_t.
  const size_t items = d.MainContent.size() * static_cast<size_t>(std::max(d.Panel2Count, 0));
  if (d.Panel2Spr.size() < items || d.MainSpr.size() < items)
    ctx.Error("Panel2Spr and MainSpr need one sprite per item number (" + Count(items) + "), have " +
              Count(d.Panel2Spr.size()) + " and " + Count(d.MainSpr.size()));
  // The fields below serve the locks alone, so a scene that locks nothing may leave them empty.
  if (!d.isRewardAvailable) return;
  if (d.RewardButtons.size() < d.Panel2Content.size())
    ctx.Error("RewardButtons has " + Count(d.RewardButtons.size()) + " entries for " + Count(d.Panel2Content.size()) +
              " slots");
  for (size_t i = 0; i < d.RewardButtons.size(); ++i)
    if (!d.RewardButtons[i] || !d.RewardButtons[i]->GetComponent<eng::Button>())
      ctx.Error("RewardButtons entry " + Count(i) + " is not an object with a Button");
  if (d.AdPopups.empty() || !d.AdPopups[0]) ctx.Error("AdPopups needs entry 0, the no-video popup");
  if (!d.RewardButtonParent) ctx.Error("RewardButtonParent is not set");
}

void Decorations::Start() {
  // One entry per slot, since LockItem writes Rewpos by slot index without a range test of its
  // own.
  Rewpos.assign(Panel2Content.size(), eng::Vec3{});
  if (!isRewardAvailable) return;
  wiring_.clear();
  wiring_.reserve(RewardButtons.size());
  for (const eng::WeakRef& lock : RewardButtons) wiring_.push_back({lock, this});
  for (const LockWiring& w : wiring_) {
    auto* button = w.button ? w.button->GetComponent<eng::Button>() : nullptr;
    if (!button) continue;
    // A listener left from before would run beside the new one, and one tap would then be handled
    // twice.
    button->onClick.RemoveAllListeners();
    // The wiring is captured by value, so the listener doesn't depend on the vector staying in
    // place.
    button->onClick.AddListener(this, [w] { w.Click(); });
  }
}

// Reuses the same slot objects for every category, changing only their sprite and name.
void Decorations::Panel1BtnClick(int n) {
  if (SettingsManager::Instance) SettingsManager::Instance->BtnClickSnd();
  // The sign is tested before the cast, because a negative n would turn into a very large index.
  if (n < 0 || static_cast<size_t>(n) >= MainContent.size()) {
    eng::Log::Write("Decorations: there is no category " + std::to_string(n));
    return;
  }
  em::Active(Panel2.Get(), true);
  PanelID = n;
  for (size_t i = 0; i < Panel2Content.size(); ++i) {
    eng::GameObject* slot = Panel2Content[i].Get();
    // With 6 items per category, slot 3 of category 2 shows item 2 * 6 + 3 = 15.
    const size_t k = static_cast<size_t>(n) * static_cast<size_t>(Panel2Count) + i;
    if (!slot || k >= Panel2Spr.size()) continue;
    auto* image = slot->GetComponent<eng::Image>();
    image->sprite = Panel2Spr[k];
    // From here on the name is the slot's item number; the lock check and the drag both read it
    // back.
    slot->SetName(std::to_string(k));
    if (IsSetNative) image->SetNativeSize();
  }
  if (isRewardAvailable) Invoke("CheckRewardLocks", kLockCheckDelay);
}

// Rebuilds the locks from nothing on each run. Locks and disabled drags belong to slots, not
// items, so what the previous category left behind has to go before the new items are looked at.
void Decorations::CheckRewardLocks() {
  for (const eng::WeakRef& lock : RewardButtons) {
    if (!lock) continue;
    lock->SetParent(RewardButtonParent.Get(), true);
    lock->SetActive(false);
  }
  // Has to come before the locking loop, which turns the drag off again for the slots that stay
  // locked.
  for (const eng::WeakRef& slot : Panel2Content)
    if (slot) em::EnableDrag(slot.Get(), true);
  eng::Prefs& prefs = eng::Engine::Current().prefs;
  for (size_t i = 0; i < Panel2Content.size(); ++i) {
    eng::GameObject* slot = Panel2Content[i].Get();
    if (!slot) continue;
    const int item = ItemId(slot);
    // Every matching entry locks: a number listed twice locks its slot twice, the same way.
    for (int locked : RewardLockID)
      if (locked == item && prefs.GetInt(UnlockKey(item), 0) == 0) LockItem(slot, static_cast<int>(i));
  }
}

// Pairs slot i with lock button i. The index is checked against RewardButtons first, as the two
// lists are separate.
void Decorations::LockItem(eng::GameObject* slot, int i) {
  if (static_cast<size_t>(i) >= RewardButtons.size() || !RewardButtons[i]) return;
  Rewpos[i] = slot->Position();
  eng::GameObject* lock = RewardButtons[i].Get();
  lock->SetPosition(Rewpos[i]);
  lock->SetParent(Panel2.Get(), true);
  lock->SetActive(true);
  // The lock takes over the item number, which gives RewardUnlock both the preference key and the
  // slot to free.
  lock->SetName(slot->Name());
  em::EnableDrag(slot, false);
}

void Decorations::OnBeginDrag(eng::GameObject* obj) {
  // The id is kept in a field because OnEndDrag gets no argument. A null obj gives id 0, but then
  // nothing counts as lifted and the end of the drag is ignored.
  CurrId = ItemId(obj);
  drag_.Lift(obj, ParentObj.Get());
}

void Decorations::OnDrag() { drag_.Follow(); }

// Places the item if the slot was let go near the plate, then returns the slot in either case.
void Decorations::OnEndDrag() {
  if (!drag_.Lifted()) return;
  // Measured before PutBack, which moves the slot away from where the child let it go.
  if (drag_.Reaches(MainHit.Get(), kDropReach)) {
    Vibration::GoodDrop();
    const size_t cat = static_cast<size_t>(PanelID);
    // The casts turn a negative number into a very large one, so one comparison covers both ends
    // of the range.
    if (cat < MainContent.size() && static_cast<size_t>(CurrId) < MainSpr.size()) {
      eng::GameObject* plateItem = MainContent[cat].Get();
      if (eng::GameObject* burst = DropPart.Get()) {
        em::SetPosition(burst, plateItem);
        if (auto* emitter = burst->GetComponent<eng::ParticleEmitter>()) emitter->Emit(kDropBurst);
      }
      if (SettingsManager::Instance) SettingsManager::Instance->DropSnd();
      em::Active(plateItem, true);
      plateItem->GetComponent<eng::Image>()->sprite = MainSpr[CurrId];
      CheckArr[cat] = 1;
      // Recounted on every drop, so replacing an item adds nothing. With three categories, {1, 0,
      // 1} counts 2 and the button stays hidden; {1, 1, 1} counts 3 and shows it.
      size_t placed = 0;
      for (int c : CheckArr) placed += c == 1;
      if (placed == CheckArr.size()) em::Active(DoneBtn.Get(), true);
    } else {
      eng::Log::Write("Decorations: item " + std::to_string(CurrId) + " of category " + std::to_string(PanelID) +
                      " has no plate look");
    }
  }
  // Outside the hit test, so the slot also returns after a miss or an item without a plate look.
  drag_.PutBack();
}

void Decorations::RewardButtonClick(eng::GameObject* button) {
  // Stored before anything else, because the reward arrives later through a callback that doesn't
  // say which lock was tapped.
  curRewardButton = button;
  VideoAdHandler* facade = VideoAdHandler::Instance;
  if (facade && facade->IsRewardedVideoAvailable()) {
    PlayVideoAds();
    return;
  }
  // No video ready, or no facade to play one: ask the mediation handler for a video if there
  // is one, and tell the child with the popup either way.
  if (Zuvo_MediationHandler* handler = Zuvo_MediationHandler::Instance) handler->RequestRewardBasedVideo();
  if (!AdPopups.empty()) em::Active(AdPopups[0].Get(), true);
}

void Decorations::PlayVideoAds() {
  // The popup may still be up from an earlier tap that found no video.
  if (!AdPopups.empty()) em::Active(AdPopups[0].Get(), false);
  VideoAdHandler* facade = VideoAdHandler::Instance;
  if (!facade) {
    eng::Log::Write("Decorations: no rewarded video facade in this run");
    return;
  }
  facade->ShowRewardVideo(eng::Callback(this, [this] { VideoAdComplete(); }));
}

void Decorations::VideoAdComplete() { RewardUnlock(); }

// Stores the unlock, then updates the table at once, so that the child can drag the item without
// choosing the category again.
void Decorations::RewardUnlock() {
  eng::Log::Write("Got Reward Call from Ads");
  eng::Log::Write("Rewarding Method Started");
  if (eng::GameObject* lock = curRewardButton.Get()) {
    const int m = ItemId(lock);
    // With LevelName "Party", item 7 is stored under "REWARDParty7". CheckRewardLocks builds its
    // key with the same UnlockKey, so a change there would lose earlier unlocks.
    eng::Engine::Current().prefs.SetInt(UnlockKey(m), 1);
    lock->SetParent(RewardButtonParent.Get(), true);
    for (const eng::WeakRef& slot : Panel2Content)
      if (slot && slot->Name() == lock->Name()) {
        // One match is enough, as the shown slots carry different numbers.
        em::EnableDrag(slot.Get(), true);
        break;
      }
    lock->SetActive(false);
    // Renamed after the search, which compares the slots with the old name.
    lock->SetName("REWARD");
  }
  isVideoAdAvailable = false;
  eng::Log::Write("Rewarding Method Ended");
}
