#pragma once
// Fixture scenes for the ad components, with the recording stand-in of the ad network.
#include <string>

#include "ads/Zuvo_MediationHandler.h"
#include "support/RecordingAds.h"
#include "support/TestWorld.h"

namespace ads_fixture {

using eng::ads::AdKind;

/// A scene with the mediation handler (test panel as given) and a banner switch.
inline std::string HandlerScene(bool adShow, int position, bool testSuite = false, const std::string& extra = "") {
  return R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "AdMediation", "components": [{"type": "Zuvo_MediationHandler", "ShowTestSuite": )" +
         std::string(testSuite ? "true" : "false") + R"(}]},
    {"name": "Banner", "components": [{"type": "BannerActivate", "AdShow": )" +
         (adShow ? "true" : "false") + R"(, "position": )" + std::to_string(position) + R"(}]})" + extra + R"(
  ]})";
}

/// A later scene with only a banner switch.
inline std::string BannerScene(bool adShow, int position) {
  return R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Banner", "components": [{"type": "BannerActivate", "AdShow": )" +
         std::string(adShow ? "true" : "false") + R"(, "position": )" + std::to_string(position) + R"(}]}
  ]})";
}

/// A test world whose ad network is the recording stand-in.
struct AdWorld {
  testing_world::TestWorld world;
  testing_world::RecordingAds& ads = testing_world::UseRecordingAds(world.engine);
  Zuvo_MediationHandler* Handler() const { return Zuvo_MediationHandler::Instance; }
};

}  // namespace ads_fixture
