// clasprig in a browser page. The page's script (page.js) has already mounted the saves folder
// on the browser's IndexedDB and read it back, fetched a recording the address names, and
// turned the address's query into the command line. The browser owns the main loop: main
// starts the session on the heap and returns, and the browser then asks for one frame at a time.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <csignal>
#include <memory>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/PlayRecording.h"
#include "app/RunModes.h"

namespace {

struct Page {
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<app::WindowPlay> play;
    std::uint64_t savedCommits = 0;
};

// The store writes to the page's memory; each frame in which it committed a write ends with a
// copy to IndexedDB, which the page's script runs in the background.
void KeepSavesWritten(Page& page) {
    const std::uint64_t commits = page.session->runtime->Prefs().CommitCount();
    if (commits == page.savedCommits) return;
    page.savedCommits = commits;
    EM_ASM(Module.clasprigSaveToIndexedDb(););
}

void RunFrame(void* pagePointer) {
    Page& page = *static_cast<Page*>(pagePointer);
    page.play->Frame();
    KeepSavesWritten(page);
}

// A hidden tab is given no more frames, so the game would hear that it went out of sight only
// once it is back. One look at the window's events as it goes puts the game in the background at
// once, as a window losing focus does: its sound paused, whatever was held let go, and the time
// away not counted when it comes back. (The video library has queued the change already: its own
// listener was added when the window was made, before this one.)
EM_BOOL GoInTheBackgroundWhenHidden(int, const EmscriptenVisibilityChangeEvent* event, void* pagePointer) {
    if (event->hidden) static_cast<Page*>(pagePointer)->play->Frame();
    return EM_FALSE;
}

// The game tells the page's script how it went, for the page's own tests and loading screen.
void ReportToPage(const char* state, int exitCode) {
    EM_ASM({ Module.clasprigReport(UTF8ToString($0), $1); }, state, exitCode);
}

}  // namespace

int main(int argc, char** argv) {
    app::ParsedCommandLine parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.options) {
        ReportToPage("refused", parsed.exitCode);
        return parsed.exitCode;
    }
    app::StartedSession started = app::StartSession(std::move(*parsed.options));
    if (!started.session) {
        ReportToPage("refused", started.exitCode);
        return started.exitCode;
    }
    if (started.session->replay) {
        // At once rather than at the recording's pace: the page shows nothing until main
        // returns, and a page is never sent a signal.
        const volatile std::sig_atomic_t neverStopped = 0;
        const int exitCode =
            app::RunReplay(*started.session->runtime, *started.session->replay, false, neverStopped);
        ReportToPage("replayed", exitCode);
        return exitCode;
    }
    // Kept for the page's whole life: the browser calls RunFrame after main has returned.
    auto* page = new Page{std::move(started.session), nullptr};
    page->play = std::make_unique<app::WindowPlay>(*page->session);
    page->savedCommits = page->session->runtime->Prefs().CommitCount();
    emscripten_set_visibilitychange_callback(page, EM_FALSE, GoInTheBackgroundWhenHidden);
    ReportToPage("running", 0);
    emscripten_set_main_loop_arg(RunFrame, page, 0, false);
    return 0;
}
