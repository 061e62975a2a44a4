#pragma once
// One screenshot per scene: taken 1.5 s (real time) after the scene loaded, or in the
// scene's last frame when it is left sooner (the splash lasts only 1 s). Each scene name is
// taken once per run, as DIR/<scene>.png; only plain scene names are taken, so a shot never
// lands outside DIR. Ads get their own shots too: DIR/ad-banner.png, DIR/ad-interstitial.png and
// DIR/ad-rewarded-video.png, 1 s after the first of each kind came on screen.
#include <string>
#include <unordered_set>

namespace eng {

class SceneShots {
 public:
  static constexpr double kDelay = 1.5;  // seconds after the load

  explicit SceneShots(std::string dir) : dir_(std::move(dir)) {}
  /// A scene finished loading at `realtime` seconds.
  void SceneLoaded(const std::string& name, double realtime);
  /// Whether the current scene's shot should be taken in this frame: its time has come, or
  /// `leaving` (the scene is replaced or the game ends after this frame).
  bool Due(double realtime, bool leaving) const;
  /// The file for the current scene; marks its shot as taken.
  std::string Take();
  const std::string& Dir() const { return dir_; }

  static constexpr double kAdDelay = 1.0;
  /// An ad's creative came on screen; `kind` is a plain word ("banner", "interstitial", ...).
  void AdShown(const std::string& kind, double realtime);
  /// Whether an ad's shot is due in this frame.
  bool AdDue(double realtime) const;
  /// The file for the due ad shot; marks it as taken.
  std::string TakeAd();

 private:
  std::string dir_;
  std::string scene_;
  double loadedAt_ = 0;
  bool pending_ = false;
  std::unordered_set<std::string> taken_;
  std::string ad_;
  double adAt_ = 0;
  bool adPending_ = false;
  std::unordered_set<std::string> adsTaken_;
};

}  // namespace eng
