/*
 * Turns sound definitions into wav files and a JSON index. WriteSounds gathers the catalogues,
 * renders each definition through Finish on its own task, then collects the results in catalogue
 * order, so the index never depends on which task ends first.
 */
#include "content/Sounds.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>

#include "content/Wav.h"

namespace content {

std::vector<SoundDef> AllSounds() {
  std::vector<SoundDef> all = EffectSounds();
  for (SoundDef& s : MusicSounds()) all.push_back(std::move(s));
  for (SoundDef& s : TreatSounds()) all.push_back(std::move(s));
  return all;
}

Clip Finish(const SoundDef& def) {
  Clip clip = def.make();
  // levelDb can only lower the peak: -6 gives -7.2 dB, while +3 still gives -1.2.
  clip.Normalize(kPeakDb + std::min(def.levelDb, 0.f));
  // A loop must not fade: its end runs straight into its start.
  if (!def.loop) clip.FadeEdges(0.002, 0.012);
  return clip;
}

bool WriteSounds(const std::string& dir) {
  std::filesystem::create_directories(dir + "/sounds");
  // The tasks hold references to these elements, so the list must stay unchanged until they end.
  const std::vector<SoundDef> defs = AllSounds();
  // Each sound is independent; the long music loops would otherwise hold up the build.
  std::vector<std::future<double>> jobs;
  for (const SoundDef& def : defs)
    jobs.push_back(std::async(std::launch::async, [&def, &dir] {
      const Clip clip = Finish(def);
      return WriteWav(clip, dir + "/sounds/" + def.name + ".wav") ? clip.Seconds() : -1.0;
    }));
  nlohmann::ordered_json clips = nlohmann::ordered_json::object();
  bool ok = true;
  for (std::size_t i = 0; i < defs.size(); ++i) {
    const double seconds = jobs[i].get();
    // The -1 of a failed write lands here, and so would an empty clip.
    ok = ok && seconds > 0;
    clips[defs[i].name] = {{"file", "sounds/" + defs[i].name + ".wav"},
                           {"seconds", std::round(seconds * 1000) / 1000},
                           {"loop", defs[i].loop}};
  }
  std::ofstream(dir + "/sounds.json") << nlohmann::ordered_json{{"clips", clips}}.dump(1) << "\n";
  return ok;
}

}  // namespace content
