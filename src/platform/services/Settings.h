#pragma once
// Settings that are not scene data: the developer-page address, the ad application and unit
// ids, and the simulated ad network. They live in assets/settings.json:
//
//   {
//     "developerPage": "https://...",                       the more-games button opens it
//     "adAppId": "...",                                     the ad application id
//     "adUnits": {"banner": "...", "interstitial": "...", "rewardedVideo": "..."},
//     "ads": {"fillRate": 1.0, "latency": 1.0,              the simulated ad network
//             "interstitialAfterRecipes": 1,                no interstitial before this many
//             "interstitialGap": 120,                         finished recipes, then one per 120 s
//             "gateBeforeVideos": true}                     a reward lock asks a grown-up first
//   }
//
// Every key is required and no other key is allowed, so a typo is reported, not ignored.
// A bad key keeps its built-in value (the one in the struct below, the same as the
// committed file); the other keys are still read.
#include <string>
#include <vector>

namespace eng {

/// The simulated ad network: how often and how soon ad requests are answered.
struct AdNetworkSettings {
  double fillRate = 1.0;     // share of requests that load, 0..1 (the rest fail to load)
  double latency = 1.0;      // seconds of game time from a request to its loaded or failed event, 0..60
  bool networkDown = false;  // every load fails with a network error (command line: --ads fail)
  // The frequency cap (platform/services/AdFrequencyCap.h): recipes finished in a run before the first
  // interstitial, and seconds of game time between two.
  int interstitialAfterRecipes = 1;
  double interstitialGap = 120;
  bool gateBeforeVideos = true;  // a reward lock's tap asks a grown-up (the parents' gate) first
  bool operator==(const AdNetworkSettings&) const = default;
};

struct Settings {
  std::string developerPage = "https://apps.example.org/store/apps/dev?id=samosa.kitchen.studio";
  std::string adAppId = "samosa-kitchen-app";
  std::string bannerId = "samosa-kitchen-banner";
  std::string interstitialId = "samosa-kitchen-interstitial";
  std::string rewardedVideoId = "samosa-kitchen-rewarded-video";
  AdNetworkSettings ads;
  bool operator==(const Settings&) const = default;
};

/// Reads the settings file at `path` into `out`, key by key; returns one line per problem,
/// each naming the file and the key ("FILE: ads.fillRate: ..."), empty when all is well.
/// The file is read the way every file of the game is (platform/core/TextFile.h), up to 64 KiB.
std::vector<std::string> LoadSettings(const std::string& path, Settings& out);
/// The same, from the file's text; `path` names it in the lines.
std::vector<std::string> ReadSettingsText(const std::string& text, const std::string& path, Settings& out);

/// Whether `url` may be opened as the developer page: https, a plain host name, no blanks,
/// quotes or control characters. On false, `why` says what is wrong.
bool IsSecureWebAddress(const std::string& url, std::string& why);

}  // namespace eng
