// Runs before the game's main(). Mounts the save folder on IndexedDB and reads it back before the
// game starts, turns the page's address parameters into the game's arguments, and keeps
// window.pauta: what the game reports (frames, sound starts, finished saves) for the page and its
// tests.
window.pauta = {
  frames: 0, firstFrameMs: 0, frameMs: 0, maxFrameMs: 0, frameMsTotal: 0, soundStarts: 0, lastSoundStartMs: 0, audioPeriods: 0, audioStarted: 0,
  saves: 0, lastInputMs: 0, lastInputStampMs: 0, inputFrameMs: 0, soundsPending: -1, scriptDone: null,
  musicPending: 0, musicArrived: 0, musicArrivedMs: 0, keyWorklet: 0, workletStarts: 0,
  workletStartMs: 0, lastSoundStartContext: 0, lastInputContext: 0,
};
Module.arguments = Module.arguments || [];
(function () {
  const params = new URLSearchParams(window.location.search);
  const script = params.get('script');
  if (params.has('screen')) Module.arguments.push('--screen', params.get('screen'));
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('pauta-saves');
    FS.syncfs(true, function (err) {
      if (err) console.error('cannot read the saved progress: ' + err);
      removeRunDependency('pauta-saves');
    });
    if (script !== null) {
      FS.writeFile('/tmp/script.txt', script);
      Module.arguments.push('--script', '/tmp/script.txt');
    }
  });
})();

// Copies the save folder to IndexedDB (one transaction: a reload meanwhile keeps the old or the
// new files). A request while a copy runs makes one more copy after it.
(function () {
  let syncing = false;
  let again = false;
  Module.pautaPersist = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        console.error('cannot keep the progress in the browser: ' + err);
      } else {
        window.pauta.saves++;
      }
      if (again) {
        again = false;
        Module.pautaPersist();
      }
    });
  };
})();

for (const type of ['pointerdown', 'touchstart', 'keydown']) {
  // When the last input event reached the page, and the time it carries (the device's, or the
  // browser's for a synthetic one), for measuring how long a key takes to sound.
  window.addEventListener(type, function (e) {
    window.pauta.lastInputMs = performance.now();
    window.pauta.lastInputStampMs = e.timeStamp;
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    window.pauta.lastInputContext = audio ? audio.currentTime : 0;
  }, {capture: true, passive: true});
}
for (const type of ['mousedown', 'touchstart', 'touchmove', 'touchend', 'keydown', 'keyup']) {
  // After SDL's own handlers (on the canvas) have queued the event: the game takes it now.
  window.addEventListener(type, function () {
    if (Module.calledRun) Module._pauta_input_frame();
  }, {passive: true});
}

// Web MIDI where the browser offers it, asked for at the first touch, click or key (the browser
// may ask the player): every input's notes go to the game as a MIDI keyboard's. Optional: without
// it, or refused, the game goes on as it was.
(function () {
  let asked = false;
  function ask() {
    if (asked || !navigator.requestMIDIAccess) return;
    asked = true;
    navigator.requestMIDIAccess().then(function (access) {
      function listen() {
        access.inputs.forEach(function (input) {
          input.onmidimessage = function (e) {
            if (!Module.calledRun || e.data.length < 3) return;
            Module._pauta_midi_message(e.data[0], e.data[1], e.data[2]);
            Module._pauta_input_frame();
          };
        });
      }
      listen();
      access.onstatechange = listen;  // a keyboard plugged in later
    }, function () {});
  }
  for (const type of ['pointerdown', 'touchstart', 'keydown']) {
    window.addEventListener(type, ask, {passive: true});
  }
})();

// The keyboard's voices on the audio thread (app/web/key_outlet.h): an AudioWorklet mixing the
// key sounds the game posts, started by the mixer's messages. Messages wait in `pending` until it
// runs; the game is told (`_pauta_keys_ready`) and only then hands it the keyboard's voices.
Module.pautaKeys = (function () {
  const pending = [];
  let node = null;
  let starting = false;
  return {
    post(message, transfer) {
      if (node) node.port.postMessage(message, transfer || []);
      else pending.push([message, transfer || []]);
    },
    // Once SDL's AudioContext runs (its device opened at the first gesture).
    start(context) {
      if (starting || !context || !context.audioWorklet || typeof AudioWorkletNode === 'undefined') {
        return;
      }
      starting = true;
      context.audioWorklet.addModule('key_worklet.js').then(function () {
        node = new AudioWorkletNode(context, 'pauta-keys',
                                    { numberOfInputs: 0, outputChannelCount: [2] });
        node.port.onmessage = function (e) {
          // For the page's tests: a key's sound started, on the audio context's clock.
          if (e.data.t === 'started') {
            window.pauta.workletStarts++;
            window.pauta.workletStartMs = performance.now();
            window.pauta.lastSoundStartContext = e.data.at;
          }
        };
        node.connect(context.destination);
        // (No destructuring here: Emscripten's minifier mangles it.)
        pending.forEach(function (p) { node.port.postMessage(p[0], p[1]); });
        pending.length = 0;
        window.pauta.keyWorklet = 1;
        Module._pauta_keys_ready();
      }).catch(function (err) {
        console.warn('the keys sound through SDL\'s audio instead of a worklet: ' + err);
      });
    },
  };
})();
