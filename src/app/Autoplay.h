#pragma once
// A player that plays from what the screen shows, the way a child would, and is told no
// object names. Each time the game settles it looks, in this order, for:
//   - a full-screen ad: an interstitial's close button is tapped, a rewarded video is
//     watched to its end;
//   - something else on top (the settings popup, the parents' gate): the back key;
//   - a button that appeared during the scene (a next or done button);
//   - the hint hand: it presses where the hand's loop starts and drags to where it points;
//     when the same hint comes back after that drag, it rubs back and forth over the target;
//   - tap markers, tapped;
//   - "T" marks on an item, dragged to where the hand last pointed;
//   - on a scene without hints, the big breathing buttons (with several of one size, the
//     recipe number picks the n-th from the left).
// It succeeds when the goal scene loads and gives up after `patience` seconds of game time
// with no hint, when it followed the same hint over and over (its moves do not reach the
// game), when it made the same tap twenty times in a row, or when the goal is not reached within `limit` seconds (going
// round in circles).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/WeakRef.h"

namespace eng {
class Engine;
}

namespace app {

struct AutoplaySettings {
  int recipe = 1;                    // which of several same-sized breathing buttons, from 1
  std::string goal = "Celebration";  // the scene that ends the play
  double patience = 20;              // game seconds without a hint before giving up
  bool trace = false;                // print each move as it starts
  double limit = 900;                // game seconds to reach the goal before giving up
};

class Autoplay {
 public:
  enum class State { Playing, Reached, Stuck };

  explicit Autoplay(AutoplaySettings settings) : settings_(std::move(settings)) {}
  /// Follows scene loads from now on.
  void Attach(eng::Engine& engine);
  /// Feeds this frame's pointer input (before the frame runs).
  void BeforeFrame(eng::Engine& engine);

  State state() const { return state_; }
  /// A move is under way (the pointer is the autoplay's until it ends, and until the game
  /// has seen the last of it when the presses go out through `pointerOut`).
  bool Moving() const { return moving_ || echo_.awaited; }
  /// One line saying where the play ended and when.
  const std::string& Outcome() const { return outcome_; }
  double ReachedAt() const { return reachedAt_; }  // game time the goal scene loaded
  /// Where the pointer goes, when set: instead of feeding the engine's input, each press,
  /// move (screen point, design pixels) and release is handed here, so that a browser test
  /// can play them as real touches. Unset, the autoplay presses the engine's pointer itself.
  /// Set, each press, move with the finger down and release waits until the game's input shows
  /// it (a real touch comes back late, and later still on a busy machine) before the next,
  /// so a slow page slows the moves down instead of leaving the game behind them.
  enum class Pointer { Press, Move, Release };
  std::function<void(Pointer, eng::Vec2)> pointerOut;

  /// The moves made so far ("tap Canvas/NextBtn", "drag Canvas/Tray/0 -> 1.2,-3.0", ...).
  const std::vector<std::string>& Moves() const { return moves_; }

 private:
  struct Move {
    enum Kind { Tap, Drag, Rub } kind = Tap;
    eng::Vec3 from{}, to{};  // world points
    int frame = 0;
  };
  bool FindMove(eng::Engine& engine, Move& out);
  void Start(eng::Engine& engine, const Move& m, const std::string& what);
  void Continue(eng::Engine& engine);
  void SceneLoaded(eng::Engine& engine, const std::string& name);
  void PointerTo(eng::Engine& engine, eng::Vec2 screen);
  void Press(eng::Engine& engine);
  void Release(eng::Engine& engine);
  void Send(eng::Engine& engine, Pointer what, eng::Vec2 at);  // through pointerOut, awaiting the game's echo
  bool Echoed(const eng::Engine& engine) const;

  AutoplaySettings settings_;
  State state_ = State::Playing;
  std::string outcome_, scene_;
  std::vector<std::string> moves_;

  bool moving_ = false;
  Move move_;
  double settleUntil_ = 0;  // no new move before this game time
  double lastHint_ = 0;     // game time of the last move (or scene load)
  double loadedAt_ = 0;
  double reachedAt_ = 0;
  bool buttonsSeen_ = false;  // the buttons shown at the scene's start are recorded
  std::vector<eng::WeakRef> startButtons_;
  std::vector<eng::WeakRef> tapped_;  // what this scene's taps went to
  bool haveHandTarget_ = false;
  eng::Vec3 handTarget_{};
  bool lastWasHandDrag_ = false;
  int sameHintTries_ = 0;  // moves in a row on the same hint
  int sameTaps_ = 0;       // the same tap made this many times in a row
  eng::Vec3 lastFrom_{}, lastTo_{};
  eng::Vec2 lastPointer_{};  // where the last move sent the pointer (screen)
  bool outHeld_ = false;     // the finger sent out through pointerOut is down
  struct Echo {
    bool awaited = false;  // a press, move or release sent out that the game has not seen yet
    Pointer what = Pointer::Move;
    eng::Vec2 at{}, from{};  // where it was sent, and the point sent before it
    double since = 0;        // game time it was sent
  } echo_;
};

}  // namespace app
