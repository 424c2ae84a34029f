// The page around the game: the loading bar until the game's own loading screen shows, the
// saves folder on IndexedDB, a recording named by the address, the service worker that lets
// the game play offline, and the command line the game starts with.
//   ?replay=URL   play the recording at URL (made with --record on the desktop) and report
//                 whether it ends in the recorded state
//   ?seed=N       the game's random seed
'use strict';
(function () {
  const query = new URLSearchParams(location.search);
  const loading = document.getElementById('loading');
  const status = document.getElementById('status');
  const fill = document.getElementById('fill');
  const savesFolder = '/saves';
  const replayFolder = '/replays';

  // One copy to IndexedDB at a time; a request during a copy makes one more after it.
  let saving = false;
  let saveAgain = false;
  function saveToIndexedDb() {
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, (error) => {
      saving = false;
      if (error) console.error('clasprig: the saves could not be written to IndexedDB: ' + error);
      if (saveAgain) {
        saveAgain = false;
        saveToIndexedDb();
      }
    });
  }

  // The store opens at the game's start, so its folder is read back from IndexedDB first.
  function mountSaves() {
    FS.mkdir(savesFolder);
    FS.mount(IDBFS, {}, savesFolder);
    Module.addRunDependency('saves');
    FS.syncfs(true, (error) => {
      if (error) console.error('clasprig: the saves could not be read from IndexedDB: ' + error);
      Module.removeRunDependency('saves');
    });
  }

  function fetchReplay() {
    const url = query.get('replay');
    if (!url) return;
    Module.addRunDependency('replay');
    fetch(url)
      .then((answer) => {
        if (!answer.ok) throw new Error(answer.status + ' ' + answer.statusText);
        return answer.arrayBuffer();
      })
      .then((bytes) => FS.writeFile(replayFolder + '/recording.replay', new Uint8Array(bytes)))
      .catch((error) => console.error('clasprig: the recording ' + url + ' could not be fetched: ' + error))
      .finally(() => Module.removeRunDependency('replay'));
  }

  function commandLine() {
    const args = ['--content', '/content', '--prefs', savesFolder + '/prefs.sqlite3'];
    // A replay checks the play state, not the picture: it runs without drawing, as fast as it can.
    if (query.has('replay')) args.push('--headless', '--replay', replayFolder + '/recording.replay');
    if (query.has('seed')) args.push('--seed', query.get('seed'));
    return args;
  }

  // Emscripten reports the content's download as "Downloading data... (done/total)".
  function showStatus(text) {
    const progress = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
    if (progress) {
      const share = Number(progress[1]) / Math.max(Number(progress[2]), 1);
      fill.style.width = Math.round(share * 100) + '%';
      status.textContent = 'Loading… ' + Math.round(share * 100) + '%';
    } else if (text) {
      status.textContent = text;
    }
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: commandLine(),
    preRun: [
      () => FS.mkdir(replayFolder),
      mountSaves,
      fetchReplay,
    ],
    print: (text) => {
      console.log(text);
      if (query.has('replay')) status.textContent = text;
    },
    printErr: (text) => console.warn(text),
    setStatus: showStatus,
    clasprigSaveToIndexedDb: saveToIndexedDb,
    // What the game reports: "running" once its first scene shows, "replayed" with the replay's
    // exit code (0 the same state), "refused" with the exit code when it cannot start.
    clasprigReport(state, exitCode) {
      window.clasprigState = { state: state, exitCode: exitCode };
      if (state === 'running') loading.hidden = true;
      else if (state === 'refused') status.textContent = 'The game could not start (' + exitCode + ')';
    },
  };

  // A tab put away may never come back: what was saved goes to IndexedDB now.
  document.addEventListener('visibilitychange', () => {
    if (document.hidden && window.FS) saveToIndexedDb();
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('service-worker.js').catch((error) =>
      console.warn('clasprig: no offline play: ' + error));
  }
})();
