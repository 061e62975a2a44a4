#pragma once
// The more-games button's target: opens the maker's developer page in the store (or a
// browser, as the platform decides) while the game keeps running. The address is the
// "developerPage" of assets/settings.json. In the scenes it sits behind the parents' gate.
#include "platform/core/Reflection.h"

class MoreGamesManager : public eng::Component {
  ENG_COMPONENT(MoreGamesManager)
 public:
  /// Opens the developer-page address; nothing in the game changes.
  void MoreBtnClickFun();

  static void Reflect(eng::TypeBuilder<MoreGamesManager>& t) {
    t.Method("MoreBtnClickFun", &MoreGamesManager::MoreBtnClickFun);
    // The store page is outside the game: scenes reach it only through the parents' gate.
    t.LeavesGame("MoreBtnClickFun");
  }
};
