#include "platform/host/SceneShots.h"

#include "platform/SceneManager.h"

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

}  // namespace eng
