#pragma once
// What the page offers the program when it runs inside a learning platform's course
// (q4-course.js, through course_library.js): the student the platform names, and the
// results the platform keeps. Without a platform every call does nothing and the
// student is null. Every call returns at once; what the platform refuses is the page's
// to tell the student.

extern "C" {

// "Name (id)" as the platform gives them, UTF-8, allocated with malloc; null without a
// platform or when it names nobody.
char* q4w_course_student();

// The numbers checked so far and how many of them were right at their first try.
void q4w_course_numbers(int right, int checked);

// An error a check found: what (0 a number, 1 a diagram, 2 a step), its id (printable
// ASCII, no blanks), its kind, its place and the student's answer there (UTF-8), and for
// a number the number typed.
void q4w_course_error(int what, const char* id, const char* kind, const char* place,
                      const char* response, double number);

// The run has ended: its outcome (the values of q4::RunOutcome) and for a failed check
// its step (of q4::CheckStep). Called after q4w_ended.
void q4w_course_end(int outcome, int step);
}
