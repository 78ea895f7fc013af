// The functions the program calls in the page (declared in web_bridge.hpp). They hand
// everything on to the page's own script, q4-page.js, loaded before the program.
mergeInto(LibraryManager.library, {
  q4w_wait: function (timeoutMs) {
    return Asyncify.handleSleep(function (wakeUp) {
      Q4Page.wait(timeoutMs, wakeUp);
    });
  },
  q4w_take_key: function () { return Q4Page.takeKey(); },
  q4w_keys_waiting: function () { return Q4Page.keysWaiting(); },
  q4w_view_width: function () { return Q4Page.viewWidth(); },
  q4w_view_height: function () { return Q4Page.viewHeight(); },
  q4w_view_generation: function () { return Q4Page.viewGeneration(); },
  q4w_high_contrast: function () { return Q4Page.highContrast() ? 1 : 0; },
  q4w_paint: function (ptr, width, height, x, y, w, h) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, ptr, width * height * 4);
    Q4Page.paint(new ImageData(pixels, width, height), x, y, w, h);
  },
  q4w_mirror: function (rows, attrs, graphics, words) {
    Q4Page.mirror(UTF8ToString(rows), UTF8ToString(attrs), graphics !== 0, UTF8ToString(words));
  },
  q4w_reduced_motion: function () { return Q4Page.reducedMotion() ? 1 : 0; },
  q4w_typed: function (text) { Q4Page.typed(UTF8ToString(text)); },
  q4w_group_fault: function (text) { Q4Page.groupFault(UTF8ToString(text)); },
  q4w_tone_on: function (hz) { Q4Page.toneOn(hz); },
  q4w_tone_off: function () { Q4Page.toneOff(); },
  q4w_protocol: function (ptr, length) {
    Q4Page.protocol(UTF8ArrayToString(HEAPU8, ptr, length));
  },
  // A page's text for the program: a copy allocated with malloc, or 0 for none (null).
  $q4w_copy: function (text) {
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },
  $q4w_copy__deps: ['malloc'],
  q4w_script: function () { return q4w_copy(Q4Page.script()); },
  q4w_script__deps: ['$q4w_copy'],
  q4w_address_value: function (name) {
    return q4w_copy(Q4Page.addressValue(UTF8ToString(name)));
  },
  q4w_address_value__deps: ['$q4w_copy'],
  q4w_book: function () { return q4w_copy(Q4Page.book()); },
  q4w_book__deps: ['$q4w_copy'],
  q4w_practice: function () { return Q4Page.practice() ? 1 : 0; },
  q4w_title: function (text) { Q4Page.title(UTF8ToString(text)); },
  q4w_ended: function (status, message) {
    Q4Page.ended(status, UTF8ToString(message), FS);
  },
});
