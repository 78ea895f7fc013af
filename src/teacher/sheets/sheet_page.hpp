#pragma once
// One page of the variant book: the sheet a student solves (task, figure, given data), or
// the instructor's page of answers that follows it.

#include "data/variant_book.hpp"
#include "teacher/sheets/sheet_canvas.hpp"

namespace q4 {

enum class PageKind { Sheet, Answers };

struct BookPage {
    int variant = 1;  // 1..count of the book
    PageKind kind = PageKind::Sheet;
    const VariantBook* book = &built_in_book();  // never null
};

// Draws the page on a context measured in millimetres from the page's top left corner
// (the page itself is already white).
void draw_book_page(SheetCanvas& c, BookPage page);

}  // namespace q4
