// The players are heard through SDL_mixer (on SDL's dummy audio device here): a player
// gets its own channel, a one-shot another, mute silences both and unmute brings both back,
// stop and destruction halt both. Music is streamed, one piece at a time.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/core/Assets.h"
#include "platform/core/SceneManager.h"
#include "platform/host/MixerAudio.h"
#include "samosa_paths.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

int SilentPlaying() {
  int n = 0;
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
    if (Mix_Playing(ch) && Mix_Volume(ch, -1) == 0) ++n;
  return n;
}

struct Heard : TestWorld {
  Heard() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    opened = mixer.Open(error);
    EXPECT_TRUE(opened) << error;
    engine.audio = &mixer;
    AddScene(
        "S",
        R"({"objects": [{"name": "Music", "components": [{"type": "AudioSource", "clip": "drum_loop", "loop": true}]},
      {"name": "Main", "components": [{"type": "AudioSource", "clip": "music_cheerful", "loop": true}]},
      {"name": "Soft", "components": [{"type": "AudioSource", "clip": "music_soft", "loop": true}]}]})");
    EXPECT_TRUE(Load("S"));
    source = Get("Music")->GetComponent<eng::AudioSource>();
    mainMusic = Get("Main")->GetComponent<eng::AudioSource>();
    softMusic = Get("Soft")->GetComponent<eng::AudioSource>();
  }
  ~Heard() {
    engine.scenes.DestroyAllNow();
    engine.audio = nullptr;
  }
  eng::MixerAudio mixer;
  bool opened = false;
  eng::AudioSource* source = nullptr;
  eng::AudioSource* mainMusic = nullptr;
  eng::AudioSource* softMusic = nullptr;
};

// A generated sound as SDL reads it, as interleaved stereo 16-bit samples.
std::vector<Sint16> StereoSamples(const std::string& name) {
  const std::string file = std::string(SAMOSA_GEN_DIR) + "/sounds/" + name + ".wav";
  SDL_AudioSpec wav;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  std::vector<Sint16> out;
  if (!SDL_LoadWAV(file.c_str(), &wav, &data, &bytes)) {
    ADD_FAILURE() << file << ": " << SDL_GetError();
    return out;
  }
  EXPECT_EQ(wav.format, AUDIO_S16SYS);
  EXPECT_EQ(wav.freq, 44100);
  const auto* in = reinterpret_cast<const Sint16*>(data);
  const size_t n = bytes / sizeof(Sint16);
  for (size_t i = 0; i < n; ++i) {
    out.push_back(in[i]);
    if (wav.channels == 1) out.push_back(in[i]);  // mono is heard on both sides
  }
  SDL_FreeWAV(data);
  return out;
}

// A scripted bash in the music kitchen at full volume: its music and drum loop playing, and
// a child hitting the pot, the pan and the spoon in turn, ten times a second for three
// seconds (up to a dozen ringing at once).
struct Voice {
  std::string clip;
  double at;  // seconds
  bool loop;
};
constexpr double kBashSeconds = 4.5;
std::vector<Voice> Bash() {
  std::vector<Voice> v = {{"music_soft", 0, true}, {"drum_loop", 0, true}};
  const char* toys[] = {"pot_bong", "pan_ding", "spoon_tick"};
  for (int i = 0; i < 30; ++i) v.push_back({toys[i % 3], 0.25 + 0.1 * i, false});
  return v;
}

// Mixes the voices the way SDL_mixer does, each added over the stream with
// SDL_MixAudioFormat at its channel volume, in the stream's sample type.
template <class Sample>
std::vector<Sample> MixBash(SDL_AudioFormat format, int volume, Sample (*convert)(Sint16)) {
  constexpr size_t kRate = 44100;
  std::vector<Sample> stream(static_cast<size_t>(kBashSeconds * kRate) * 2, Sample{});
  for (const Voice& v : Bash()) {
    std::vector<Sint16> raw = StereoSamples(v.clip);
    std::vector<Sample> clip(raw.size());
    std::transform(raw.begin(), raw.end(), clip.begin(), convert);
    for (size_t at = static_cast<size_t>(v.at * kRate) * 2; at < stream.size() && !clip.empty();) {
      const size_t n = std::min(clip.size(), stream.size() - at);
      SDL_MixAudioFormat(reinterpret_cast<Uint8*>(&stream[at]), reinterpret_cast<const Uint8*>(clip.data()), format,
                         static_cast<Uint32>(n * sizeof(Sample)), volume);
      at += n;
      if (!v.loop) break;
    }
  }
  return stream;
}

struct Loudness {
  double fullScalePercent;
  double peakDb;
};
Loudness Measure(const std::vector<float>& samples) {  // full scale 1.0
  size_t full = 0;
  float peak = 0;
  for (float x : samples) {
    full += std::abs(x) >= 32767.0f / 32768.0f;
    peak = std::max(peak, std::abs(x));
  }
  return {100.0 * static_cast<double>(full) / static_cast<double>(samples.size()), 20.0 * std::log10(peak)};
}

}  // namespace

TEST(MixerAudio, ABashOfOverlappingEffectsNeverReachesFullScale) {
  // As the game used to mix it: 16-bit, every player at its full volume, no limiter.
  const std::vector<Sint16> plain = MixBash<Sint16>(AUDIO_S16SYS, MIX_MAX_VOLUME, [](Sint16 s) { return s; });
  std::vector<float> before(plain.size());
  std::transform(plain.begin(), plain.end(), before.begin(), [](Sint16 s) { return static_cast<float>(s) / 32768.0f; });

  // As it mixes now: float, with headroom, the master limiter in the device's blocks, and
  // the device's conversion to 16 bits (which clips at full scale).
  std::vector<float> after = MixBash<float>(AUDIO_F32SYS, eng::MixerAudio::ChannelVolume(1.0f),
                                            [](Sint16 s) { return static_cast<float>(s) / 32768.0f; });
  eng::PeakLimiter limiter(eng::MixerAudio::MasterLimiter(44100, 2));
  for (size_t at = 0; at < after.size(); at += 2048)
    limiter.Process(&after[at], std::min<size_t>(2048, after.size() - at));
  for (float& x : after) x = std::round(std::clamp(x, -1.0f, 1.0f) * 32767.0f) / 32768.0f;

  const Loudness b = Measure(before), a = Measure(after);
  std::printf("bash: before %.2f%% of samples at full scale, peak %.2f dBFS; after %.2f%%, peak %.2f dBFS\n",
              b.fullScalePercent, b.peakDb, a.fullScalePercent, a.peakDb);
  EXPECT_GT(b.fullScalePercent, 1.0);  // the bash is loud enough to show the fault
  EXPECT_EQ(a.fullScalePercent, 0.0);
  EXPECT_LE(a.peakDb, -0.99);
  EXPECT_GT(a.peakDb, -3.0);  // limited, not merely turned down
}

// The same through the device: SDL's file-writing audio driver keeps what the device was
// given. Twenty copies of a tick struck at once would sum to eight times full scale.
TEST(MixerAudio, TheDeviceIsGivenTheLimitedMix) {
  const std::string file = ::testing::TempDir() + "samosa_mixer_output.raw";
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    eng::MixerAudio mixer;  // outlives the world's players
    TestWorld w;
    std::string error;
    ASSERT_TRUE(mixer.Open(error)) << error;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(format, AUDIO_F32SYS);
    w.engine.audio = &mixer;
    w.AddScene("S", R"({"objects": [{"name": "Toys", "components": [{"type": "AudioSource"}]}]})");
    ASSERT_TRUE(w.Load("S"));
    auto* toys = w.Get("Toys")->GetComponent<eng::AudioSource>();
    for (int i = 0; i < 20; ++i) toys->PlayOneShot(w.engine.assets.FindClip("spoon_tick"));
    for (int waited = 0; Mix_Playing(-1) != 0 && waited < 3000; waited += 20) SDL_Delay(20);
    SDL_Delay(100);  // the last block reaches the file
    w.engine.scenes.DestroyAllNow();
    w.engine.audio = nullptr;
  }
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::FILE* f = std::fopen(file.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::vector<float> heard;
  float block[4096];
  for (size_t n; (n = std::fread(block, sizeof(float), 4096, f)) > 0;) heard.insert(heard.end(), block, block + n);
  std::fclose(f);
  std::remove(file.c_str());
  ASSERT_GT(heard.size(), 44100u / 10);
  float peak = 0;
  for (float x : heard) peak = std::max(peak, std::abs(x));
  EXPECT_GT(peak, 0.5f);  // heard, and loud
  EXPECT_LE(peak, eng::MixerAudio::MasterLimiter(44100, 2).ceiling + 1e-5f);
}

TEST(MixerAudio, PlayersAndOneShotsSoundOnTheirOwnChannels) {
  Heard h;
  ASSERT_TRUE(h.opened);
  h.source->Play();
  EXPECT_EQ(Mix_Playing(-1), 1);
  h.source->PlayOneShot(h.engine.assets.FindClip("music_cheerful"), 0.5f);
  EXPECT_EQ(Mix_Playing(-1), 2);

  h.source->setMute(true);
  EXPECT_EQ(SilentPlaying(), 2);
  h.source->setMute(false);
  EXPECT_EQ(SilentPlaying(), 0);  // both heard again, the one-shot at its own half volume

  h.source->Stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(MixerAudio, ADestroyedPlayerFallsSilent) {
  Heard h;
  ASSERT_TRUE(h.opened);
  h.source->Play();
  ASSERT_EQ(Mix_Playing(-1), 1);
  h.engine.scenes.Destroy(h.Get("Music"));
  h.Frames(1);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(MixerAudio, MusicStreamsAndAPausedPieceComesBackAfterAnotherOne) {
  Heard h;
  ASSERT_TRUE(h.opened);
  h.mainMusic->Play();
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_Playing(-1), 0);  // no channel holds the whole piece in memory
  h.mainMusic->setVolume(0.5f);
  EXPECT_EQ(Mix_VolumeMusic(-1), eng::MixerAudio::ChannelVolume(0.5f));
  h.mainMusic->Pause();
  EXPECT_EQ(Mix_PausedMusic(), 1);
  h.softMusic->Play();  // the kitchen's own music takes the stream
  EXPECT_EQ(Mix_PausedMusic(), 0);
  h.softMusic->Stop();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  h.mainMusic->Play();  // a paused player resumes where it was
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), eng::MixerAudio::ChannelVolume(0.5f));
  h.engine.scenes.Destroy(h.Get("Main"));
  h.Frames(1);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST(MixerAudio, ALoopTurnedOnJustAfterTheStartKeepsLooping) {
  Heard h;
  ASSERT_TRUE(h.opened);
  h.source->clip = h.engine.assets.FindClip("click");  // 0.1 s
  h.source->setLoop(false);
  h.source->Play();
  h.source->setLoop(true);  // how the ingredient and mixing loops are started
  SDL_Delay(400);           // the dummy device plays in real time
  EXPECT_EQ(Mix_Playing(-1), 1);
  h.source->setLoop(false);
  h.source->Play();
  // A plain start plays once (give a busy machine's audio thread a few seconds).
  for (int waited = 0; Mix_Playing(-1) != 0 && waited < 3000; waited += 20) SDL_Delay(20);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

// In the browser the sounds come after the first picture: a player that starts before its
// file is in stays silent without a fault, and once the files are in the music plays from
// where its clock is and a loop starts; a sound whose moment passed, or a player stopped
// meanwhile, stays silent.
TEST(MixerAudio, PlayersWaitingForTheirFilesStartOnceTheyAreIn) {
  namespace fs = std::filesystem;
  Heard h;
  ASSERT_TRUE(h.opened);
  const fs::path dir = fs::temp_directory_path() / ("mixer_later_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto later = [&](const char* name) {
    eng::AudioClip c = *h.engine.assets.FindClip(name);
    c.name += "_later";
    c.file = (dir / (std::string(name) + ".wav")).string();
    h.engine.assets.AddClip(c);
    return h.engine.assets.FindClip(c.name);
  };
  h.mixer.SetFilesArriving(true);
  h.mainMusic->clip = later("music_cheerful");
  h.source->clip = later("drum_loop");
  h.softMusic->clip = later("click");
  h.source->setLoop(false);
  h.mainMusic->Play();
  h.source->Play();
  h.source->setLoop(true);  // as the ingredient and mixing loops start
  h.softMusic->setLoop(false);
  h.softMusic->Play();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_TRUE(h.Log().empty()) << h.Log().front();

  for (const char* name : {"music_cheerful", "drum_loop", "click"})
    fs::copy_file(std::string(SAMOSA_GEN_DIR) + "/sounds/" + name + ".wav", dir / (std::string(name) + ".wav"));
  h.Step(2.6);
  h.mixer.FilesArrived();
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // (SDL_mixer tells a WAV's place in whole seconds.)
  EXPECT_GT(Mix_GetMusicPosition(nullptr), h.mainMusic->time() - 1);
  EXPECT_LT(Mix_GetMusicPosition(nullptr), h.mainMusic->time() + 0.1);
  EXPECT_EQ(Mix_Playing(-1), 1);  // the loop; the click's moment has passed
  EXPECT_TRUE(h.Log().empty()) << h.Log().front();
  h.mainMusic->Stop();
  h.source->Stop();

  // Stopped while its file was on its way: it stays silent.
  h.mixer.SetFilesArriving(true);
  h.mainMusic->clip = later("music_soft");
  h.mainMusic->Play();
  h.mainMusic->Stop();
  fs::copy_file(std::string(SAMOSA_GEN_DIR) + "/sounds/music_soft.wav", dir / "music_soft.wav");
  h.mixer.FilesArrived();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  fs::remove_all(dir);
}
