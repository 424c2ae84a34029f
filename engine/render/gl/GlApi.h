#pragma once
// The GL entry points. On the desktop libepoxy dispatches GL and GLES alike; in the browser
// the context is always WebGL2 (GLES 3.0), reached through Emscripten's own headers.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::render {

// True on a desktop GL core context, false on GLES and WebGL2: the shaders' version line differs.
inline bool IsDesktopGl() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace engine::render
