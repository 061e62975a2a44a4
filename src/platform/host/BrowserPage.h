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
/// Runs `frame` at each animation frame until it returns false, then `finish` (its value is
/// logged as the exit status). Copies the preference file to local storage whenever it
/// changed. Never returns.
/// `lost` runs before the next frame once the page's WebGL context was lost, `restored` once
/// it came back. A preference file that the store set aside as damaged is kept in local
/// storage too (`samosa-kitchen/prefs.corrupt`, then `.corrupt.1`, ...), so nothing is lost.
/// While the page holds the game (`Module.samosaPaused`: the phone is upright, or the first
/// picture is up and the files loaded after it are still on their way) no frame runs, so the
/// game stands still; `resumed` runs before the first frame after such a hold. After the
/// first frame the page's `Module.samosaFirstFrame` is called once.
[[noreturn]] void Run(Engine& engine, std::function<bool()> frame, std::function<int()> finish,
                      std::function<void()> lost, std::function<void()> restored, std::function<void()> resumed);
/// Hands a pointer action to the page: 0 press, 1 move, 2 release, at a design-screen point
/// (pixels, y up).
void Touch(int action, Vec2 design);

}  // namespace BrowserPage
}  // namespace eng
