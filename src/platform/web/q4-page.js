// The page around the program: the keys it types, the canvas it paints, the text mirror
// for screen readers, the beep, the protocol to save, the group file fetched before the
// run, and the state of the run for whoever looks at the page (data-q4-state on <body>).
// The dialogue itself is the program's, in q4.js; nothing of it is repeated here.
'use strict';

var Q4Page = (function () {
  var KEY_NONE = -1, KEY_ENTER = -2, KEY_BACKSPACE = -3;
  var RECORD = '/q4-record';

  var body = document.body;
  var screenBox = document.getElementById('q4-screen');
  var canvas = document.getElementById('q4-canvas');
  var ctx = canvas.getContext('2d', { alpha: false });
  var input = document.getElementById('q4-input');
  var entry = document.getElementById('q4-entry');
  var mirrorBox = document.getElementById('q4-mirror');
  var statusLine = document.getElementById('q4-status');
  var message = document.getElementById('q4-message');
  var contrastBox = document.getElementById('q4-contrast');
  var showTextBox = document.getElementById('q4-show-text');
  var saveButton = document.getElementById('q4-save');
  var printButton = document.getElementById('q4-print');

  var keys = [];
  var wakeUp = null, wakeTimer = null;
  var generation = 0;
  var audio = null, oscillator = null;
  var protocolText = '';
  var mirrorRows = [];
  var running = false;

  // ---- Waiting for the student ----------------------------------------------------
  function wake() {
    if (!wakeUp) return;
    var w = wakeUp;
    wakeUp = null;
    clearTimeout(wakeTimer);
    w();
  }
  function wait(ms, resume) {
    wakeUp = resume;
    wakeTimer = setTimeout(wake, ms);
  }
  function push(key) {
    keys.push(key);
    wake();
  }

  // ---- Keys: the characters from the text the browser delivers (any layout, the
  // on-screen keyboards too), ENTER and Backspace from the keys themselves. -----------
  function takeTyped() {
    var text = input.value;
    input.value = '';
    for (var ch of text) {
      var c = ch.codePointAt(0);
      // Control characters and broken text are no keys of the dialogue.
      if (c >= 0x20 && c !== 0x7f && !(c >= 0x80 && c < 0xa0) && c !== 0xfffd) push(c);
    }
  }
  input.addEventListener('keydown', function (e) {
    startAudio();
    if (e.isComposing || e.keyCode === 229) return;
    if (e.key === 'Enter') {
      e.preventDefault();
      takeTyped();
      push(KEY_ENTER);
    } else if (e.key === 'Backspace') {
      e.preventDefault();
      push(KEY_BACKSPACE);
    }
  });
  // Touch keyboards often announce no key for Backspace, only the deletion it asks for.
  input.addEventListener('beforeinput', function (e) {
    if (e.inputType === 'deleteContentBackward' && input.value === '') {
      e.preventDefault();
      push(KEY_BACKSPACE);
    } else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
      e.preventDefault();
      takeTyped();
      push(KEY_ENTER);
    }
  });
  input.addEventListener('input', function (e) {
    if (!e.isComposing) takeTyped();
  });
  input.addEventListener('compositionend', takeTyped);
  entry.addEventListener('submit', function (e) {
    e.preventDefault();
    startAudio();
    takeTyped();
    push(KEY_ENTER);
    input.focus();
  });

  // A click or a tap anywhere on the screen gives the keyboard back to the program, and
  // so does a key pressed while nothing has the focus.
  function focusInput() {
    if (document.activeElement !== input) input.focus({ preventScroll: true });
  }
  canvas.addEventListener('pointerdown', function (e) {
    startAudio();
    e.preventDefault();
    focusInput();
  });
  document.addEventListener('keydown', function (e) {
    if (document.activeElement === body || document.activeElement === null) {
      focusInput();
      if (e.key === 'Enter' || e.key === 'Backspace') {
        e.preventDefault();
        push(e.key === 'Enter' ? KEY_ENTER : KEY_BACKSPACE);
      }
    }
  });
  window.addEventListener('focus', focusInput);

  // ---- The canvas: device pixels, so that the program's own scaling is what is seen --
  function fitCanvas(width, height) {
    if (width < 1 || height < 1) return;
    if (canvas.width === width && canvas.height === height) return;
    canvas.width = width;
    canvas.height = height;
    generation++;
    wake();
  }
  function measure() {
    var r = screenBox.getBoundingClientRect();
    var dpr = window.devicePixelRatio || 1;
    fitCanvas(Math.round(r.width * dpr), Math.round(r.height * dpr));
  }
  if (typeof ResizeObserver === 'function') {
    var observer = new ResizeObserver(function (entries) {
      var box = entries[0].devicePixelContentBoxSize;
      if (box && box[0]) fitCanvas(box[0].inlineSize, box[0].blockSize);
      else measure();
    });
    try {
      observer.observe(screenBox, { box: 'device-pixel-content-box' });
    } catch (err) {
      observer.observe(screenBox);
    }
  }
  window.addEventListener('resize', measure);
  measure();

  function paint(image, x, y, w, h) {
    if (image.width !== canvas.width || image.height !== canvas.height) return;
    ctx.putImageData(image, 0, 0, x, y, w, h);
  }

  // ---- High contrast: the program's palette and the page's colours -----------------
  function setContrast(on) {
    contrastBox.checked = on;
    body.classList.toggle('q4-contrast', on);
    try { localStorage.setItem('q4-contrast', on ? '1' : '0'); } catch (err) { /* none */ }
    generation++;
    wake();
  }
  contrastBox.addEventListener('change', function () {
    setContrast(contrastBox.checked);
    focusInput();
  });
  showTextBox.addEventListener('change', function () {
    body.classList.toggle('q4-show-text', showTextBox.checked);
    focusInput();
  });
  (function () {
    var saved = null;
    try { saved = localStorage.getItem('q4-contrast'); } catch (err) { /* none */ }
    var asked = window.matchMedia &&
        (matchMedia('(prefers-contrast: more)').matches || matchMedia('(forced-colors: active)').matches);
    if (saved === '1' || (saved === null && asked)) setContrast(true);
  })();

  // ---- The text mirror: one element per row; only rows that changed are replaced,
  // so a screen reader announces what is new. Text on red (errors, the marked choice)
  // is marked. -------------------------------------------------------------------------
  function rowNode(text, attrs) {
    var div = document.createElement('div');
    div.className = 'q4-row';
    div.dataset.attrs = attrs;
    var cells = Array.from(text);
    var i = 0;
    while (i < cells.length) {
      var red = attrs.length >= 2 * i + 2 && (parseInt(attrs.substr(2 * i, 2), 16) & 0x70) === 0x40;
      var j = i;
      while (j < cells.length &&
             ((attrs.length >= 2 * j + 2 && (parseInt(attrs.substr(2 * j, 2), 16) & 0x70) === 0x40) === red))
        j++;
      var part = cells.slice(i, j).join('');
      if (red && part.trim() !== '') {
        var mark = document.createElement('mark');
        mark.textContent = part;
        div.appendChild(mark);
      } else {
        div.appendChild(document.createTextNode(part));
      }
      i = j;
    }
    // Trailing blanks say nothing to a reader.
    if (div.lastChild && div.lastChild.nodeType === Node.TEXT_NODE)
      div.lastChild.textContent = div.lastChild.textContent.replace(/\s+$/, '');
    return div;
  }
  function mirror(rows, attrs, graphics) {
    var texts = rows.split('\n').slice(0, 25);
    var attrRows = attrs.split('\n').slice(0, 25);
    if (graphics) {
      // The pictures themselves cannot be read: their texts follow.
      texts.unshift('Графический экран, надписи на рисунках:');
      attrRows.unshift('');
    }
    for (var r = 0; r < Math.max(texts.length, mirrorRows.length); r++) {
      var key = r < texts.length ? texts[r] + '|' + (attrRows[r] || '') : null;
      if (mirrorRows[r] && mirrorRows[r].key === key) continue;
      if (key === null) {
        mirrorBox.removeChild(mirrorRows[r].node);
        mirrorRows[r] = null;
        continue;
      }
      var node = rowNode(texts[r], attrRows[r] || '');
      if (graphics && r === 0) node.classList.add('q4-graphics');
      if (mirrorRows[r]) mirrorBox.replaceChild(node, mirrorRows[r].node);
      else mirrorBox.appendChild(node);
      mirrorRows[r] = { key: key, node: node };
    }
    mirrorRows = mirrorRows.filter(function (x) { return x; });
  }

  // ---- The speaker: a square wave through the browser's audio, which may only start
  // after the student has touched the page. ------------------------------------------
  function startAudio() {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return;
    if (!audio) {
      try { audio = new Ctx(); } catch (err) { return; }
    }
    if (audio.state === 'suspended') audio.resume();
  }
  function toneOn(hz) {
    toneOff();
    if (!audio || audio.state !== 'running') return;
    var gain = audio.createGain();
    gain.gain.value = 0.08;
    gain.connect(audio.destination);
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    oscillator.connect(gain);
    oscillator.start();
  }
  function toneOff() {
    if (!oscillator) return;
    try { oscillator.stop(); } catch (err) { /* already stopped */ }
    oscillator.disconnect();
    oscillator = null;
  }

  // ---- The protocol: kept here, saved as a text file or printed by the browser -----
  function protocol(text) {
    protocolText += text;
    saveButton.disabled = printButton.disabled = false;
    var lines = protocolText.split('\n').length - 1;
    saveButton.textContent = 'Сохранить протокол (' + lines + ' строк)';
  }
  saveButton.addEventListener('click', function () {
    var blob = new Blob([protocolText], { type: 'text/plain;charset=utf-8' });
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'q4-protocol.txt';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    focusInput();
  });
  printButton.addEventListener('click', function () {
    var frame = document.createElement('iframe');
    frame.style.cssText = 'position:absolute;width:0;height:0;border:0';
    document.body.appendChild(frame);
    var doc = frame.contentDocument;
    var pre = doc.createElement('pre');
    pre.style.font = '11pt monospace';
    pre.textContent = protocolText;
    doc.body.appendChild(pre);
    frame.contentWindow.focus();
    frame.contentWindow.print();
    setTimeout(function () { frame.remove(); focusInput(); }, 1000);
  });

  // ---- The script of a test: ?script=LINES (URL-encoded, a line end between lines) --
  var params = new URLSearchParams(location.search);
  var scriptText = params.has('script') ? params.get('script') : null;

  // ---- The end of the run: its status, and for a script the record of the run -----
  function readRecord(FS) {
    var events = document.getElementById('q4-events');
    var last = document.getElementById('q4-last-frame');
    try {
      events.textContent = FS.readFile(RECORD + '/events.txt', { encoding: 'utf8' });
      var frames = FS.readdir(RECORD).filter(function (n) { return /^\d{4,}\.(txt|png)$/.test(n); });
      frames.sort(function (a, b) { return parseInt(a, 10) - parseInt(b, 10); });
      if (frames.length) {
        var name = frames[frames.length - 1];
        last.dataset.name = name;
        if (/\.txt$/.test(name)) {
          last.textContent = FS.readFile(RECORD + '/' + name, { encoding: 'utf8' });
          last.dataset.attrs = FS.readFile(RECORD + '/' + name.replace(/txt$/, 'attr'),
                                           { encoding: 'utf8' });
        } else {
          var bytes = FS.readFile(RECORD + '/' + name);
          var s = '';
          for (var i = 0; i < bytes.length; i += 8192)
            s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
          last.textContent = btoa(s);
        }
      }
    } catch (err) {
      events.textContent = 'no record: ' + err;
    }
  }
  function ended(status, text, FS) {
    running = false;
    toneOff();
    if (scriptText !== null) readRecord(FS);
    body.dataset.q4Status = String(status);
    body.dataset.q4Message = text;
    body.dataset.q4State = 'ended';
    statusLine.textContent = 'Работа программы завершена' + (text ? ': ' + text : '.');
    var note = 'Работа программы завершена. Чтобы начать заново, обновите страницу.';
    if (protocolText) note += ' Протокол можно сохранить кнопкой «Сохранить протокол».';
    message.textContent = note;
    if (protocolText) saveButton.focus();
  }

  // ---- Start: the group file beside the page, then the program ----------------------
  function failed(text) {
    running = false;
    body.dataset.q4State = 'failed';
    statusLine.textContent = 'Программа остановлена.';
    message.textContent = 'Программа не смогла продолжить работу: ' + text +
        '. Обновите страницу, чтобы начать заново.';
  }
  function fetchGroupFile(Module) {
    // Read as the desktop reads it from its folder; a page opened from disk may fetch
    // nothing, and then there simply are no groups.
    Module.addRunDependency('q-4.dat');
    var done = function () { Module.removeRunDependency('q-4.dat'); };
    var got;
    try {
      got = fetch('q-4.dat', { cache: 'no-store' });
    } catch (err) {
      done();
      return;
    }
    got.then(function (response) { return response.ok ? response.arrayBuffer() : null; })
       .then(function (data) { if (data) Module.FS.writeFile('q-4.dat', new Uint8Array(data)); })
       .catch(function () { /* no group file */ })
       .then(done);
  }
  function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      document.getElementById('q4-no-wasm').hidden = false;
      screenBox.hidden = entry.hidden = true;
      document.getElementById('q4-bar').hidden = true;
      body.dataset.q4State = 'no-wasm';
      return;
    }
    window.Module = {
      preRun: [function () { fetchGroupFile(window.Module); }],
      onRuntimeInitialized: function () {
        running = true;
        body.dataset.q4State = 'running';
        statusLine.textContent = scriptText === null ? '' : 'Сценарий выполняется…';
      },
      print: function (t) { console.log(t); },
      printErr: function (t) { console.warn(t); },
      onAbort: function (what) { failed(String(what)); },
    };
    // Only a fault of the program itself stops the run; the page's own would not.
    window.addEventListener('error', function (e) {
      if (/q4\.js$/.test(e.filename || '') && (running || body.dataset.q4State === 'loading'))
        failed(String(e.message));
    });
    var program = document.createElement('script');
    program.src = 'q4.js';
    program.onerror = function () { failed('файл q4.js не загружен'); };
    document.body.appendChild(program);
    focusInput();
  }

  var page = {
    wait: wait,
    takeKey: function () { return keys.length ? keys.shift() : KEY_NONE; },
    keysWaiting: function () { return keys.length; },
    viewWidth: function () { return canvas.width; },
    viewHeight: function () { return canvas.height; },
    viewGeneration: function () { return generation; },
    highContrast: function () { return contrastBox.checked; },
    paint: paint,
    mirror: mirror,
    toneOn: toneOn,
    toneOff: toneOff,
    protocol: protocol,
    protocolText: function () { return protocolText; },
    script: function () { return scriptText; },
    // ?practice=1: a practice run, which says so in the page's title.
    practice: function () { return params.get('practice') === '1'; },
    title: function (text) { document.title = text; },
    ended: ended,
    start: start,
  };
  return page;
})();

Q4Page.start();
