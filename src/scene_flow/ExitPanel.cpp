#include "scene_flow/ExitPanel.h"

#include "helpers/ExtensionMethods.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Animator.h"
#include "platform/services/Prefs.h"

ENG_REGISTER(ExitPanel, "ExitPanel")

void ExitPanel::Reflect(eng::TypeBuilder<ExitPanel>& t) {
  t.SurvivesSceneLoads();
  t.Field("Panel", &ExitPanel::Panel).Field("BlockPanel", &ExitPanel::BlockPanel);
  t.Method("PanelIn", &ExitPanel::PanelIn).Method("ClosePanel", &ExitPanel::ClosePanel);
  t.Method("ExitApplication", &ExitPanel::ExitApplication);
  // The panel outlives every scene, so what it needs must be there from the start.
  t.Validate([](const ExitPanel& p, eng::LoadContext& ctx) {
    if (!p.BlockPanel) ctx.Error("BlockPanel (the blocking layer) is not set");
    if (!p.Panel) return ctx.Error("Panel is not set");
    auto* anim = p.Panel->GetComponent<eng::Animator>();
    if (!anim) return ctx.Error("Panel '" + p.Panel->Path() + "' has no Animator");
    for (const char* state : {"movein", "moveout"}) {
      bool found = false;
      for (const eng::AnimState& s : anim->states) found = found || s.name == state;
      if (!found) ctx.Error("the Animator of Panel '" + p.Panel->Path() + "' has no state '" + state + "'");
    }
  });
}

void ExitPanel::Awake() {
  eng::SceneManager& scenes = eng::Engine::Current().scenes;
  scenes.DontDestroyOnLoad(gameObject);
  // The panel kept from an earlier scene is tagged too: then this copy goes at the end of
  // the frame, before it ever sees a key.
  if (scenes.FindGameObjectsWithTag("GameController").size() >= 2) scenes.Destroy(gameObject);
}

void ExitPanel::Update() {
  // While the panel is in, the key does nothing more: only ClosePanel lets it open again.
  if (!eng::Input::GetKeyDown(eng::kKeyEscape) || isPanelIn) return;
  isPanelIn = true;
  ShowPanel();
}

void ExitPanel::ShowPanel() {
  if (eng::GameObject* block = BlockPanel) block->SetActive(true);
  ExtensionMethods::Play(Panel, "movein", true);
}

void ExitPanel::PanelIn() { ShowPanel(); }

void ExitPanel::ClosePanel() {
  isPanelIn = false;
  if (eng::GameObject* block = BlockPanel) block->SetActive(false);
  ExtensionMethods::Play(Panel, "moveout", true);
}

void ExitPanel::ExitApplication() {
  // The host stops after this frame; the preferences go to disk now, whatever follows.
  eng::Engine::Current().prefs.Flush();
  eng::Application::Quit();
}
