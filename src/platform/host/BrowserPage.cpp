#include "platform/host/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/services/Prefs.h"

// The JavaScript inside EM_ASM is not C++: the formatter would break its "===" apart.
// clang-format off
namespace eng::BrowserPage {

namespace {

struct Loop {
  Engine* engine = nullptr;
  PageHooks hooks;
  bool held = false;       // the page held the game last time
  bool drewFirst = false;  // the first frame ran
  bool arrived = false;    // the files fetched after the first picture are in
  bool waiting = false;    // the page was asked to wait for them
  struct stat seen {};
  bool haveSeen = false;
};
Loop loop;

// The store writes its file by atomic replace: a new inode, size or time means new content.
void SyncPrefs() {
  const std::string& path = loop.engine->prefs.Path();
  if (path.empty()) return;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return;
  if (loop.haveSeen && st.st_ino == loop.seen.st_ino && st.st_size == loop.seen.st_size &&
      st.st_mtime == loop.seen.st_mtime)
    return;
  loop.seen = st, loop.haveSeen = true;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EM_ASM({ try { localStorage.setItem('samosa-kitchen/prefs', UTF8ToString($0)); } catch (e) {} },
         text.str().c_str());
}

// The set-aside copy of a damaged preference file lives only as long as the page's memory:
// local storage keeps it under the first free name.
void KeepSetAside(const std::string& path) {
  const std::string aside = path + ".corrupt";
  std::ifstream in(aside, std::ios::binary);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  EM_ASM(
      {
        var text = UTF8ToString($0);
        try {
          var key = 'samosa-kitchen/prefs.corrupt';
          for (var n = 1; localStorage.getItem(key) !== null; ++n) key = 'samosa-kitchen/prefs.corrupt.' + n;
          localStorage.setItem(key, text);
          console.log('The damaged preferences are kept in local storage as ' + key);
        } catch (e) {}
      },
      text.str().c_str());
}

// What the game's heap holds: bytes in use (malloc's count) and the heap's top (how much of
// the WebAssembly memory it has taken so far), for the browser test's memory figures.
int HeapInUse() {
  const struct mallinfo m = mallinfo();
  return static_cast<int>(m.uordblks + m.hblkhd);  // small blocks and the big ones it maps apart
}
int HeapTop() { return static_cast<int>(reinterpret_cast<uintptr_t>(sbrk(0))); }

void Step() {
  // The page counts the times the WebGL context was lost and came back (web/page-runtime.js).
  static int lostSeen = 0, restoredSeen = 0;
  const int lostNow = EM_ASM_INT({ return Module.samosaContextLost || 0; });
  const int restoredNow = EM_ASM_INT({ return Module.samosaContextRestored || 0; });
  if (lostNow != lostSeen) {
    lostSeen = lostNow;
    if (loop.hooks.lost) loop.hooks.lost();
  }
  if (restoredNow != restoredSeen) {
    restoredSeen = restoredNow;
    if (loop.hooks.restored) loop.hooks.restored();
  }
  if (!loop.arrived && EM_ASM_INT({ return Module.samosaLaterIn ? 1 : 0; })) {
    loop.arrived = true;
    if (loop.hooks.arrived) loop.hooks.arrived();
  }
  // Held by the page (web/shell.html): nothing moves, and the held time never reaches the game.
  if (EM_ASM_INT({ return Module.samosaPaused ? 1 : 0; })) {
    loop.held = true;
    return;
  }
  if (loop.held) {
    loop.held = false;
    if (loop.hooks.resumed) loop.hooks.resumed();
  }
  if (loop.hooks.frame()) {
    SyncPrefs();
    if (!loop.drewFirst) {
      loop.drewFirst = true;
      EM_ASM({ if (Module.samosaFirstFrame) Module.samosaFirstFrame(); });
    }
    // Art still on its way: the page covers this frame with its loading screen at once and
    // holds the game there until the files are in.
    if (!loop.arrived && !loop.waiting && loop.hooks.waitsForFiles && loop.hooks.waitsForFiles()) {
      loop.waiting = true;
      std::printf("Waiting on the loading screen for the pictures still on their way\n");
      std::fflush(stdout);
      EM_ASM({ if (Module.samosaWaitForFiles) Module.samosaWaitForFiles(); });
    }
    return;
  }
  emscripten_cancel_main_loop();
  const int status = loop.hooks.finish ? loop.hooks.finish() : 0;
  SyncPrefs();
  std::printf("game ended (status %d)\n", status);
  std::fflush(stdout);
  EM_ASM({ if (Module.onGameEnded) Module.onGameEnded($0); }, status);
}

}  // namespace

void RestorePrefs(const std::string& path) {
  EM_ASM(
      {
        var path = UTF8ToString($0);
        var text = null;
        try { text = localStorage.getItem('samosa-kitchen/prefs'); } catch (e) {}
        if (text === null) return;
        var slash = path.lastIndexOf('/');
        if (slash > 0) FS.mkdirTree(path.substring(0, slash));
        FS.writeFile(path, text);
      },
      path.c_str());
}

void Run(Engine& engine, PageHooks hooks) {
  loop.engine = &engine;
  loop.hooks = std::move(hooks);
  if (!engine.prefs.Path().empty()) KeepSetAside(engine.prefs.Path());
  EM_ASM(
      {
        Module.samosaHeap = function() { return ({inUse: dynCall('i', $0, []), top: dynCall('i', $1, [])}); };
      },
      reinterpret_cast<intptr_t>(&HeapInUse), reinterpret_cast<intptr_t>(&HeapTop));
  SyncPrefs();
  // 0: the browser's own frame rate; true: main's locals stay alive for the frames.
  emscripten_set_main_loop(Step, 0, true);
  __builtin_unreachable();
}

void Touch(int action, Vec2 design) {
  EM_ASM({ if (Module.samosaTouch) Module.samosaTouch($0, $1, $2); }, action, design.x, design.y);
}

}  // namespace eng::BrowserPage
#endif
// clang-format on
