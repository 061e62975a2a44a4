#pragma once
// What is on top of the game: the layers that the back key closes before the game hears it
// (a full-screen ad, the parents' gate, a popup), as a phone closes its topmost view first.
// An open layer adds itself with its rank and how to close it, and removes itself when it
// closes; one whose owner died is dropped. In step 1 of each frame, after the pointer
// events, a back-key press goes to the open layer of the highest rank (the newest among
// equals) and is used up: nothing under it (the exit panel) sees the key that frame. With no
// layer open the key reaches the game as before.
#include <vector>

#include "platform/core/Callback.h"

namespace eng {

class Component;
class Input;

class OnTop {
 public:
  /// Ranks: a higher one lies over a lower one.
  static constexpr int kPopup = 1, kGate = 2, kAd = 3;

  /// `owner` is open on top with `rank`; `close` runs (while `owner` lives) on a back-key
  /// press that reaches it. Adding an owner again replaces its entry.
  void Add(const Component* owner, int rank, std::function<void()> close);
  /// `owner` is closed (or going): it no longer takes the back key.
  void Remove(const Component* owner);
  /// Some layer is open.
  bool AnyOpen();
  /// Step 1: a back-key press closes the top layer and is used up; true when it did.
  bool TakeBackKey(Input& input);

  /// Through the running engine.
  static void AddCurrent(const Component* owner, int rank, std::function<void()> close);
  static void RemoveCurrent(const Component* owner);

 private:
  struct Layer {
    const Component* owner;  // for removal; never dereferenced
    int rank;
    Callback close;
  };
  void DropDead();
  std::vector<Layer> layers_;
};

}  // namespace eng
