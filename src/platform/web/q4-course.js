// The page inside a learning platform's course: a SCORM 1.2 or 2004 run-time found by
// the standard search (the `API` or `API_1484_11` object of a parent window or of the
// opener's), and what the run tells it. The platform names the student; it gets the
// status (incomplete while a run is under way; passed, in 2004 completed and passed,
// when a run reached the conclusion), the score, the session time and one interaction
// for each error a check found; and the journal of the run lives in its suspend data, so
// that a student goes on on another computer. Every call's error code is checked: what
// the platform refuses, or a connection lost, is told in one sentence and the run goes on,
// its data kept in the page and given again at the next commit.
//
// Without a platform nothing here does anything. The package's manifest launches the
// page as q4.html?scorm=1.2 or ?scorm=2004 (and &practice=1), so the version looked for
// first is the package's.
//
// The journal's store: while a platform is attached, window.q4JournalStore is the one
// below (load(key) -> string|null, save(key, text) -> bool, remove(key)); the page's
// default store must be set only where none is set yet.
'use strict';

var Q4Scorm = (function () {
  var params = new URLSearchParams(location.search);

  // ---- The run-time: up the parents of this window, then of the opener's ------------
  function findIn(win, name) {
    for (var depth = 0; win && depth < 500; depth++) {
      try {
        if (win[name] && typeof win[name] === 'object') return win[name];
      } catch (err) { /* a window of another origin: its parents may still hold it */ }
      var parent;
      try { parent = win.parent; } catch (err) { return null; }
      if (!parent || parent === win) return null;
      win = parent;
    }
    return null;
  }
  function find(name) {
    var api = findIn(window, name);
    if (!api) {
      try { if (window.opener) api = findIn(window.opener, name); } catch (err) { api = null; }
    }
    return api;
  }

  var V12 = {
    name: '1.2', object: 'API', init: 'LMSInitialize', finish: 'LMSFinish',
    get: 'LMSGetValue', set: 'LMSSetValue', commit: 'LMSCommit', error: 'LMSGetLastError',
    text: 'LMSGetErrorString', limit: 4096,
    // Codes of a value refused for what it is (given again, it would be refused again).
    refusals: [201, 401, 402, 403, 404, 405],
  };
  var V2004 = {
    name: '2004', object: 'API_1484_11', init: 'Initialize', finish: 'Terminate',
    get: 'GetValue', set: 'SetValue', commit: 'Commit', error: 'GetLastError',
    text: 'GetErrorString', limit: 64000,
    refusals: [201, 401, 402, 404, 405, 406, 407, 408],
  };
  var order = params.get('scorm') === '1.2' ? [V12, V2004] : [V2004, V12];

  var api = null, v = null;
  var attached = false, terminated = false;
  var started = Date.now();
  var note = null;
  var lost = false, refused = '';

  // ---- What the student is told ------------------------------------------------------
  function tell(text) {
    if (!note) {
      note = document.createElement('div');
      note.id = 'q4-course';
      note.setAttribute('role', 'alert');
      note.style.cssText = 'padding:10px 14px;background:#ffffa0;color:#000';
      var before = document.getElementById('q4-message');
      if (before && before.parentNode) before.parentNode.insertBefore(note, before);
      else document.body.appendChild(note);
    }
    note.textContent = text;
    note.hidden = !text;
  }
  // One sentence for each thing that is wrong now.
  var KEPT = 'проверка продолжается, всё введённое сохранено на этой странице';
  function told() {
    var parts = [];
    if (lost) parts.push('Связь с курсом прервана: ' + KEPT + ' и будет передано в курс, когда связь вернётся.');
    if (refused) parts.push(refused + ': ' + KEPT + '.');
    if (tooLong) parts.push('Журнал проверки не помещается в хранилище курса: продолжить её после ' +
                            'перерыва можно только в этом браузере.');
    tell(parts.join(' '));
  }

  // ---- Calls, each with its error code read back -------------------------------------
  function lastError() {
    try {
      return parseInt(api[v.error](), 10) || 0;
    } catch (err) {
      return -1;
    }
  }
  function errorText(code) {
    try {
      return String(api[v.text](String(code)) || '');
    } catch (err) {
      return '';
    }
  }
  // {ok, value, code}: ok when the call answered as it should and the error code is 0.
  function call(fn, args) {
    var value;
    try {
      value = api[fn].apply(api, args);
    } catch (err) {
      return { ok: false, value: '', code: -1 };
    }
    var code = lastError();
    var ok = code === 0 && (fn === v.get || String(value) === 'true');
    return { ok: ok, value: value === undefined || value === null ? '' : String(value), code: code };
  }
  function refusal(code) { return v.refusals.indexOf(code) >= 0; }
  function failure(what, r) {
    if (refusal(r.code)) {
      // The first refusal is told; the ones after it are of the same kind.
      if (refused) return;
      refused = 'Курс не принял ' + what + ' (ошибка ' + r.code +
          (errorText(r.code) ? ', «' + errorText(r.code) + '»' : '') + ')';
    } else {
      lost = true;
    }
    told();
  }
  // 2004's 403 is an element the platform holds no value of yet: nothing to tell.
  function get(element) {
    var r = call(v.get, [element]);
    if (!r.ok && !(v === V2004 && r.code === 403)) failure('запрос ' + element, r);
    return r.ok ? r.value : '';
  }

  // The values still to be given, in the order first set (an interaction's id first).
  var pending = [];
  function put(element, value) {
    value = String(value);
    for (var i = 0; i < pending.length; i++)
      if (pending[i].element === element) { pending[i].value = value; return; }
    pending.push({ element: element, value: value });
  }
  var commitTimer = null;
  function flush() {
    if (!attached || terminated) return;
    var kept = [];
    var wasLost = lost;
    lost = false;
    for (var i = 0; i < pending.length; i++) {
      var p = pending[i];
      if (lost) { kept.push(p); continue; }
      var r = call(v.set, [p.element, p.value]);
      if (r.ok) continue;
      failure('значение ' + p.element, r);
      // A refused value would be refused again; anything else is given again later.
      if (!refusal(r.code)) kept.push(p);
    }
    pending = kept;
    if (!lost) {
      var c = call(v.commit, ['']);
      if (!c.ok) failure('сохранение', c);
    }
    if (wasLost !== lost) told();
  }
  // Committing on every typed line would cost the platform a request each; a few seconds
  // later costs nothing, as the page keeps its own copy meanwhile.
  function soon() {
    if (commitTimer !== null) return;
    commitTimer = setTimeout(function () { commitTimer = null; flush(); }, 3000);
  }
  function now() {
    if (commitTimer !== null) { clearTimeout(commitTimer); commitTimer = null; }
    flush();
  }

  // ---- The data model's words in each version ----------------------------------------
  function pad(n, width) { n = String(n); while (n.length < width) n = '0' + n; return n; }
  function sessionTime() {
    var s = Math.max(0, Math.round((Date.now() - started) / 1000));
    var h = Math.floor(s / 3600), m = Math.floor(s / 60) % 60, sec = s % 60;
    return v === V12 ? pad(h, 4) + ':' + pad(m, 2) + ':' + pad(sec, 2)
                     : 'PT' + h + 'H' + m + 'M' + sec + 'S';
  }
  function clock() {
    var d = new Date();
    var time = pad(d.getHours(), 2) + ':' + pad(d.getMinutes(), 2) + ':' + pad(d.getSeconds(), 2);
    return v === V12 ? time : d.getFullYear() + '-' + pad(d.getMonth() + 1, 2) + '-' +
                              pad(d.getDate(), 2) + 'T' + time;
  }
  // A number as both versions' decimals take it, or null when it has no such form.
  function decimal(x) {
    if (!isFinite(x) || Math.abs(x) >= 1e10) return null;
    var s = x.toFixed(7).replace(/\.?0+$/, '');
    return s === '-0' ? '0' : s;
  }

  var right = 0, checked = 0;
  var interactionBase = 0, interactions = 0;
  var finished = false;  // a verdict was reported

  function putScore() {
    if (checked === 0) return;
    var raw = Math.round(10000 * right / checked) / 100;
    var pre = v === V12 ? 'cmi.core.score.' : 'cmi.score.';
    put(pre + 'raw', raw);
    put(pre + 'min', 0);
    put(pre + 'max', 100);
    if (v === V2004) put('cmi.score.scaled', Math.round(100 * right / checked) / 100);
  }

  // ---- The journal in the suspend data: packed, with the browser's copy beside it ----
  var tooLong = false;
  var ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
  function bitLength(n) { return 32 - Math.clz32(n); }
  // LZW over the UTF-8 bytes, codes as wide as the dictionary needs (at most 16 bits),
  // six bits a character of ALPHABET. Both sides know the width from the codes so far.
  function compress(text) {
    var bytes = new TextEncoder().encode(text);
    if (bytes.length === 0) return '';
    var dict = new Map(), next = 256, emitted = 0;
    var out = [], acc = 0, bits = 0;
    function emit(code) {
      var width = bitLength(Math.min(255 + emitted, 65535));
      emitted++;
      acc = (acc << width) | code;
      bits += width;
      while (bits >= 6) {
        bits -= 6;
        out.push(ALPHABET[(acc >> bits) & 63]);
      }
      acc &= (1 << bits) - 1;
    }
    var w = bytes[0];
    for (var i = 1; i < bytes.length; i++) {
      var key = w * 256 + bytes[i];
      var known = dict.get(key);
      if (known !== undefined) {
        w = known;
        continue;
      }
      emit(w);
      if (next < 65536) dict.set(key, next++);
      w = bytes[i];
    }
    emit(w);
    if (bits > 0) out.push(ALPHABET[(acc << (6 - bits)) & 63]);
    return out.join('');
  }
  // The text, or null for anything compress did not make.
  function expand(packed) {
    var dict = [];
    for (var b = 0; b < 256; b++) dict.push([b]);
    var out = [], acc = 0, bits = 0, read = 0, prev = null;
    for (var i = 0; i < packed.length; i++) {
      var six = ALPHABET.indexOf(packed[i]);
      if (six < 0) return null;
      acc = (acc << 6) | six;
      bits += 6;
      var width = bitLength(Math.min(255 + read, 65535));
      if (bits < width) continue;
      bits -= width;
      var code = (acc >> bits) & ((1 << width) - 1);
      acc &= (1 << bits) - 1;
      read++;
      var entry;
      if (code < dict.length) entry = dict[code];
      else if (prev !== null && code === dict.length) entry = prev.concat(prev[0]);
      else return null;
      if (prev !== null && dict.length < 65536) dict.push(prev.concat(entry[0]));
      for (var j = 0; j < entry.length; j++) out.push(entry[j]);
      prev = entry;
    }
    try {
      return new TextDecoder('utf-8', { fatal: true }).decode(new Uint8Array(out));
    } catch (err) {
      return null;
    }
  }
  function digest(text) {
    var bytes = new TextEncoder().encode(text), h = 0x811c9dc5;
    for (var i = 0; i < bytes.length; i++) h = Math.imul(h ^ bytes[i], 0x01000193) >>> 0;
    return pad(h.toString(16), 8);
  }
  // The journal's records (one a line, "BODY *CHECK", the check the low 32 bits of the
  // body's 64-bit FNV-1a in hexadecimal) carry checks that no compression shrinks: they
  // are left out and made again when the journal is read back, as nothing can tear a
  // record inside the suspend data, which has a digest of its own. When even so a whole
  // run does not fit, the screens' checks of the typed lines (" #" and 16 digits, which
  // the journal may do without) are left out too.
  function recordCheck(body) {
    var bytes = new TextEncoder().encode(body), h = 0x84222325;
    for (var i = 0; i < bytes.length; i++) h = Math.imul(h ^ bytes[i], 0x1b3) >>> 0;
    return pad(h.toString(16), 8);
  }
  // The bodies of the records, or null for a text that is not whole records.
  function bodies(text) {
    if (!text.endsWith('\n')) return null;
    var lines = text.slice(0, -1).split('\n');
    for (var i = 0; i < lines.length; i++) {
      var m = /^(.*) \*([0-9a-f]{8})$/.exec(lines[i]);
      if (!m || recordCheck(m[1]) !== m[2]) return null;
      lines[i] = m[1];
    }
    return lines;
  }
  function sealed(lines) {
    return lines.map(function (body) { return body + ' *' + recordCheck(body) + '\n'; }).join('');
  }
  // q4jN:KEY:DIGEST:DATA|FOUND, the key and the digest of DATA's text so that another
  // store's or a damaged text is never taken for the journal; N is 1 for the text as it
  // was, 2 for the bodies of its records; FOUND the ids of the errors the run has told
  // the platform, in order, between commas.
  function pack(key, text, limit, found) {
    var lines = bodies(text);
    var tail = '|' + (found || []).join(',');
    var form = function (kind, t) {
      return 'q4j' + kind + ':' + key + ':' + digest(t) + ':' + compress(t) + tail;
    };
    if (lines === null) return form(1, text);
    var packed = form(2, lines.join('\n'));
    if (packed.length <= limit) return packed;
    var thin = lines.map(function (body) { return /^L /.test(body) ? body.replace(/ #[0-9a-f]{16}$/, '') : body; });
    return form(2, thin.join('\n'));
  }
  // A journal's records without the screens' checks, to tell whether one journal goes
  // on from another.
  function plain(text) {
    var lines = bodies(text);
    return lines === null ? text : lines.map(function (body) {
      return body.replace(/^(L .*) #[0-9a-f]{16}$/, '$1') + '\n';
    }).join('');
  }
  // The journal and the errors told, or null.
  function unpackAll(key, stored) {
    var m = /^q4j([12]):([^:]*):([0-9a-f]{8}):([A-Za-z0-9_-]*)\|([!-~]*)$/.exec(stored || '');
    if (!m || m[2] !== key) return null;
    var text = expand(m[4]);
    if (text === null || digest(text) !== m[3]) return null;
    return { text: m[1] === '1' ? text : sealed(text.split('\n')), found: m[5] ? m[5].split(',') : [] };
  }
  function unpack(key, stored) {
    var all = unpackAll(key, stored);
    return all ? all.text : null;
  }

  var suspended = '';  // the suspend data as the platform holds it (or will at the commit)
  // The errors told since the journal began, and those told in an earlier session that a
  // resumed run replays and that are not told again (in order; replayed[skipped] next).
  var found = [], replayed = [], skipped = 0;
  var journalKey = null, journalText = null;
  var learnerId = '';
  function browserKey(key) { return 'q4-course-' + key + '-' + learnerId; }
  function browserLoad(key) {
    try { return localStorage.getItem(browserKey(key)); } catch (err) { return null; }
  }
  function browserSave(key, text) {
    try { localStorage.setItem(browserKey(key), text); return true; } catch (err) { return false; }
  }
  function browserFound(key) {
    try {
      var list = localStorage.getItem(browserKey(key) + '-found');
      return list ? list.split(',') : [];
    } catch (err) {
      return [];
    }
  }
  // The journal now due, with the errors told, into the suspend data where it fits and
  // into this browser's storage. Whether either took it.
  function keep() {
    var here = browserSave(journalKey, journalText);
    try { localStorage.setItem(browserKey(journalKey) + '-found', found.join(',')); } catch (err) { /* kept without */ }
    var packed = pack(journalKey, journalText, v.limit, found);
    var fits = packed.length <= v.limit;
    if (fits) {
      suspended = packed;
      put('cmi.suspend_data', packed);
      soon();
    }
    if (tooLong !== !fits) {
      tooLong = !fits;
      told();
    }
    return here || fits;
  }
  // Whether an error found now is one an earlier session told already: a resumed run
  // replays its journal, and finds its errors again in the same order.
  function toldBefore(id) {
    if (skipped < replayed.length && replayed[skipped] === id) {
      skipped++;
      return true;
    }
    skipped = replayed.length;
    return false;
  }
  // A journal set aside (the student chose a new run) is kept in this browser only: the
  // suspend data holds the one journal a next session goes on with.
  function asideKey(key) { return /\.prev$/.test(key); }
  var store = {
    // The platform's journal, or this browser's copy where it holds the same records and
    // perhaps more (the course's last commit did not reach the platform, or it kept the
    // records without the screens' checks), or where the platform holds none.
    load: function (key) {
      if (asideKey(key)) return browserLoad(key);
      var all = unpackAll(key, suspended);
      var course = all ? all.text : null;
      var here = browserLoad(key);
      var text = course, earlier = all ? all.found : [];
      if (here !== null && (course === null || here.startsWith(course) ||
                            plain(here).startsWith(plain(course)))) {
        text = here;
        var mine = browserFound(key);
        if (mine.length >= earlier.length) earlier = mine;
      }
      if (text !== null) {
        journalKey = key;
        journalText = text;
        found = earlier.slice();
        replayed = earlier.slice();
        skipped = 0;
      }
      return text;
    },
    save: function (key, text) {
      if (asideKey(key)) return browserSave(key, text);
      // A journal that does not go on from the one before is a new run's.
      if (journalKey !== key || journalText === null || !text.startsWith(journalText)) {
        found = [];
        replayed = [];
        skipped = 0;
      }
      journalKey = key;
      journalText = text;
      return keep();
    },
    remove: function (key) {
      try {
        localStorage.removeItem(browserKey(key));
        localStorage.removeItem(browserKey(key) + '-found');
      } catch (err) { /* none kept */ }
      if (unpack(key, suspended) !== null) {
        suspended = '';
        put('cmi.suspend_data', '');
        soon();
      }
      if (journalKey === key) {
        journalText = null;
        found = [];
        replayed = [];
      }
      if (tooLong) {
        tooLong = false;
        told();
      }
    },
  };

  // ---- Start: the first run-time found that opens a session --------------------------
  function attach() {
    for (var i = 0; i < order.length && !api; i++) {
      var candidate = find(order[i].object);
      if (candidate && typeof candidate[order[i].init] === 'function') {
        api = candidate;
        v = order[i];
      }
    }
    if (!api) return;
    var r = call(v.init, ['']);
    if (!r.ok) {
      tell('Курс не открыл сеанс (ошибка ' + r.code + '): результат этой проверки в курс не ' +
           'попадёт, протокол можно сохранить на этой странице.');
      api = null;
      return;
    }
    attached = true;
    started = Date.now();
    if (v === V12) {
      learnerId = get('cmi.core.student_id');
      studentName = get('cmi.core.student_name');
      suspended = get('cmi.suspend_data');
      var status = get('cmi.core.lesson_status');
      if (status !== 'passed' && status !== 'completed') put('cmi.core.lesson_status', 'incomplete');
      interactionBase = parseInt(get('cmi.interactions._count'), 10) || 0;
    } else {
      learnerId = get('cmi.learner_id');
      studentName = get('cmi.learner_name');
      // Unset, the suspend data cannot be read (an error of its own): only a resumed
      // attempt has any.
      if (get('cmi.entry') === 'resume') suspended = get('cmi.suspend_data');
      if (get('cmi.completion_status') !== 'completed') put('cmi.completion_status', 'incomplete');
      interactionBase = parseInt(get('cmi.interactions._count'), 10) || 0;
    }
    now();
    window.q4JournalStore = store;
    window.addEventListener('pagehide', leave);
  }
  var studentName = '';

  // The student leaves the page (closed, reloaded, another page of the course): the run
  // can go on later, so the attempt is suspended rather than ended.
  function leave() {
    if (!attached || terminated) return;
    put(v === V12 ? 'cmi.core.exit' : 'cmi.exit', finished ? (v === V12 ? '' : 'normal') : 'suspend');
    put(v === V12 ? 'cmi.core.session_time' : 'cmi.session_time', sessionTime());
    now();
    var r = call(v.finish, ['']);
    // The end of a session stores everything given in it, whatever the commits said.
    if (r.ok && lost) {
      lost = false;
      told();
    }
    if (!r.ok) failure('завершение сеанса', r);
    terminated = true;
  }

  var OUTCOME_LEFT = 1, OUTCOME_CONCLUDED = 2, OUTCOME_FAILED = 3;

  var self = {
    attached: function () { return attached; },
    student: function () {
      if (!attached || !studentName) return '';
      return learnerId ? studentName + ' (' + learnerId + ')' : studentName;
    },
    numbers: function (r, c) {
      right = r;
      checked = c;
    },
    error: function (f) {
      if (!attached || toldBefore(f.id)) return;
      var n = interactionBase + interactions;
      interactions++;
      var pre = 'cmi.interactions.' + n + '.';
      put(pre + 'id', 'q4-' + (n + 1) + '-' + f.id);
      var number = f.what === 'number' ? decimal(f.number) : null;
      var type = number !== null ? 'numeric' : f.what === 'number' ? 'fill-in'
          : v === V12 ? 'performance' : 'other';
      put(pre + 'type', type);
      if (v === V12) {
        var answer = number !== null ? number : f.what === 'number' ? String(f.number)
            : (f.place + (f.response ? ': ' + f.response : '')).slice(0, 255);
        put(pre + 'student_response', answer);
        put(pre + 'result', 'wrong');
        put(pre + 'time', clock());
      } else {
        var response = number !== null ? number : f.what === 'number' ? String(f.number)
            : f.response || f.kind;
        put(pre + 'learner_response', response);
        put(pre + 'result', 'incorrect');
        put(pre + 'timestamp', clock());
        put(pre + 'description', (f.kind + ': ' + f.place).slice(0, 250));
      }
      if (journalText !== null) {
        found.push(f.id);
        keep();
      }
      soon();
    },
    end: function (outcome) {
      if (!attached || terminated) return;
      // An unfinished run sets no score: a grade only for a run that the checks judged.
      if (outcome === OUTCOME_CONCLUDED || outcome === OUTCOME_FAILED) putScore();
      if (outcome === OUTCOME_CONCLUDED) {
        finished = true;
        if (v === V12) {
          put('cmi.core.lesson_status', 'passed');
        } else {
          put('cmi.completion_status', 'completed');
          put('cmi.success_status', 'passed');
        }
      } else if (outcome === OUTCOME_FAILED) {
        finished = true;  // the exam starts afresh: nothing to resume
      }
      leave();
      if (outcome === OUTCOME_CONCLUDED || outcome === OUTCOME_FAILED || outcome === OUTCOME_LEFT) {
        var text = outcome === OUTCOME_CONCLUDED ? 'Результат передан в курс.'
            : outcome === OUTCOME_FAILED ? 'Результат передан в курс: проверка нашла ошибки.'
            : 'Проверку можно продолжить, открыв задание в курсе снова.';
        if (!lost && !refused) tell(text + (outcome === OUTCOME_LEFT ? ''
            : ' Чтобы начать заново, откройте задание в курсе снова.'));
      }
    },
    // For the tests: the packing of the journal.
    pack: pack,
    unpack: unpack,
  };
  attach();
  return self;
})();
