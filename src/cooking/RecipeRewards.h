#pragma once
// What a finished recipe leaves behind, noted as the celebration opens: one more star on
// the recipe's card, the plate kept in the album, and the next treat of a fixed list
// unlocked for good. The unlocked treat waits on the table as a wrapped gift; a tap opens
// it (the lid flies, the treat pops out: `onOpen`). A celebration opened again for the same
// plate (the popup's restart) notes nothing twice.
//
// The list is scene data, one entry per treat in the order they come: `unlockKeys[i]` is
// the preference key the rewarded video sets, `unlockFlags[i]` says how (-1: an int key set
// to 1; n >= 0: flag n of a text of flags), and `unlockSprites[i]` is what the gift holds.
#include <string>
#include <vector>

#include "cooking/PlayUnlocks.h"
#include "platform/core/Event.h"

class RecipeRewards : public eng::Component {
  ENG_COMPONENT(RecipeRewards)
 public:
  std::vector<std::string> unlockKeys;
  std::vector<int> unlockFlags;
  std::vector<const eng::Sprite*> unlockSprites;
  eng::WeakRef gift;   // the wrapped gift, hidden until something was unlocked
  eng::WeakRef prize;  // the treat (Image), hidden until the gift opens
  eng::Event onOpen;   // the gift opens: lid, sound, sparkles

  /// Opens the gift (once), showing the treat it holds.
  void OpenGift();
  /// The treat unlocked by the plate of this celebration (index into the list), or -1.
  static int LastUnlocked() { return lastUnlocked_; }

  void Awake() override;
  void Start() override;

  static void Reflect(eng::TypeBuilder<RecipeRewards>& t) {
    t.Field("unlockKeys", &RecipeRewards::unlockKeys).Field("unlockFlags", &RecipeRewards::unlockFlags);
    t.Field("unlockSprites", &RecipeRewards::unlockSprites).Field("gift", &RecipeRewards::gift);
    t.Field("prize", &RecipeRewards::prize).Field("onOpen", &RecipeRewards::onOpen);
    t.Method("OpenGift", &RecipeRewards::OpenGift);
    t.Validate(&RecipeRewards::CheckScene);
  }

 private:
  static void CheckScene(const RecipeRewards& r, eng::LoadContext& ctx);
  std::vector<PlayUnlock> Order() const;
  void NoteFinishedRecipe();

  static inline int notedPlate_ = 0;  // FinishedPlate's generation last noted
  static inline int lastUnlocked_ = -1;
  static inline bool opened_ = false;
};
