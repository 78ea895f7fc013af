// The page around the program: the keys it types, the canvas it paints, the text mirror
// for screen readers (q4-mirror.js), the beep, the protocol to save or print, the group
// file fetched before the run, the size of the screen and the folding of the controls,
// and the state of the run for whoever looks at the page (data-q4-state on <body>).
// The dialogue itself is the program's, in q4.js; nothing of it is repeated here.
'use strict';

// The page shows itself unless a file of it was found missing (q4.html says which).
if (document.body.dataset.q4State !== 'failed') document.documentElement.classList.remove('q4-no-js');

var Q4Page = (function () {
  var KEY_NONE = -1, KEY_ENTER = -2, KEY_BACKSPACE = -3;
  var RECORD = '/q4-record';

  var body = document.body;
  var view = document.getElementById('q4-view');
  var sizeChoice = document.getElementById('q4-size');
  var foldButton = document.getElementById('q4-fold');
  var keyboardNote = document.getElementById('q4-keyboard');
  var printBlocks = document.getElementById('q4-print-blocks');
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
  var screenText = Q4Mirror(mirrorBox, document.getElementById('q4-alert'),
                            document.getElementById('q4-typed'));
  var running = false;
  var reducedMotion = window.matchMedia ? matchMedia('(prefers-reduced-motion: reduce)') : null;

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
  // With a keyboard of its own the line is hidden: the screen is the stop for Tab.
  var finePointer = window.matchMedia && matchMedia('(pointer: fine)');
  function inputTabStop() {
    input.tabIndex = finePointer && finePointer.matches ? -1 : 0;
    entry.querySelector('button').tabIndex = input.tabIndex;
  }
  if (finePointer && finePointer.addEventListener) finePointer.addEventListener('change', inputTabStop);
  inputTabStop();
  canvas.addEventListener('pointerdown', function (e) {
    startAudio();
    e.preventDefault();
    focusInput();
  });
  // A printable key typed where the page's own controls (or the screen itself) have the
  // focus is the program's: it is typed, and the keyboard goes back to the program. Space,
  // ENTER and Tab keep working the controls; Ctrl+P prints the protocol.
  function printable(e) {
    return !e.ctrlKey && !e.metaKey && !e.altKey && !e.isComposing &&
           Array.from(e.key).length === 1 && e.key !== ' ';
  }
  document.addEventListener('keydown', function (e) {
    if ((e.ctrlKey || e.metaKey) && !e.altKey && (e.key === 'p' || e.key === 'P' || e.key === 'з' || e.key === 'З')) {
      e.preventDefault();
      printProtocol();
      return;
    }
    var at = document.activeElement;
    if (at === input) return;
    var nowhere = at === body || at === null;
    if ((nowhere || at === screenBox) && (e.key === 'Enter' || e.key === 'Backspace')) {
      e.preventDefault();
      startAudio();
      push(e.key === 'Enter' ? KEY_ENTER : KEY_BACKSPACE);
      focusInput();
    } else if (printable(e)) {
      e.preventDefault();
      startAudio();
      push(e.key.codePointAt(0));
      focusInput();
    } else if (nowhere && e.key !== 'Tab' && e.key !== 'Shift') {
      focusInput();
    }
  });
  window.addEventListener('focus', focusInput);
  // The keyboard's place, shown on the screen's frame and in words in the controls.
  function keyboardShown() {
    var has = document.activeElement === input || document.activeElement === screenBox;
    body.classList.toggle('q4-has-keys', has);
    keyboardNote.textContent = has ? 'Клавиатура у программы' :
        'Клавиатура не у программы: нажмите на экран';
  }
  document.addEventListener('focusin', keyboardShown);
  document.addEventListener('focusout', function () { setTimeout(keyboardShown, 0); });
  keyboardShown();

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

  // ---- The size of the screen (the picture may be larger than the page, which then
  // scrolls), and the controls folded away on short screens -------------------------
  function setSize(factor) {
    sizeChoice.value = String(factor);
    if (sizeChoice.value !== String(factor)) sizeChoice.value = '1';
    view.style.setProperty('--q4-size', sizeChoice.value);
    try { localStorage.setItem('q4-size', sizeChoice.value); } catch (err) { /* none */ }
    measure();
  }
  sizeChoice.addEventListener('change', function () { setSize(sizeChoice.value); });
  (function () {
    var saved = null;
    try { saved = localStorage.getItem('q4-size'); } catch (err) { /* none */ }
    if (saved) setSize(saved);
  })();
  foldButton.addEventListener('click', function () {
    var open = !body.classList.contains('q4-unfolded');
    body.classList.toggle('q4-unfolded', open);
    foldButton.setAttribute('aria-expanded', String(open));
    foldButton.textContent = open ? 'Свернуть' : 'Панель';
    measure();
  });

  if (reducedMotion && reducedMotion.addEventListener) {
    reducedMotion.addEventListener('change', function () { generation++; wake(); });
  }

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
  // "1 строка", "3 строки", "5 строк", "11 строк", "21 строка".
  function linesWord(n) {
    var ten = n % 10, hundred = n % 100;
    if (ten === 1 && hundred !== 11) return n + ' строка';
    if (ten >= 2 && ten <= 4 && (hundred < 12 || hundred > 14)) return n + ' строки';
    return n + ' строк';
  }
  // Each call is one block of the protocol, which the printed page keeps whole.
  function protocol(text) {
    protocolText += text;
    var block = document.createElement('pre');
    block.textContent = text;
    printBlocks.appendChild(block);
    var lines = protocolText.split('\n').length - 1;
    saveButton.textContent = 'Сохранить протокол (' + linesWord(lines) + ')';
  }
  function datePrinted() {
    document.getElementById('q4-print-date').textContent =
        'Напечатано: ' + new Date().toLocaleString('ru-RU');
  }
  datePrinted();
  window.addEventListener('beforeprint', datePrinted);
  function printProtocol() {
    datePrinted();
    window.print();
    focusInput();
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
  printButton.addEventListener('click', printProtocol);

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
    message.textContent = (groupNote ? groupNote + ' ' : '') + note;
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
    var got = groupFile;
    if (!got) {
      done();
      return;
    }
    got.then(function (response) { return response && response.ok ? response.arrayBuffer() : null; })
       .then(function (data) { if (data) Module.FS.writeFile('q-4.dat', new Uint8Array(data)); })
       .catch(function () { /* no group file */ })
       .then(done);
  }
  // Fetched at once, beside the program, rather than after it has started. In a course
  // the platform knows the student: no group file, no group question.
  var groupFile = null;
  try {
    if (!(window.Q4Scorm && Q4Scorm.attached()))
      groupFile = fetch('q-4.dat').catch(function () { return null; });
  } catch (err) { /* a page from disk may fetch nothing */ }
  var groupNote = '';
  function groupFault(text) {
    groupNote = 'Файл групп q-4.dat на сервере есть, но программа не может его ' +
        'прочитать (' + text + '). Работа идёт без выбора группы; преподавателю: ' +
        'подготовьте файл заново командой q4-teacher groupfile.';
    message.textContent = groupNote;
    body.dataset.q4GroupFault = text;
  }
  // ---- The variant book: ?book=NAME, or q-4-book.json when it lies beside the page ----
  // Only a file beside the page is read, never another address: a name of letters,
  // digits, dots, dashes and underscores. A named book that cannot be fetched is left
  // out, and q4 then refuses it by name (it never runs on the built-in variants instead).
  var bookName = params.has('book') ? params.get('book') : null;
  var bookFile = null;
  function fetchBook(Module) {
    var name = bookName === null ? 'q-4-book.json' : bookName;
    if (bookName !== null) bookFile = name;
    if (!/^[A-Za-z0-9][A-Za-z0-9._-]{0,99}$/.test(name)) return;
    Module.addRunDependency('book');
    var done = function () { Module.removeRunDependency('book'); };
    var got;
    try {
      got = fetch(name, { cache: 'no-store' });
    } catch (err) {
      done();
      return;
    }
    got.then(function (response) { return response.ok ? response.arrayBuffer() : null; })
       .then(function (data) {
         if (!data) return;
         Module.FS.writeFile(name, new Uint8Array(data));
         bookFile = name;
       })
       .catch(function () { /* no book beside the page */ })
       .then(done);
  }
  function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      document.getElementById('q4-no-wasm').hidden = false;
      body.dataset.q4State = 'no-wasm';
      return;
    }
    window.Module = {
      preRun: [function () { fetchGroupFile(window.Module); fetchBook(window.Module); }],
      onRuntimeInitialized: function () {
        running = true;
        body.dataset.q4State = 'running';
        statusLine.textContent = scriptText === null ? '' : 'Сценарий выполняется…';
      },
      print: function (t) { console.log(t); },
      printErr: function (t) { console.warn(t); },
      onAbort: function (what) { failed(String(what)); },
    };
    var programUrl = 'q4.js';
    // Only a fault of the program itself stops the run; the page's own would not.
    window.addEventListener('error', function (e) {
      if ((e.filename === programUrl || /q4\.js$/.test(e.filename || '')) &&
          (running || body.dataset.q4State === 'loading'))
        failed(String(e.message));
    });
    function run(url) {
      programUrl = url;
      var program = document.createElement('script');
      program.src = url;
      program.onerror = function () { failed('файл q4.js не загружен'); };
      document.body.appendChild(program);
    }
    if (/^https?:$/.test(location.protocol) && typeof fetch === 'function' && window.ReadableStream)
      loadWithProgress(run);
    else
      run('q4.js');
    focusInput();
  }

  // ---- Loading the program over the network with its progress shown (from disk the
  // browser reads it at once) --------------------------------------------------------
  function loadWithProgress(run) {
    var bar = document.createElement('progress');
    bar.id = 'q4-progress';
    bar.max = 1;
    statusLine.textContent = 'Загрузка программы… ';
    statusLine.appendChild(bar);
    fetch('q4.js').then(function (response) {
      if (!response.ok) throw new Error(String(response.status));
      // A compressing server names the compressed length: then only the kilobytes.
      var whole = response.headers.get('Content-Encoding') ? 0 :
          Number(response.headers.get('Content-Length')) || 0;
      var reader = response.body.getReader(), parts = [], got = 0;
      function next() {
        return reader.read().then(function (r) {
          if (r.done) return;
          parts.push(r.value);
          got += r.value.length;
          if (whole) bar.value = got / whole;
          else bar.removeAttribute('value');
          bar.textContent = Math.round(got / 1024) + ' КБ';
          bar.setAttribute('aria-valuetext', whole ? Math.round(100 * got / whole) + ' %' :
                           Math.round(got / 1024) + ' КБ');
          return next();
        });
      }
      return next().then(function () {
        return URL.createObjectURL(new Blob(parts, { type: 'text/javascript' }));
      });
    }).then(run, function (err) {
      failed('файл q4.js не загружен (' + err.message + ')');
    });
  }

  // ---- Offline: served over http(s), the page's files are kept by a service worker --
  // A course's page is the platform's to keep: no copy for use offline.
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol) &&
      !(window.Q4Scorm && Q4Scorm.attached())) {
    navigator.serviceWorker.register('q4-sw.js').catch(function () { /* online only */ });
  }

  var page = {
    wait: wait,
    takeKey: function () { return keys.length ? keys.shift() : KEY_NONE; },
    keysWaiting: function () { return keys.length; },
    viewWidth: function () { return canvas.width; },
    viewHeight: function () { return canvas.height; },
    viewGeneration: function () { return generation; },
    highContrast: function () { return contrastBox.checked; },
    reducedMotion: function () { return !!(reducedMotion && reducedMotion.matches); },
    paint: paint,
    mirror: function (rows, attrs, graphics, words) {
      // When the first screen stood complete, for the page's load benchmark.
      if (!body.dataset.q4FirstScreenMs) body.dataset.q4FirstScreenMs = String(Math.round(performance.now()));
      screenText.show(rows, attrs, graphics, words);
    },
    typed: screenText.typed,
    groupFault: groupFault,
    toneOn: toneOn,
    toneOff: toneOff,
    protocol: protocol,
    protocolText: function () { return protocolText; },
    script: function () { return scriptText; },
    // ?practice=1: a practice run, which says so in the page's title.
    practice: function () { return params.get('practice') === '1'; },
    addressValue: function (name) { return params.has(name) ? params.get(name) : null; },
    // The book file the run is to use, or null for the built-in variants.
    book: function () { return bookFile; },
    title: function (text) { document.title = text; },
    ended: ended,
    start: start,
  };
  return page;
})();

Q4Page.start();
