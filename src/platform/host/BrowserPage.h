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
/// `restored` runs before the next frame when the page's WebGL context came back after a loss.
[[noreturn]] void Run(Engine& engine, std::function<bool()> frame, std::function<int()> finish,
                      std::function<void()> restored);
/// Hands a pointer action to the page: 0 press, 1 move, 2 release, at a design-screen point
/// (pixels, y up).
void Touch(int action, Vec2 design);

}  // namespace BrowserPage
}  // namespace eng
