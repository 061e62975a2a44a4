#include "platform/host/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/services/Prefs.h"

namespace eng::BrowserPage {

namespace {

struct Loop {
  Engine* engine = nullptr;
  std::function<bool()> frame;
  std::function<int()> finish;
  std::function<void()> restored;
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
  EM_ASM(
      {
        try {
          localStorage.setItem('samosa-kitchen/prefs', UTF8ToString($0));
        } catch (e) {
        }
      },
      text.str().c_str());
}

void Step() {
  // The page's shell counts the times the WebGL context came back (see web/shell.html).
  static int restoredSeen = 0;
  const int restoredNow = EM_ASM_INT({ return Module.samosaContextRestored || 0; });
  if (restoredNow != restoredSeen) {
    restoredSeen = restoredNow;
    if (loop.restored) loop.restored();
  }
  if (loop.frame()) {
    SyncPrefs();
    return;
  }
  emscripten_cancel_main_loop();
  const int status = loop.finish ? loop.finish() : 0;
  SyncPrefs();
  std::printf("game ended (status %d)\n", status);
  std::fflush(stdout);
  EM_ASM(
      {
        if (Module.onGameEnded) Module.onGameEnded($0);
      },
      status);
}

}  // namespace

void RestorePrefs(const std::string& path) {
  EM_ASM(
      {
        var path = UTF8ToString($0);
        var text = null;
        try {
          text = localStorage.getItem('samosa-kitchen/prefs');
        } catch (e) {
        }
        if (text == = null) return;
        var slash = path.lastIndexOf('/');
        if (slash > 0) FS.mkdirTree(path.substring(0, slash));
        FS.writeFile(path, text);
      },
      path.c_str());
}

void Run(Engine& engine, std::function<bool()> frame, std::function<int()> finish, std::function<void()> restored) {
  loop.engine = &engine;
  loop.restored = std::move(restored);
  loop.frame = std::move(frame);
  loop.finish = std::move(finish);
  SyncPrefs();
  // 0: the browser's own frame rate; true: main's locals stay alive for the frames.
  emscripten_set_main_loop(Step, 0, true);
  __builtin_unreachable();
}

void Touch(int action, Vec2 design) {
  EM_ASM(
      {
        if (Module.samosaTouch) Module.samosaTouch($0, $1, $2);
      },
      action, design.x, design.y);
}

}  // namespace eng::BrowserPage
#endif
