// "Every touch answers", measured: the share of the screen that answers a tap in Home and
// in each cooking scene, two seconds after it opened (the first items laid out). Not a
// timed test.
//   touch_bench [--assets DIR]   (DIR holds scenes/ and prefabs/; default: the game's own)
#include <cstdio>
#include <cstring>
#include <string>

#include "app/TouchMap.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "samosa_paths.h"

int main(int argc, char** argv) {
  std::string assets = SAMOSA_ASSET_DIR;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--assets") == 0) assets = argv[++i];
  eng::Log::SetSink([](const std::string&) {});
  std::printf("| scene | share of the screen that answers a tap |\n|---|---|\n");
  for (const char* scene :
       {"Home", "AlooFilling", "ChickenFilling", "PaneerFilling", "Shaping", "Frying", "Decoration"}) {
    eng::Engine engine;
    std::string error;
    if (!engine.assets.LoadGenerated(SAMOSA_GEN_DIR, error) || !engine.scenes.OpenIndex(assets + "/scenes", error) ||
        !engine.scenes.LoadSceneNow(scene)) {
      std::fprintf(stderr, "touch_bench: %s: %s\n", scene, error.c_str());
      return 1;
    }
    while (engine.time < 2) engine.Frame(1.0 / 60);
    std::printf("| %s | %.1f %% |\n", scene, 100 * app::TouchMap::Share(engine));
  }
  eng::Log::ResetSink();
  return 0;
}
