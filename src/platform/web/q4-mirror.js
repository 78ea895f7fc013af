// The screen's text for screen readers and the reading view: one element per row of the
// screen (only rows that changed are replaced, so that a reader announces what is new),
// with the meaning the program gives its colours said in words. The colours are the
// dialogue's own named attributes:
//   white on red (4F)    the choice singled out now: "выделено"
//   white on magenta (5F) above the key bars: a choice already made: "отмечено"
//   yellow on red (4E)   an error panel: its text is also said at once (assertively)
//   any red ground       marked (<mark>), as the pictures' marked texts are
// The key bars (rows 23..25 of a text screen) are said field by field, each label with
// its keys; the blocks and lines of character drawings are hidden from readers.
// On a graphics page the program's own words for it come first. Words added for readers
// are in elements of class q4-say; the rows' own text is exactly the screen's.
'use strict';

var Q4Mirror = function (box, alertBox, typedBox) {
  var ROWS = 25, BAR_FIRST = 22;  // 0-based row of the key bars' first row
  var rows = [];                  // { key, node } per shown row
  var keysNode = null, wordsNode = null, lastAlert = '';

  function attrAt(attrs, i) {
    return attrs.length >= 2 * i + 2 ? parseInt(attrs.substr(2 * i, 2), 16) : 0x07;
  }
  function art(ch) {
    var c = ch.codePointAt(0);
    return (c >= 0x2500 && c <= 0x259f) || (c >= 0x2800 && c <= 0x28ff) ||
           (c >= 0x1fb00 && c <= 0x1fbff);
  }
  // What a cell is: 'art', 'chosen', 'highlight', 'error', 'red' or ''.
  function kind(ch, a, row, graphics) {
    if (art(ch)) return 'art';
    var ground = (a >> 4) & 0x07, letters = a & 0x0f;
    if (ground === 4 && letters === 0x0f) return 'highlight';
    if (ground === 4 && letters === 0x0e) return 'error';
    if (ground === 4) return 'red';
    if (!graphics && row < BAR_FIRST && (a & 0x7f) === 0x5f) return 'chosen';
    return '';
  }
  function say(text) {
    var s = document.createElement('span');
    s.className = 'q4-say';
    s.textContent = text;
    return s;
  }
  function rowNode(text, attrs, row, graphics) {
    var div = document.createElement('div');
    div.className = 'q4-row';
    div.dataset.attrs = attrs;
    var cells = Array.from(text.replace(/\s+$/, ''));
    var kinds = cells.map(function (ch, i) { return kind(ch, attrAt(attrs, i), row, graphics); });
    var i = 0;
    while (i < cells.length) {
      var j = i;
      while (j < cells.length && kinds[j] === kinds[i]) j++;
      var part = cells.slice(i, j).join('');
      var k = kinds[i], blank = part.trim() === '';
      if (k === 'art') {
        var hidden = document.createElement('span');
        hidden.setAttribute('aria-hidden', 'true');
        hidden.textContent = part;
        div.appendChild(hidden);
      } else if (!blank && (k === 'highlight' || k === 'error' || k === 'red')) {
        if (k === 'highlight') div.appendChild(say('выделено: '));
        var mark = document.createElement('mark');
        mark.textContent = part;
        div.appendChild(mark);
      } else if (!blank && k === 'chosen') {
        div.appendChild(say('отмечено: '));
        var chosen = document.createElement('span');
        chosen.className = 'q4-chosen';
        chosen.textContent = part;
        div.appendChild(chosen);
      } else {
        div.appendChild(document.createTextNode(part));
      }
      i = j;
    }
    return div;
  }
  // The fields of the key bars: columns of one ground on the bars' middle row, each said
  // as its rows' texts in turn ("Помощь: s ENTER").
  function keyBars(texts, attrRows) {
    var middle = attrRows[BAR_FIRST + 1] || '';
    var fields = [], start = 0;
    for (var col = 1; col <= 80; col++) {
      if (col === 80 || (attrAt(middle, col) >> 4) !== (attrAt(middle, start) >> 4)) {
        fields.push([start, col]);
        start = col;
      }
    }
    if (fields.length === 1 && (attrAt(middle, 0) >> 4) === 1) return [];  // no bars here
    var said = [];
    fields.forEach(function (f) {
      var words = [];
      for (var r = BAR_FIRST; r < ROWS; r++)
        words.push(Array.from(texts[r] || '').slice(f[0], f[1]).join('').trim());
      var text = words.filter(function (w) { return w; }).join(' ');
      if (text) said.push(text);
    });
    return said;
  }
  function errorText(texts, attrRows) {
    var parts = [];
    for (var r = 0; r < texts.length; r++) {
      var cells = Array.from(texts[r]), line = '';
      for (var c = 0; c < cells.length; c++)
        line += (attrAt(attrRows[r] || '', c) & 0x7f) === 0x4e ? cells[c] : ' ';
      line = line.replace(/\s+/g, ' ').trim();
      if (line) parts.push(line);
    }
    return parts.join(' ');
  }

  // The program's own words for the picture shown, read first.
  function showWords(words) {
    if (wordsNode && wordsNode.textContent === words) return;
    var fresh = document.createElement('div');
    fresh.className = 'q4-picture q4-say';
    fresh.textContent = words;
    if (wordsNode) box.replaceChild(fresh, wordsNode);
    else box.insertBefore(fresh, box.firstChild);
    wordsNode = fresh;
  }
  function show(screenRows, screenAttrs, graphics, words) {
    showWords(graphics && words ? words : '');
    var texts = screenRows.split('\n').slice(0, ROWS);
    var attrRows = screenAttrs.split('\n').slice(0, ROWS);
    var bars = graphics ? [] : keyBars(texts, attrRows);
    var error = errorText(texts, attrRows);
    if (graphics) {
      // The pictures themselves cannot be read: their texts follow.
      texts.unshift('Графический экран, надписи на рисунках:');
      attrRows.unshift('');
    }
    var first = graphics ? 1 : 0;
    for (var r = 0; r < Math.max(texts.length, rows.length); r++) {
      var key = r < texts.length ? texts[r] + '|' + (attrRows[r] || '') + '|' + graphics : null;
      if (rows[r] && rows[r].key === key) continue;
      if (key === null) {
        box.removeChild(rows[r].node);
        rows[r] = null;
        continue;
      }
      var node = rowNode(texts[r], attrRows[r] || '', r - first, graphics);
      if (graphics && r === 0) node.classList.add('q4-graphics');
      // The bars are said once, paired, below the rows.
      if (bars.length && r - first >= BAR_FIRST) node.setAttribute('aria-hidden', 'true');
      if (rows[r]) box.replaceChild(node, rows[r].node);
      else box.insertBefore(node, keysNode);  // null: at the end
      rows[r] = { key: key, node: node };
    }
    rows = rows.filter(function (x) { return x; });
    var keysText = bars.length ? 'Клавиши: ' + bars.join('; ') + '.' : '';
    if (!keysNode || keysNode.textContent !== keysText) {
      var fresh = document.createElement('div');
      fresh.className = 'q4-keys q4-say';
      fresh.textContent = keysText;
      if (keysNode) box.replaceChild(fresh, keysNode);
      else box.appendChild(fresh);
      keysNode = fresh;
    }
    // An error is said at once, interrupting whatever a reader is saying.
    if (error !== lastAlert) {
      lastAlert = error;
      alertBox.textContent = error ? 'Ошибка: ' + error : '';
    }
  }
  function typed(text) {
    typedBox.textContent = text ? 'Набрано: ' + text : '';
  }
  return { show: show, typed: typed };
};
