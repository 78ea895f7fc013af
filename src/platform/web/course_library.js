// The functions of course_bridge.hpp: they hand the program's results to the page's
// learning-platform part, q4-course.js, loaded before the program. A page served
// without it is a page without a platform.
mergeInto(LibraryManager.library, {
  $q4Course: function () {
    return typeof Q4Scorm === 'object' && Q4Scorm ? Q4Scorm : null;
  },
  q4w_course_student__deps: ['malloc', '$q4Course'],
  q4w_course_student: function () {
    var course = q4Course();
    var name = course ? course.student() : '';
    if (!name) return 0;
    var size = lengthBytesUTF8(name) + 1;
    var ptr = _malloc(size);
    stringToUTF8(name, ptr, size);
    return ptr;
  },
  q4w_course_numbers__deps: ['$q4Course'],
  q4w_course_numbers: function (right, checked) {
    var course = q4Course();
    if (course) course.numbers(right, checked);
  },
  q4w_course_error__deps: ['$q4Course'],
  q4w_course_error: function (what, id, kind, place, response, number) {
    var course = q4Course();
    if (course) course.error({
      what: ['number', 'diagram', 'step'][what] || 'step',
      id: UTF8ToString(id), kind: UTF8ToString(kind), place: UTF8ToString(place),
      response: UTF8ToString(response), number: number,
    });
  },
  q4w_course_end__deps: ['$q4Course'],
  q4w_course_end: function (outcome, step) {
    var course = q4Course();
    if (course) course.end(outcome, step);
  },
});
