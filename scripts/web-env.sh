# The browser build's environment, sourced by the library build, the game's build and its tests.
# This machine's Node.js does not search Debian's own module folder, where emscripten's live.
export NODE_PATH=/usr/share/nodejs
# Without -fexceptions a thrown exception aborts the page.
export CLASPRIG_WEB_CFLAGS="-O2 -fexceptions"
