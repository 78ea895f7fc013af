// Where the page keeps the journal of the run going on (one per mode), so that a reload,
// a closed tab or a pull-to-refresh loses nothing: the program, through Q4Journal below,
// saves the whole journal after every answer and removes it at the run's verdict.
//
// window.q4JournalStore is the storage itself:
//   load(key)       -> the text saved under key, or null
//   save(key, text) -> true once the text is kept (false: it could not be)
//   remove(key)
// It is the page's localStorage here. A page that lives in a learning platform replaces
// the object before q4.js is loaded (for example with one backed by the platform's
// suspend data); the keys are "q4-journal" and "q4-practice-journal", with ".prev" added
// for a journal set aside.
'use strict';

if (!window.q4JournalStore) {
  window.q4JournalStore = {
    load: function (key) {
      try { return window.localStorage.getItem(key); } catch (e) { return null; }
    },
    save: function (key, text) {
      try { window.localStorage.setItem(key, text); return true; } catch (e) { return false; }
    },
    remove: function (key) {
      try { window.localStorage.removeItem(key); } catch (e) { /* nothing kept */ }
    },
  };
}

// What the program calls, and the question before the tab is closed while a run it
// could not finish would be cut off.
var Q4Journal = (function () {
  var underWay = false;
  window.addEventListener('beforeunload', function (e) {
    if (!underWay) return;
    e.preventDefault();
    e.returnValue = '';
  });
  return {
    load: function (key) { return window.q4JournalStore.load(key); },
    save: function (key, text) {
      if (!/\.prev$/.test(key)) underWay = true;
      return window.q4JournalStore.save(key, text);
    },
    remove: function (key) {
      if (!/\.prev$/.test(key)) underWay = false;
      window.q4JournalStore.remove(key);
    },
    // The run has ended (its journal, if any, stays for the next visit).
    ended: function () { underWay = false; },
  };
})();
