/*
 * Hands the developer page address from the engine's settings to the platform to open.
 */
#include "scene_flow/MoreGamesManager.h"

#include "platform/core/Engine.h"
#include "platform/services/Settings.h"

ENG_REGISTER(MoreGamesManager, "MoreGamesManager")

void MoreGamesManager::MoreBtnClickFun() { eng::Application::OpenURL(eng::Engine::Current().settings.developerPage); }
