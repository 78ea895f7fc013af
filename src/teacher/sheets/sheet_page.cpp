/*
 * Draws one page by building the variant's SheetModel and passing it to the text and figure
 * drawers. On a student's sheet the task text must come first, because the height it takes decides
 * where the figure may start.
 */
#include "teacher/sheets/sheet_page.hpp"

#include <algorithm>

#include "data/answer_key.hpp"
#include "mainflow/book_certificate.hpp"
#include "teacher/sheets/figure.hpp"
#include "teacher/sheets/sheet_texts.hpp"

namespace q4 {

namespace {

// The labels of the loads are held back by draw_loads and drawn last, after the letters.
void draw_figure(SheetCanvas& c, const SheetModel& m, PageBox box) {
    Figure f(c, m, box);
    draw_grid(f);
    draw_bodies(f);
    draw_supports(f);
    const std::vector<PendingLabel> values = draw_loads(f);
    draw_letters(f);
    draw_pending_labels(f, values);
}

}  // namespace

void draw_book_page(SheetCanvas& c, BookPage page) {
    const SheetModel m = sheet_model(page.variant, *page.book);
    cairo_save(c.cr);
    if (page.kind == PageKind::Sheet) {
        // The figure starts under the task, however many lines that took.
        PageBox box = kFigureBox;
        // The box top only moves down: text ending above it changes nothing. The bottom stays, so
        // the given data below keep their place.
        box.top = std::max(box.top, draw_task_text(c, m));
        draw_figure(c, m, box);
        draw_given_data(c, m, kFigureBox.bottom + 8);
    } else {
        draw_answers_page(c, m, answer_key_of_variant(page.variant, *page.book),
                          certify_variant(*page.book, page.variant));
    }
    cairo_restore(c.cr);
}

}  // namespace q4
