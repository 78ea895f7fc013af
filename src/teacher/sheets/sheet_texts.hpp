#pragma once
// The texts of a sheet: the heading and the task over the figure, the given data under it,
// and the instructor's page of answers. All in Russian, drawn on a page in millimetres.

#include "data/answer_key.hpp"
#include "mainflow/book_certificate.hpp"
#include "teacher/sheets/sheet_canvas.hpp"
#include "teacher/sheets/sheet_model.hpp"

namespace q4 {

// The heading with the variant number and the task; returns the baseline below its last
// line (mm from the top of the page).
double draw_task_text(SheetCanvas& c, const SheetModel& m);
// The loads with their magnitudes and points, the couple and the coordinates of every
// point, from `top` down, and the units at the foot of the page.
void draw_given_data(SheetCanvas& c, const SheetModel& m, double top);
// The page for the instructor: which constraint works, RE and RF, the nine reactions of the
// working case with their units, the rule of their signs, and the variant's certificate.
void draw_answers_page(SheetCanvas& c, const SheetModel& m, const AnswerKey& key, const Certificate& cert);

// "(x; y)" as the sheets write a point, never broken across lines.
std::string coordinates_text(Vec2 p);

}  // namespace q4
