// A small driver of headless Chromium for the web page's tests, over the DevTools
// protocol on a pipe (no packages needed). Steps are given on the command line and run
// in order:
//   open URL            load the page (a new run: a journal the page kept is forgotten)
//   reload URL          load the page again as the student does, its journal kept; a
//                       question before the page is left is answered "leave" and
//                       written to standard error as "dialog TYPE"
//   size W H            the page's viewport in CSS pixels (device pixel ratio 1)
//   phone W H           a phone's viewport: touch, no mouse, device pixel ratio 2
//   zoom W H F          a W x H window zoomed to F (4 for 400 %): a viewport of W/F x H/F
//                       CSS pixels at device pixel ratio F, as the browser's zoom makes it
//   no-script           the pages opened next run no JavaScript of their own
//   reduced-motion      the browser asks for reduced motion
//   network MS KBPS     every request answered after MS ms, at KBPS kbit/s each way
//   wait-ended [S]      until the run has ended (at most S seconds, 60 by default)
//   wait-prompt TEXT    until the text mirror holds TEXT (at most 20 s)
//   wait-true JS        until JS evaluates to true in the page (at most 20 s)
//   type TEXT           text as the browser delivers it from a keyboard or an input method
//   key NAME            Enter, Backspace or Tab
//   press C             the key of the character C pressed, wherever the focus is
//   ctrl C              C pressed with Ctrl
//   lines FILE          types each line of FILE followed by Enter, as a student would
//   click               a click on the middle of the screen
//   blur                takes the focus away from the page's input
//   shot FILE           the canvas as a PNG (its CSS box, one device pixel a pixel)
//   pageshot FILE       the whole viewport as a PNG
//   pdf FILE            the page printed to PDF (A4)
//   wait JS             until JS is true in the page (at most 20 s)
//   dump FILE           the page's state as JSON: state, status, message, mirror rows and
//                       their attributes, events, last frame, protocol, focus, canvas size
//   eval JS             evaluates JS in the page and prints the result
// Environment: CHROMIUM (the browser), Q4_PROFILE (a fresh profile folder).
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');

const browser = process.env.CHROMIUM || 'chromium';
const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--remote-debugging-pipe',
  '--user-data-dir=' + (process.env.Q4_PROFILE || fs.mkdtempSync('/tmp/q4-chromium-')),
  '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
if (process.env.Q4_CHROMIUM_FLAGS) flags.push(...process.env.Q4_CHROMIUM_FLAGS.split(' '));
flags.push('about:blank');

const child = spawn(browser, flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
let stderr = '';
child.stderr.on('data', (d) => { stderr += d; });
const toBrowser = child.stdio[3];
const fromBrowser = child.stdio[4];

let nextId = 1;
const waiting = new Map();
let buffered = Buffer.alloc(0);
fromBrowser.on('data', (chunk) => {
  buffered = Buffer.concat([buffered, chunk]);
  let end;
  while ((end = buffered.indexOf(0)) >= 0) {
    const msg = JSON.parse(buffered.subarray(0, end).toString('utf8'));
    buffered = buffered.subarray(end + 1);
    if (msg.method === 'Page.javascriptDialogOpening') {
      console.error('dialog ' + msg.params.type);
      send('Page.handleJavaScriptDialog', { accept: true }, msg.sessionId);
    }
    if (msg.id && waiting.has(msg.id)) {
      const { resolve, reject } = waiting.get(msg.id);
      waiting.delete(msg.id);
      if (msg.error) reject(new Error(JSON.stringify(msg.error)));
      else resolve(msg.result);
    }
  }
});

let session;
function send(method, params = {}, sessionId = session) {
  const id = nextId++;
  const msg = { id, method, params };
  if (sessionId) msg.sessionId = sessionId;
  toBrowser.write(JSON.stringify(msg) + '\0');
  return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function evaluate(expression) {
  const r = await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
  if (r.exceptionDetails) throw new Error('in the page: ' + JSON.stringify(r.exceptionDetails));
  return r.result.value;
}

async function pressKey(name) {
  const code = { Enter: 13, Backspace: 8, Tab: 9 }[name];
  const base = { key: name, code: name, windowsVirtualKeyCode: code, nativeVirtualKeyCode: code };
  await send('Input.dispatchKeyEvent', Object.assign({ type: 'rawKeyDown' }, base));
  await send('Input.dispatchKeyEvent', Object.assign({ type: 'keyUp' }, base));
}

// A character's key as a keyboard sends it: its keydown carries the text.
async function pressChar(ch, modifiers = 0) {
  const upper = ch.toUpperCase();
  const code = /^[A-Z0-9]$/.test(upper) ? upper.charCodeAt(0) : 0;
  const base = { key: ch, windowsVirtualKeyCode: code, nativeVirtualKeyCode: code, modifiers };
  await send('Input.dispatchKeyEvent', Object.assign({ type: modifiers ? 'rawKeyDown' : 'keyDown',
    text: modifiers ? undefined : ch }, base));
  await send('Input.dispatchKeyEvent', Object.assign({ type: 'keyUp' }, base));
}

async function until(what, seconds, test) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await evaluate(test)) return;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(50);
  }
}

const STATE = `(() => {
  const b = document.body, $ = (id) => document.getElementById(id);
  const rows = Array.from(document.querySelectorAll('#q4-mirror .q4-row'));
  const c = $('q4-canvas');
  // A row as the screen shows it, without the words added for readers.
  const screenText = (r) => { const x = r.cloneNode(true); x.querySelectorAll('.q4-say').forEach((s) => s.remove()); return x.textContent; };
  // What a reader says: the text of the elements not hidden from it, row by row.
  const spoken = (box) => Array.from(box.children).filter((n) => n.getAttribute('aria-hidden') !== 'true').map((n) => {
    const x = n.cloneNode(true); x.querySelectorAll('[aria-hidden=true]').forEach((s) => s.remove());
    return x.textContent.replace(/\\s+/g, ' ').trim(); }).filter((t) => t);
  return {
    state: b.dataset.q4State || '', status: b.dataset.q4Status || '',
    message: b.dataset.q4Message || '', note: $('q4-message').textContent,
    mirror: rows.map(screenText), mirrorAttrs: rows.map((r) => r.dataset.attrs || ''),
    spoken: spoken($('q4-mirror')), typed: $('q4-typed').textContent, alert: $('q4-alert').textContent,
    marked: Array.from(document.querySelectorAll('#q4-mirror mark')).map((m) => m.textContent),
    live: $('q4-mirror').getAttribute('aria-live'),
    events: $('q4-events').textContent,
    lastFrame: { name: $('q4-last-frame').dataset.name || '', text: $('q4-last-frame').textContent,
                 attrs: $('q4-last-frame').dataset.attrs || '' },
    protocol: typeof Q4Page === 'object' ? Q4Page.protocolText() : '',
    saveEnabled: !$('q4-save').disabled, saveLabel: $('q4-save').textContent,
    focus: document.activeElement ? document.activeElement.id : '',
    canvas: { width: c.width, height: c.height },
    noWasm: !$('q4-no-wasm').hidden, noWasmText: $('q4-no-wasm').innerText,
    visible: b.innerText.trim(), groupFault: b.dataset.q4GroupFault || '',
    printBlocks: Array.from(document.querySelectorAll('#q4-print-blocks pre')).map((p) => p.textContent),
  };
})()`;

async function main(steps) {
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' }, null);
  ({ sessionId: session } = await send('Target.attachToTarget', { targetId, flatten: true }, null));
  await send('Page.enable');
  await send('Runtime.enable');
  for (let i = 0; i < steps.length; i++) {
    const step = steps[i];
    const arg = () => {
      if (++i >= steps.length) throw new Error(step + ' needs an argument');
      return steps[i];
    };
    switch (step) {
      case 'size': {
        const width = Number(arg()), height = Number(arg());
        await send('Emulation.setDeviceMetricsOverride',
          { width, height, deviceScaleFactor: 1, mobile: false });
        break;
      }
      case 'phone': {
        const width = Number(arg()), height = Number(arg());
        await send('Emulation.setDeviceMetricsOverride',
          { width, height, deviceScaleFactor: 2, mobile: true });
        await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
        await send('Emulation.setEmitTouchEventsForMouse', { enabled: true, configuration: 'mobile' });
        break;
      }
      case 'zoom': {
        const width = Number(arg()), height = Number(arg()), f = Number(arg());
        await send('Emulation.setDeviceMetricsOverride',
          { width: Math.round(width / f), height: Math.round(height / f), deviceScaleFactor: f, mobile: false });
        break;
      }
      case 'reduced-motion':
        await send('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-reduced-motion', value: 'reduce' }] });
        break;
      case 'network': {
        const latency = Number(arg()), rate = Number(arg()) * 1000 / 8;
        await send('Network.enable');
        await send('Network.setCacheDisabled', { cacheDisabled: true });
        await send('Network.emulateNetworkConditions',
          { offline: false, latency, downloadThroughput: rate, uploadThroughput: rate });
        break;
      }
      case 'no-script':
        await send('Emulation.setScriptExecutionDisabled', { value: true });
        break;
      case 'press':
        await pressChar(arg());
        break;
      case 'ctrl':
        await pressChar(arg(), 2);
        break;
      case 'pdf': {
        const file = arg();
        const pdf = await send('Page.printToPDF', { paperWidth: 8.27, paperHeight: 11.69, preferCSSPageSize: true });
        fs.writeFileSync(file, Buffer.from(pdf.data, 'base64'));
        break;
      }
      case 'wait': {
        const test = arg();
        await until(test, 20, test);
        break;
      }
      case 'pageshot': {
        const file = arg();
        await sleep(100);
        const shot = await send('Page.captureScreenshot', { format: 'png' });
        fs.writeFileSync(file, Buffer.from(shot.data, 'base64'));
        break;
      }
      case 'open': {
        const { identifier } = await send('Page.addScriptToEvaluateOnNewDocument', { source:
          "try { for (const k of ['q4-journal', 'q4-practice-journal']) localStorage.removeItem(k); } catch (e) {}" });
        await send('Page.navigate', { url: arg() });
        await until('the page', 20, "document.readyState === 'complete' && !!document.body.dataset.q4State");
        await send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
        break;
      }
      case 'reload':
        await send('Page.navigate', { url: arg() });
        await until('the page', 20, "document.readyState === 'complete' && !!document.body.dataset.q4State");
        break;
      case 'wait-ended':
        await until('the end of the run', Number(steps[i + 1]) > 0 ? Number(arg()) : 60,
          "['ended', 'failed', 'no-wasm'].includes(document.body.dataset.q4State)");
        break;
      case 'wait-prompt': {
        const text = JSON.stringify(arg());
        await until('the text ' + text, 20,
          `document.getElementById('q4-mirror').textContent.includes(${text})`);
        break;
      }
      case 'wait-true': {
        const test = arg();
        await until(test, 20, test);
        break;
      }
      case 'type':
        await send('Input.insertText', { text: arg() });
        break;
      case 'lines': {
        const lines = fs.readFileSync(arg(), 'utf8').split('\n');
        if (lines[lines.length - 1] === '') lines.pop();
        for (const line of lines) {
          if (line) await send('Input.insertText', { text: line });
          await pressKey('Enter');
        }
        break;
      }
      case 'key': {
        const name = arg();
        await pressKey(name);
        break;
      }
      case 'click': {
        const p = await evaluate(`(() => { const r = document.getElementById('q4-canvas').getBoundingClientRect();
          return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
        for (const type of ['mousePressed', 'mouseReleased'])
          await send('Input.dispatchMouseEvent', { type, x: p.x, y: p.y, button: 'left', clickCount: 1 });
        break;
      }
      case 'blur':
        await evaluate('document.activeElement && document.activeElement.blur()');
        break;
      case 'shot': {
        const file = arg();
        const r = await evaluate(`(() => { const r = document.getElementById('q4-canvas').getBoundingClientRect();
          return { x: r.left, y: r.top, width: r.width, height: r.height }; })()`);
        await sleep(100);  // the last paint reaches the screen
        const shot = await send('Page.captureScreenshot', { format: 'png', clip: Object.assign({ scale: 1 }, r) });
        fs.writeFileSync(file, Buffer.from(shot.data, 'base64'));
        break;
      }
      case 'dump':
        fs.writeFileSync(arg(), JSON.stringify(await evaluate(STATE), null, 1));
        break;
      case 'eval':
        console.log(JSON.stringify(await evaluate(arg())));
        break;
      default:
        throw new Error('unknown step ' + step);
    }
  }
}

const timer = setTimeout(() => { console.error('web_driver: gave up after 240 s'); child.kill('SIGKILL'); process.exit(2); }, 240000);
main(process.argv.slice(2)).then(
  () => { clearTimeout(timer); child.kill(); process.exit(0); },
  (e) => {
    clearTimeout(timer);
    console.error('web_driver: ' + e.message);
    if (process.env.Q4_DRIVER_DEBUG) console.error(stderr);
    child.kill();
    process.exit(1);
  });
