// The page's side of the game on a phone (linked into index.js ahead of the game): the sound
// that starts at the first tap the browser accepts, a hidden tab that rests, a lost WebGL
// context handed back, and the autoplay's presses played as touches. Each part says what it
// is doing on the console in one plain line, which is how the browser test reads the page
// without running any script of its own in it.
(function () {
  var params = new URLSearchParams(location.search);
  var canvas = Module.canvas;

  // ---------------------------------------------------------------- sound
  // The page makes the audio context itself, before the game opens its audio (which then
  // uses it), so that it can start it at the right moment and give it the worklet path.
  var AudioContextType = window.AudioContext || window.webkitAudioContext;
  var sound = AudioContextType ? new AudioContextType() : null;
  var soundWasRunning = false;
  if (sound) {
    Module.SDL2 = Module.SDL2 || {};
    Module.SDL2.audioContext = sound;
    sound.addEventListener('statechange', function () {
      if (sound.state === 'running') soundWasRunning = true;
      console.log('sound: ' + sound.state);
    });
    // A browser starts sound only from a user's gesture, and a touch becomes one when it ends
    // (a touchstart is not one yet): every tap, click and key tries again until it runs, and
    // again after the system took the sound away (a phone call).
    var tryStart = function () {
      // Only inside a gesture the browser accepts: any other try is refused with a warning.
      var gesture = !navigator.userActivation || navigator.userActivation.isActive;
      // (Not while the page holds the game: the rotate prompt, see web/shell.html.)
      if (sound.state !== 'running' && !document.hidden && gesture && !Module.samosaPaused) sound.resume().catch(function () {});
    };
    ['touchend', 'click', 'mousedown', 'pointerup', 'keydown'].forEach(function (type) {
      window.addEventListener(type, tryStart, true);
    });
    useWorklet(sound);
  }

  // The game's audio asks for a script processor (the browser's old, deprecated way to
  // stream samples). Where the browser has audio worklets, it gets a stand-in instead: the
  // same callback fills the same buffers, which a small worklet plays in turn, asking for
  // the next one each time it finishes one. Without worklets the old way stays.
  function useWorklet(ctx) {
    if (!ctx.audioWorklet || typeof AudioWorkletNode === 'undefined' || typeof Blob === 'undefined') return;
    var processor =
      'class SamosaOutput extends AudioWorkletProcessor {\n' +
      '  constructor() { super(); this.queue = []; this.at = 0; this.port.onmessage = (e) => this.queue.push(e.data); }\n' +
      '  process(inputs, outputs) {\n' +
      '    const out = outputs[0], n = out[0].length;\n' +
      '    let done = 0;\n' +
      '    while (done < n && this.queue.length) {\n' +
      '      const chunk = this.queue[0], len = chunk[0].length, take = Math.min(n - done, len - this.at);\n' +
      '      for (let c = 0; c < out.length; ++c)\n' +
      '        out[c].set(chunk[Math.min(c, chunk.length - 1)].subarray(this.at, this.at + take), done);\n' +
      '      done += take, this.at += take;\n' +
      '      if (this.at === len) { this.queue.shift(); this.at = 0; this.port.postMessage(0); }\n' +
      '    }\n' +
      '    return true;\n' +  // an empty queue plays silence until the next buffer comes
      '  }\n' +
      '}\n' +
      "registerProcessor('samosa-output', SamosaOutput);\n";
    var loaded = ctx.audioWorklet.addModule(URL.createObjectURL(new Blob([processor], { type: 'text/javascript' })));
    var oldWay = Object.getPrototypeOf(ctx).createScriptProcessor;
    ctx.createScriptProcessor = function (frames, inputs, channels) {
      return new WorkletOutput(ctx, loaded, oldWay, frames, channels);
    };
  }

  // Looks to the game's audio like a script processor node: it sets `onaudioprocess` and
  // connects it to the speakers.
  function WorkletOutput(ctx, loaded, oldWay, frames, channels) {
    var self = this, node = null, fallback = null, target = null, played = 0;
    var kAhead = 3;  // buffers on their way to the worklet: about 60 ms at 1024 frames
    this.onaudioprocess = null;
    function fill() {
      var data = [];
      for (var c = 0; c < channels; ++c) data.push(new Float32Array(frames));
      var buffer = { numberOfChannels: channels, length: frames, getChannelData: function (c) { return data[c]; } };
      if (self.onaudioprocess) self.onaudioprocess({ outputBuffer: buffer });
      node.port.postMessage(data, data.map(function (d) { return d.buffer; }));
    }
    loaded.then(function () {
      node = new AudioWorkletNode(ctx, 'samosa-output',
                                  { numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [channels] });
      node.port.onmessage = function () {
        if (++played === 1) console.log('sound: playing through the audio worklet');
        fill();
      };
      for (var i = 0; i < kAhead; ++i) fill();
      if (target) node.connect(target);
    }, function (e) {
      console.log('sound: no audio worklet (' + e + '); using the script processor');
      fallback = oldWay.call(ctx, frames, 0, channels);
      fallback.onaudioprocess = function (ev) { if (self.onaudioprocess) self.onaudioprocess(ev); };
      if (target) fallback.connect(target);
    });
    this.connect = function (to) {
      target = to;
      if (node) node.connect(to);
      if (fallback) fallback.connect(to);
    };
    this.disconnect = function () {
      target = null;
      if (node) node.disconnect();
      if (fallback) fallback.disconnect();
    };
  }

  // ---------------------------------------------------------------- a hidden tab
  // Hidden, the game rests: no frames and no sound; shown again, both go on where they
  // were (the first frame after steps at most a tenth of a second, as after any stall).
  var framesWhileHidden = 0, hidden = false;
  var afterFrame = Module.postMainLoop;
  Module.postMainLoop = function () {
    if (hidden) ++framesWhileHidden;
    if (afterFrame) afterFrame();
  };
  document.addEventListener('visibilitychange', function () {
    if (document.hidden === hidden) return;
    hidden = document.hidden;
    if (hidden) {
      framesWhileHidden = 0;
      if (Module.pauseMainLoop) Module.pauseMainLoop();
      if (sound) sound.suspend().catch(function () {});
      console.log('page hidden: frames and sound paused');
    } else {
      if (Module.resumeMainLoop) Module.resumeMainLoop();
      if (sound && soundWasRunning && !Module.samosaPaused) sound.resume().catch(function () {});
      console.log('page shown: frames and sound go on (' + framesWhileHidden + ' frames ran while hidden)');
    }
  });

  // ---------------------------------------------------------------- the WebGL context, early
  // Making a WebGL context and turning its extensions on takes the browser a good part of a
  // tenth of a second. Made here, once this script has asked for the game's code and data,
  // it is ready while they are still on their way; the game's renderer later asks the canvas
  // for a context with the same attributes and gets this one (a canvas has only one).
  setTimeout(function () {
    try {
      // One pixel square: making the game's window, SDL sets the canvas to that size first
      // (to find its size on the page) and then to its size in device pixels, and each new
      // size costs a new drawing buffer; at this size only the last one does.
      canvas.width = 1, canvas.height = 1;
      var gl = canvas.getContext('webgl', { alpha: false, depth: true, stencil: false, antialias: false });
      // The extensions the game's GL layer turns on (all but the debugging ones and the one
      // that loses the context).
      if (gl) (gl.getSupportedExtensions() || []).forEach(function (name) {
        if (name.indexOf('lose_context') < 0 && name.indexOf('debug') < 0) gl.getExtension(name);
      });
    } catch (e) {}
  }, 0);

  // ---------------------------------------------------------------- a lost WebGL context
  // The browser gives a lost context back only when asked to (preventDefault). The game
  // lets its textures go while the context is lost (deleting them then is silent), and
  // makes its window and renderer again once it is back (see BrowserPage.cpp).
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    Module.samosaContextLost = (Module.samosaContextLost || 0) + 1;
    console.log('graphics context lost');
  }, false);
  canvas.addEventListener('webglcontextrestored', function () {
    Module.samosaContextRestored = (Module.samosaContextRestored || 0) + 1;
  }, false);

  // ---------------------------------------------------------------- touches
  // A touch event the browser has made uncancelable (it began to scroll while the game was
  // busy) cannot be held back; the game's asking to anyway only earns a console warning.
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
    canvas.addEventListener(type, function (e) {
      if (!e.cancelable) e.preventDefault = function () {};
    }, { capture: true, passive: true });
  });

  // ---------------------------------------------------------------- the autoplay's presses
  // The design screen is 1920x1080 with y up; the game letterboxes it into the canvas.
  function designToClient(x, y) {
    var r = canvas.getBoundingClientRect();
    var s = Math.min(r.width / 1920, r.height / 1080);
    return [r.left + (r.width - 1920 * s) / 2 + x * s, r.top + (r.height - 1080 * s) / 2 + (1080 - y) * s];
  }
  // `?touches=log`: each press (0), move (1) and release (2) is written to the console as
  // "touch A X Y" (page pixels) for the browser test to play as real touches. Otherwise the
  // page plays them itself as touch events on the canvas, one finger: a move with no finger
  // down only says where the next press lands.
  var logTouches = params.get('touches') === 'log';
  var fingerAt = null;
  Module.samosaTouch = function (action, x, y) {
    var p = designToClient(x, y);
    if (logTouches) {
      console.log('touch ' + action + ' ' + p[0].toFixed(2) + ' ' + p[1].toFixed(2));
      return;
    }
    if (action === 1 && !fingerAt) return;
    var t = new Touch({ identifier: 1, target: canvas, clientX: p[0], clientY: p[1], pageX: p[0], pageY: p[1] });
    var type = ['touchstart', 'touchmove', 'touchend'][action];
    var down = action === 2 ? [] : [t];
    fingerAt = action === 2 ? null : p;
    canvas.dispatchEvent(new TouchEvent(type, { touches: down, targetTouches: down, changedTouches: [t],
                                                bubbles: true, cancelable: true }));
  };
})();
