/*
 * Fades an Image out by elapsed engine time: Start notes the time, Done turns it into a fraction,
 * and Update applies that until the fade ends.
 */
#include "cooking/FryGolden.h"

#include <algorithm>

#include "audio/SettingsManager.h"
#include "platform/core/Engine.h"
#include "platform/scene/ui/Image.h"

ENG_REGISTER(FryGolden, "FryGolden")

namespace {
constexpr int kSizzleLoop = 0;  // effect clip of the audio manager: sizzling oil
}

void FryGolden::Reflect(eng::TypeBuilder<FryGolden>& t) {
  t.Field("seconds", &FryGolden::seconds, 0.1, 30).Field("onGolden", &FryGolden::onGolden);
  t.Validate([](const FryGolden& c, eng::LoadContext& ctx) {
    if (!c.gameObject->GetComponent<eng::Image>()) ctx.Error("needs an Image (the raw look) on its object");
  });
}

void FryGolden::Start() {
  startedAt_ = eng::Engine::Current().time;
  if (SettingsManager::Instance) SettingsManager::Instance->PlayLoopSnd(kSizzleLoop);
}

float FryGolden::Done() const {
  // Before Start, startedAt_ is 0 and the engine's whole running time would count as frying.
  if (!started) return 0;
  // One second into a 2 second fry gives 0.5, so the alpha is 0.5 too.
  return static_cast<float>(std::clamp((eng::Engine::Current().time - startedAt_) / seconds, 0.0, 1.0));
}

void FryGolden::Update() {
  const float done = Done();
  if (auto* image = gameObject->GetComponent<eng::Image>()) image->color.a = 1 - done;
  if (done < 1) return;
  // Hidden first, so listeners find the raw look already gone.
  gameObject->SetActive(false);
  onGolden.Invoke();
}
