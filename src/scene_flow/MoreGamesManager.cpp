#include "scene_flow/MoreGamesManager.h"

#include "platform/Engine.h"
#include "platform/Settings.h"

ENG_REGISTER(MoreGamesManager, "MoreGamesManager")

void MoreGamesManager::MoreBtnClickFun() {
  eng::Application::OpenURL(eng::Engine::Current().settings.developerPage);
}
