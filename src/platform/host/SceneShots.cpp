#include "platform/host/SceneShots.h"

namespace eng {

void SceneShots::SceneLoaded(const std::string& name, double realtime) {
  scene_ = name;
  loadedAt_ = realtime;
  pending_ = taken_.count(name) == 0;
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
