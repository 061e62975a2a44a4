#pragma once
// The browser build's side of the host (compiled to nothing elsewhere). The page calls the
// host's frame from its animation frames instead of a loop, the preference file lives in
// the browser's local storage, and the autoplay can hand its presses to the page, which
// plays them as touches (the browser test does that with real touch events).
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace eng {

class Engine;

namespace BrowserPage {

/// Writes the preference file kept in local storage to `path` (if any), before the store opens.
void RestorePrefs(const std::string& path);
/// What the page's frames call in the game.
struct PageHooks {
  std::function<bool()> frame;           // one frame; false once the game has ended
  std::function<int()> finish;           // after the last frame; its value is logged as the exit status
  std::function<void()> lost, restored;  // the WebGL context was lost / was given back
  std::function<void()> resumed;         // before the first frame after the page held the game
  std::function<void()> arrived;         // the files fetched after the first picture are in
  std::function<bool()> waitsForFiles;   // after a frame: it drew without art still on its way
};
/// Runs `hooks.frame` at each animation frame until it returns false, then `hooks.finish`.
/// Copies the preference file to local storage whenever it changed. Never returns.
/// `lost` runs before the next frame once the page's WebGL context was lost, `restored` once
/// it came back. A preference file that the store set aside as damaged is kept in local
/// storage too (`samosa-kitchen/prefs.corrupt`, then `.corrupt.1`, ...), so nothing is lost.
/// While the page holds the game (`Module.samosaPaused`: the phone is upright, or the game
/// waits for files) no frame runs, so the game stands still; `resumed` runs before the first
/// frame after such a hold. After the first frame the page's `Module.samosaFirstFrame` is
/// called once, and the page fetches the files the first scenes do not need; `arrived` runs
/// once they are in (`Module.samosaLaterIn`). A frame that drew without art still on its way
/// (`waitsForFiles`) calls `Module.samosaWaitForFiles`: the page holds the game on its
/// loading screen until the files are in.
[[noreturn]] void Run(Engine& engine, PageHooks hooks);
/// Hands a pointer action to the page: 0 press, 1 move, 2 release, at a design-screen point
/// (pixels, y up).
void Touch(int action, Vec2 design);

}  // namespace BrowserPage
}  // namespace eng
