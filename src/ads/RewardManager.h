#pragma once
// A row of reward buttons, each over a reward object that stays locked (ignores the pointer)
// until a rewarded video was watched for it. The unlocks persist as one text of flags under
// the key `rewardName`, one character per reward: "0" locked, "1" unlocked.
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/scene/ParticleEmitter.h"

class RewardManager : public eng::Component {
  ENG_COMPONENT(RewardManager)
 public:
  std::vector<eng::WeakRef> rewardBtns;
  std::vector<eng::WeakRef> rewardObjs;
  eng::WeakRef curRewardBtn;
  eng::WeakRef adPop1;
  eng::WeakRef adPop2;
  eng::Ref<eng::ParticleEmitter> rewardPart;
  std::string rewardName;
  std::string rewardDefault;
  int rewardLength = 0;
  bool isTesting = false;
  bool resetAll = false;
  bool rewardOnStart = false;
  bool alignWithObj = false;
  eng::Rect BtnOffset;

  /// The tapped reward button: selects its reward for the next completed video.
  void rewardAdClick(eng::GameObject* btn);
  /// Shows a rewarded video that unlocks the selected reward when watched.
  void closeAndPlayAd();
  void videoAvailable(std::string tag);
  /// Unlocks the selected reward and stores every reward's flag.
  void VideoAdComplete();
  void ShowRewardedAd();
  /// Locks and unlocks the buttons and objects by the stored text.
  void checkReward();

  int SelectedReward() const { return curRewardId; }
  const std::vector<std::string>& Entries() const { return levelsComplete; }
  bool Available() const { return isAvailable; }

  void Start() override;
  static void Reflect(eng::TypeBuilder<RewardManager>& t);

 private:
  void RewardedVideoAdResultComplete(std::string tag);
  void RewardedVideoAdResultIncomplete(std::string tag);
  void RewardedVideoAdAvailable(std::string tag);
  void RewardedVideoAdFetchFailed(std::string tag);
  void RewardedVideoAdShowFailed(std::string tag);
  /// Entry i becomes character i of the stored text ("0" where the text is too short).
  void FillFromStored(const std::string& stored);
  static void CheckScene(const RewardManager& r, eng::LoadContext& ctx);

  int curRewardId = 0;
  int sInd = 0;
  bool isAvailable = false;
  std::vector<std::string> levelsComplete;
};
