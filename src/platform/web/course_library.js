// The functions of course_bridge.hpp: they hand the program's results to the page's
// learning-platform part, scorm.js, loaded before the program.
mergeInto(LibraryManager.library, {
  q4w_course_student: function () {
    var name = Q4Scorm.student();
    if (!name) return 0;
    var size = lengthBytesUTF8(name) + 1;
    var ptr = _malloc(size);
    stringToUTF8(name, ptr, size);
    return ptr;
  },
  q4w_course_student__deps: ['malloc'],
  q4w_course_numbers: function (right, checked) { Q4Scorm.numbers(right, checked); },
  q4w_course_error: function (what, id, kind, place, response, number) {
    Q4Scorm.error({
      what: ['number', 'diagram', 'step'][what] || 'step',
      id: UTF8ToString(id), kind: UTF8ToString(kind), place: UTF8ToString(place),
      response: UTF8ToString(response), number: number,
    });
  },
  q4w_course_end: function (outcome, step) { Q4Scorm.end(outcome, step); },
});
