#pragma once
// Whether this build can start threads. The browser build has none unless it is built with
// threads (and served with the headers they need); code that would start one carries on
// without it there.

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine
