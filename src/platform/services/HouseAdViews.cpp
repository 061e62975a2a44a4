#include "platform/services/HouseAdViews.h"

#include <cmath>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Camera.h"
#include "platform/scene/OnTop.h"
#include "platform/scene/ui/Button.h"
#include "platform/scene/ui/UIRect.h"

ENG_REGISTER(eng::ads::AdLayer, "AdLayer")
ENG_REGISTER(eng::ads::HouseAdPlayer, "HouseAdPlayer")

namespace eng::ads {

namespace {

constexpr const char* kRootName = "Ads";
WeakRef g_root;  // one engine at a time owns the creatives' root

// Half the visible screen, world units.
Vec2 HalfScreen() {
  const Camera* cam = Camera::Main();
  const float h = cam && cam->orthographicSize > 0 ? cam->orthographicSize : 5.4f;
  const Engine& e = Engine::Current();
  return {h * e.screenWidth / static_cast<float>(e.screenHeight), h};
}

GameObject* Child(GameObject* parent, const std::string& name, Vec3 at) {
  auto owned = std::make_unique<GameObject>(name);
  GameObject* obj = owned.get();
  parent->AddChild(std::move(owned));
  obj->SetLocalPosition(at);
  return obj;
}

// A plain colour rectangle of `w` x `h` design pixels.
Image* Block(GameObject* obj, float w, float h, Color c, bool catchesTaps) {
  obj->AddComponent<UIRect>()->size = {w, h};
  Image* img = obj->AddComponent<Image>();
  img->color = c;
  img->raycastTarget = catchesTaps;
  return img;
}

// A catalogue picture scaled to `height` world units (its own size when the catalogue lacks it).
Image* Picture(GameObject* obj, const std::string& sprite, float height, bool catchesTaps = false) {
  Image* img = obj->AddComponent<Image>();
  img->sprite = Engine::Current().assets.FindSprite(sprite);
  img->raycastTarget = catchesTaps;
  if (img->sprite && img->sprite->h > 0) {
    const float s = height * kPixelsPerUnit / img->sprite->h;
    obj->SetLocalScale({s, s, 1});
  } else {
    obj->AddComponent<UIRect>()->size = {height * kPixelsPerUnit, height * kPixelsPerUnit};
  }
  return img;
}

GameObject* CloseButton(GameObject* view, HouseAdPlayer* player, Vec2 half) {
  // Big (184 design pixels), in the corner, there from the first frame.
  GameObject* close = Child(view, "Close", {half.x - 1.15f, half.y - 1.15f, 0});
  Picture(close, "btn_close", 1.84f, true);
  close->AddComponent<Button>()->onClick.AddListener(player, [player] { player->Close(); });
  return close;
}

}  // namespace

// ---- the layer ----

GameObject* AdLayer::Root() {
  SceneManager& scenes = Engine::Current().scenes;
  GameObject* root = g_root.Get();
  if (!root || root->IsDestroyed()) {
    root = scenes.CreateObject(kRootName);
    root->AddComponent<AdLayer>();
    scenes.DontDestroyOnLoad(root);
    g_root = WeakRef(root);
  }
  // Above every other surviving object (they are drawn, and hit, in root order).
  Scene* persistent = scenes.Persistent();
  if (root->GetScene() == persistent && persistent->RootIndex(root) != persistent->RootCount() - 1)
    persistent->AddRoot(persistent->TakeRoot(root));
  if (const Camera* cam = Camera::Main()) {
    const Vec3 c = cam->gameObject->Position();
    root->SetPosition({c.x, c.y, 0});
  }
  return root;
}

void AdLayer::Update() {
  if (const Camera* cam = Camera::Main()) {
    const Vec3 c = cam->gameObject->Position();
    gameObject->SetPosition({c.x, c.y, 0});
  }
}

// ---- the banner ----

GameObject* BuildBanner(const BannerView& banner) {
  const Vec2 half = HalfScreen();
  const float h = kBannerHeight / kPixelsPerUnit;
  const float y = banner.Position() == AdPosition::Bottom ? -half.y + h / 2 : half.y - h / 2;
  GameObject* strip = Child(AdLayer::Root(), "Banner", {0, y, 0});
  strip->SetSiblingIndex(0);  // under a full-screen ad that is up, as on a phone
  // Taps on the strip stop there: it opens nothing, and nothing under it hears them.
  Block(strip, 2 * half.x * kPixelsPerUnit, kBannerHeight, {0.91f, 0.40f, 0.24f, 1}, true);
  Block(Child(strip, "Stripe", {0, 0, 0}), 2 * half.x * kPixelsPerUnit, kBannerHeight - 16, {1.0f, 0.78f, 0.35f, 1},
        false);
  // A row of friendly pictures, no words.
  const char* pics[] = {"samosa_closed", "emoji_star",    "emoji_heart", "samosa_closed",  "emoji_sparkles",
                        "emoji_star",    "samosa_closed", "emoji_heart", "emoji_sparkles", "samosa_closed"};
  const int n = static_cast<int>(std::size(pics));
  for (int i = 0; i < n; ++i) {
    const float x = -half.x + (i + 0.5f) * 2 * half.x / n;
    Picture(Child(strip, "Picture" + std::to_string(i), {x, 0, 0}), pics[i], h * 0.72f);
  }
  return strip;
}

// ---- full-screen creatives ----

GameObject* BuildFullScreen(AdObject& ad) {
  const Vec2 half = HalfScreen();
  const bool video = ad.Kind() == AdKind::RewardedVideo;
  GameObject* view = Child(AdLayer::Root(), video ? "RewardedVideo" : "Interstitial", {0, 0, 0});
  auto* player = view->AddComponent<HouseAdPlayer>();
  // Its close button is there at once, so the back key closes it, as a phone's ad view does.
  OnTop::AddCurrent(player, OnTop::kAd, [player] { player->Close(); });
  player->ad = ad.weak_from_this();
  player->video = video;
  // The backdrop covers the whole screen and takes every tap.
  const float w = 2 * half.x * kPixelsPerUnit, h = 2 * half.y * kPixelsPerUnit;
  if (video) {
    Block(view, w, h, {0.17f, 0.10f, 0.06f, 1}, true);
    GameObject* kitchen = Child(view, "Kitchen", {0, 0, 0});
    Picture(kitchen, "bg_kitchen", 2 * half.y);
    // The window's pelmet and the clock are sprites of their own, as in the cooking scenes.
    Picture(Child(kitchen, "Pelmet", {-2.6f, 4.4f, 0}), "kitchen_pelmet", 1.12f);
    Picture(Child(kitchen, "Clock", {1.16f, 3.34f, 0}), "kitchen_clock", 1.6f);
    Picture(Child(view, "Counter", {0, -3.6f, 0}), "table", 3.6f);
    player->bob1 = Child(view, "Samosa", {-5, -1.5f, 0});
    Picture(player->bob1, "samosa_closed", 2.4f);
    player->bob2 = Child(view, "Star", {3, 2, 0});
    Picture(player->bob2, "emoji_star", 1.2f);
    player->bob3 = Child(view, "Heart", {-3, 2.4f, 0});
    Picture(player->bob3, "emoji_heart", 1.0f);
    // The ring fills as the video plays.
    GameObject* ringAt = Child(view, "Progress", {-half.x + 1.5f, half.y - 1.5f, 0});
    Picture(ringAt, "ad_ring_back", 2.2f);
    GameObject* ring = Child(ringAt, "Ring", {0, 0, 0});
    Image* img = Picture(ring, "ad_ring", 2.2f);
    ring->SetLocalScale({1, 1, 1});  // the parent's scale already sizes it
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 2;
    img->fillClockwise = true;
    img->fillAmount = 0;
    player->ring = img;
  } else {
    Block(view, w, h, {1.0f, 0.95f, 0.84f, 1}, true);
    Picture(Child(view, "Card", {0, -0.2f, 0}), "card", 7.6f);
    player->bob1 = Child(view, "Logo", {0, 0.4f, 0});
    Picture(player->bob1, "logo", 5.2f);
    player->bob2 = Child(view, "SamosaLeft", {-6, -2.2f, 0});
    Picture(player->bob2, "samosa_closed", 2.0f);
    player->bob3 = Child(view, "SamosaRight", {6, -2.2f, 0});
    Picture(player->bob3, "samosa_closed", 2.0f);
    Picture(Child(view, "Star1", {-6.5f, 2.8f, 0}), "emoji_star", 1.1f);
    Picture(Child(view, "Star2", {6.2f, 1.2f, 0}), "emoji_sparkles", 1.1f);
  }
  CloseButton(view, player, half);
  return view;
}

void HouseAdPlayer::Update() {
  elapsed += Engine::Current().unscaledDeltaTime;
  const float t = static_cast<float>(elapsed);
  if (video) {
    if (GameObject* s = bob1)
      s->SetLocalPosition({-5 + 10 * std::fmod(t / static_cast<float>(kVideoSeconds), 1.0f),
                           -1.5f + 0.9f * std::fabs(std::sin(t * 5)), 0});
    if (GameObject* s = bob2) s->SetLocalRotation(Quat::AboutZ(t * 90));
    if (GameObject* s = bob3) s->SetLocalPosition({-3, 2.4f + 0.3f * std::sin(t * 3), 0});
    if (Image* r = ring) r->fillAmount = std::min(1.0f, t / static_cast<float>(kVideoSeconds));
    if (!rewarded && elapsed >= kVideoSeconds - 1e-6) {
      rewarded = true;
      if (auto a = ad.lock(); a && a->Kind() == AdKind::RewardedVideo)
        static_cast<RewardBasedVideoAd&>(*a).AnswerRewarded(HouseReward());
    }
    if (rewarded && elapsed >= kVideoSeconds + kVideoLinger - 1e-6) Close();
    return;
  }
  if (GameObject* s = bob1) s->SetLocalPosition({0, 0.4f + 0.25f * std::sin(t * 2.5f), 0});
  if (GameObject* s = bob2) s->SetLocalRotation(Quat::AboutZ(12 * std::sin(t * 3)));
  if (GameObject* s = bob3) s->SetLocalRotation(Quat::AboutZ(-12 * std::sin(t * 3)));
}

void HouseAdPlayer::OnDestroy() { OnTop::RemoveCurrent(this); }

void HouseAdPlayer::Close() {
  if (gameObject->IsDestroyed()) return;
  OnTop::RemoveCurrent(this);
  if (auto a = ad.lock(); a && a->IsShowing()) a->AnswerClosed();
  Engine::Current().scenes.Destroy(gameObject);
}

}  // namespace eng::ads
