#include "scene_flow/MoreGamesManager.h"

#include "platform/Engine.h"

ENG_REGISTER(MoreGamesManager, "MoreGamesManager")

std::string MoreGamesManager::DeveloperPageAddress() { return "https://example.org/samosa-kitchen"; }

void MoreGamesManager::MoreBtnClickFun() { eng::Application::OpenURL(DeveloperPageAddress()); }
