#pragma once
// Whether this build may start threads of its own. A browser build without thread support
// has none: everything meant for a background thread is then done at once, on the caller's.

namespace eng {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHaveThreads = false;
#else
inline constexpr bool kHaveThreads = true;
#endif

}  // namespace eng
