/*
 * Keeps a list of rewards locked or unlocked, with the flags held in levelsComplete and as one
 * preference string. Start sizes the list from rewardObjs and loads the stored flags; checkReward
 * applies them to the buttons and objects. rewardAdClick selects a reward, then closeAndPlayAd
 * hands VideoAdComplete to the video handler as the reward callback. VideoAdComplete unlocks the
 * selected index and writes the whole string back. One index ties rewardBtns, rewardObjs,
 * levelsComplete and the stored text together, so their order has to match.
 */
#include "ads/RewardManager.h"

#include "ads/VideoAdHandler.h"
#include "helpers/ExtensionMethods.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "platform/services/Prefs.h"

ENG_REGISTER(RewardManager, "RewardManager")

namespace em = ExtensionMethods;

void RewardManager::Reflect(eng::TypeBuilder<RewardManager>& t) {
  t.Field("rewardBtns", &RewardManager::rewardBtns).Field("rewardObjs", &RewardManager::rewardObjs);
  t.Field("curRewardBtn", &RewardManager::curRewardBtn).Field("adPop1", &RewardManager::adPop1);
  t.Field("adPop2", &RewardManager::adPop2).Field("rewardPart", &RewardManager::rewardPart);
  t.Field("rewardName", &RewardManager::rewardName).Field("rewardDefault", &RewardManager::rewardDefault);
  t.Field("rewardLength", &RewardManager::rewardLength).Field("isTesting", &RewardManager::isTesting);
  t.Field("resetAll", &RewardManager::resetAll).Field("rewardOnStart", &RewardManager::rewardOnStart);
  t.Field("alignWithObj", &RewardManager::alignWithObj).Field("BtnOffset", &RewardManager::BtnOffset);
  t.Method("rewardAdClick", &RewardManager::rewardAdClick).Method("closeAndPlayAd", &RewardManager::closeAndPlayAd);
  t.Method("videoAvailable", &RewardManager::videoAvailable).Method("VideoAdComplete", &RewardManager::VideoAdComplete);
  t.Method("ShowRewardedAd", &RewardManager::ShowRewardedAd).Method("checkReward", &RewardManager::checkReward);
  t.Method("RewardedVideoAdResultComplete", &RewardManager::RewardedVideoAdResultComplete);
  t.Method("RewardedVideoAdResultIncomplete", &RewardManager::RewardedVideoAdResultIncomplete);
  t.Method("RewardedVideoAdAvailable", &RewardManager::RewardedVideoAdAvailable);
  t.Method("RewardedVideoAdFetchFailed", &RewardManager::RewardedVideoAdFetchFailed);
  t.Method("RewardedVideoAdShowFailed", &RewardManager::RewardedVideoAdShowFailed);
  t.Validate(&RewardManager::CheckScene);
}

void RewardManager::CheckScene(const RewardManager& r, eng::LoadContext& ctx) {
  if (r.rewardName.empty()) ctx.Error("rewardName (the preference key of the reward text) is empty");
  // Extra buttons are accepted, missing ones are not: three buttons for two objects pass, one
  // button for two objects is an error.
  if (r.rewardBtns.size() < r.rewardObjs.size())
    ctx.Error("rewardBtns has " + std::to_string(r.rewardBtns.size()) + " entries for " +
              std::to_string(r.rewardObjs.size()) + " rewardObjs");
  // An index past the end of rewardBtns is not reported again here, because the size check above
  // has covered it.
  for (size_t i = 0; i < r.rewardObjs.size(); ++i)
    if (!r.rewardObjs[i] || (i < r.rewardBtns.size() && !r.rewardBtns[i]))
      ctx.Error("reward " + std::to_string(i) + " has no object or no button");
  if (!r.rewardObjs.empty() && !r.curRewardBtn) ctx.Error("curRewardBtn is not set");
  if (!r.rewardObjs.empty() && !r.rewardPart) ctx.Error("rewardPart (the particles at an unlock) is not set");
}

void RewardManager::Start() {
  eng::Prefs& prefs = eng::Engine::Current().prefs;
  // Authored values of rewardLength and rewardDefault are overwritten: three objects give 3 and
  // "000".
  rewardLength = static_cast<int>(rewardObjs.size());
  rewardDefault.clear();
  for (int i = 0; i < rewardLength; ++i) {
    rewardDefault += "0";
    // A scene that lists too few buttons was reported when it loaded; those rewards go without.
    eng::GameObject* btn = i < static_cast<int>(rewardBtns.size()) ? rewardBtns[i].Get() : nullptr;
    eng::GameObject* obj = rewardObjs[i];
    if (!btn || !obj) continue;
    btn->SetName("RewardBtn-" + std::to_string(i));
    if (alignWithObj) {
      // The button first takes the object's position and is then shifted by BtnOffset in x and y
      // only.
      em::SetPosition(btn, obj);
      eng::Vec3 p = btn->Position();
      btn->SetPosition({p.x + BtnOffset.x, p.y + BtnOffset.y, p.z});
      btn->SetParent(obj->Parent(), true);
    }
    if (!obj->GetComponent<eng::GroupAlpha>()) obj->AddComponent<eng::GroupAlpha>();
  }
  levelsComplete.assign(rewardLength, "");
  // The reset has to come before the read below, so that the stored text is found empty and the
  // default is written again.
  if (resetAll) prefs.DeleteAll();
  if (isTesting) isAvailable = true;
  const std::string stored = prefs.GetString(rewardName, "");
  eng::Log::Write(stored);
  if (stored.empty()) {
    prefs.SetString(rewardName, rewardDefault);
    eng::Log::Write(prefs.GetString(rewardName, ""));
  }
  // The unlocks of earlier runs, so that checking and storing both see them.
  FillFromStored(prefs.GetString(rewardName, ""));
  if (rewardOnStart) checkReward();
}

// Anything but '1' counts as locked, and characters past the last reward are ignored. With three
// rewards, "01" gives "0", "1", "0".
void RewardManager::FillFromStored(const std::string& stored) {
  for (size_t i = 0; i < levelsComplete.size(); ++i)
    levelsComplete[i] = i < stored.size() && stored[i] == '1' ? "1" : "0";
}

void RewardManager::checkReward() {
  const std::string stored = eng::Engine::Current().prefs.GetString(rewardName, "");
  eng::Log::Write(stored);
  if (isTesting) eng::Log::Write("Start Check: " + stored);
  FillFromStored(stored);
  // levelsComplete gets its size from rewardObjs in Start, so before Start this loop does nothing,
  // and indexing rewardObjs relies on that list not shrinking afterwards.
  for (size_t i = 0; i < levelsComplete.size() && i < rewardBtns.size(); ++i) {
    const bool unlocked = levelsComplete[i] == "1";
    // Button and object get opposite states: a locked reward has its button active and its
    // object's dragging off.
    em::Active(rewardBtns[i].Get(), !unlocked);
    em::EnableDrag(rewardObjs[i].Get(), unlocked);
  }
}

// A null or unlisted button changes nothing, so the earlier selection stays in force; initially
// that is index 0.
void RewardManager::rewardAdClick(eng::GameObject* btn) {
  // The tapped button picks its own reward (and is the one the unlock marks).
  for (size_t i = 0; i < rewardBtns.size() && i < rewardObjs.size(); ++i)
    if (btn && rewardBtns[i].Get() == btn) {
      curRewardId = static_cast<int>(i);
      curRewardBtn = btn;
      return;
    }
}

// The callback reads curRewardId when it runs, not when the video is asked for, so a selection
// made in between decides which reward unlocks.
void RewardManager::closeAndPlayAd() {
  if (VideoAdHandler* v = VideoAdHandler::Instance)
    v->ShowRewardVideo(eng::Callback(this, [this] { VideoAdComplete(); }));
}

void RewardManager::videoAvailable(std::string) { isAvailable = true; }

void RewardManager::VideoAdComplete() {
  // With no rewards rewardLength is 0, so even the initial curRewardId of 0 is turned away before
  // the indexing below.
  if (curRewardId < 0 || curRewardId >= rewardLength) return;
  em::VisibleObj(curRewardBtn.Get(), false);
  if (eng::ParticleEmitter* p = rewardPart) {
    // The particles move to the button before they play, so the burst appears where the button
    // was.
    if (eng::GameObject* btn = curRewardBtn) p->gameObject->SetPosition(btn->Position());
    p->Play();
  }
  em::EnableDrag(rewardObjs[curRewardId].Get(), true);
  levelsComplete[curRewardId] = "1";
  std::string joined;
  // Every entry is one character, so character i stays with reward i: unlocking the second of
  // three from "000" stores "010".
  for (const std::string& e : levelsComplete) joined += e;
  eng::Prefs& prefs = eng::Engine::Current().prefs;
  prefs.SetString(rewardName, joined);
  if (isTesting) eng::Log::Write("End Check: " + joined);
  eng::Log::Write(prefs.GetString(rewardName, ""));
}

void RewardManager::ShowRewardedAd() { eng::Log::Write("RewardAd - ShowRewardedAd - Begin"); }

void RewardManager::RewardedVideoAdResultComplete(std::string tag) {
  eng::Log::Write("RewardAd - RewardedVideoAdResultComplete - adTag " + tag);
  // Ends in the same unlock as the callback from closeAndPlayAd; repeating it for one selection
  // stores the same text again.
  VideoAdComplete();
}

void RewardManager::RewardedVideoAdResultIncomplete(std::string tag) {
  eng::Log::Write("RewardAd - RewardedVideoAdResultIncomplete - adTag " + tag);
}

void RewardManager::RewardedVideoAdAvailable(std::string tag) {
  eng::Log::Write("RewardAd - RewardedVideoAdAvailable - adTag " + tag);
  isAvailable = true;
}

void RewardManager::RewardedVideoAdFetchFailed(std::string tag) {
  eng::Log::Write("RewardAd - RewardedVideoAdFetchFailed - adTag " + tag);
}

void RewardManager::RewardedVideoAdShowFailed(std::string tag) {
  eng::Log::Write("RewardAd - RewardedVideoAdShowFailed - adTag " + tag);
}
