#include "platform/host/SceneShots.h"

#include "platform/core/SceneManager.h"

namespace eng {

void SceneShots::SceneLoaded(const std::string& name, double realtime) {
  scene_ = name;
  loadedAt_ = realtime;
  // The name becomes the file name: anything but a plain name (no '/', no "..") gets no shot.
  pending_ = SceneManager::IsPlainName(name) && taken_.count(name) == 0;
}

bool SceneShots::Due(double realtime, bool leaving) const {
  return pending_ && (leaving || realtime >= loadedAt_ + kDelay - 1e-6);
}

std::string SceneShots::Take() {
  pending_ = false;
  taken_.insert(scene_);
  return dir_ + "/" + scene_ + ".png";
}

void SceneShots::AdShown(const std::string& kind, double realtime) {
  // One pending ad shot at a time: the first of each kind in the run.
  if (adPending_ || adsTaken_.count(kind)) return;
  ad_ = kind;
  adAt_ = realtime;
  adPending_ = true;
}

bool SceneShots::AdDue(double realtime) const { return adPending_ && realtime >= adAt_ + kAdDelay - 1e-6; }

std::string SceneShots::TakeAd() {
  adPending_ = false;
  adsTaken_.insert(ad_);
  std::string file = "ad-" + ad_;
  for (char& c : file)
    if (c == ' ') c = '-';
  return dir_ + "/" + file + ".png";
}

}  // namespace eng
