// Books of many seeds drawn as q4 draws them and as the sheets draw them: the whole
// construction, drawn by the scheme drawing into each quarter of a page in both layouts,
// stays inside its frame and clear of its neighbours, pixel by pixel; on the sheets every
// point is lettered and no label covers another (the boxes the sheet records).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "data/load_variant.hpp"
#include "graphics/scheme_drawing.hpp"
#include "support/test_budget.hpp"
#include "teacher/book/book_generator.hpp"
#include "teacher/sheets/sheet_fonts.hpp"
#include "teacher/sheets/sheet_page.hpp"

namespace q4 {
namespace {

struct Box {
    int x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1;
    bool empty() const { return x1 < 0; }
};

// What the drawing put on page 0: every pixel not of the background.
Box drawn_box(const Raster& r) {
    Box b;
    for (int y = 0; y < Raster::kHeight; ++y)
        for (int x = 0; x < Raster::kWidth; ++x)
            if (r.pixel(0, x, y) != 0) {
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

bool apart(const Box& a, const Box& b) {
    return a.x1 + 2 <= b.x0 || b.x1 + 2 <= a.x0 || a.y1 + 2 <= b.y0 || b.y1 + 2 <= a.y0;
}

void expect_schemes_fit(const VariantBook& book, int v, const std::string& where) {
    WorkingModel m;
    load_variant(m, v, book);
    m.Variant = v;
    for (const SchemeMode layout : {SchemeMode::Bodies, SchemeMode::Reactions}) {
        m.SchemeLayout = layout;
        const int right_edge = layout == SchemeMode::Bodies ? 638 : 478;  // the frame lines
        std::array<Box, 4> boxes;
        for (int place = 1; place <= 4; ++place) {
            Raster r;
            draw_system_scheme(r, m, 4, place);
            boxes[static_cast<std::size_t>(place - 1)] = drawn_box(r);
            const Box& b = boxes[static_cast<std::size_t>(place - 1)];
            ASSERT_FALSE(b.empty()) << where;
            EXPECT_TRUE(b.x0 >= 1 && b.x1 < right_edge && b.y0 >= 1 && b.y1 < 190)
                << where << ", place " << place << ": " << b.x0 << ".." << b.x1 << " x " << b.y0 << ".." << b.y1;
        }
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                EXPECT_TRUE(apart(boxes[static_cast<std::size_t>(i)], boxes[static_cast<std::size_t>(j)]))
                    << where << ": places " << i + 1 << " and " << j + 1 << " meet";
    }
}

const SheetFonts& fonts() {
    static const FontLookup lookup = find_sheet_fonts();
    return *lookup.fonts;
}

void expect_sheet_clear(const VariantBook& book, int v, const std::string& where) {
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr);
    cairo_t* cr = cairo_create(surface);
    SheetRecord r;
    SheetCanvas canvas{cr, fonts(), &r};
    draw_book_page(canvas, {v, PageKind::Sheet, &book});
    draw_book_page(canvas, {v, PageKind::Answers, &book});
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS) << where;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    ASSERT_EQ(r.labels.size(), r.label_boxes.size());
    for (const BookBody& body : book.variants[static_cast<std::size_t>(v - 1)].bodies)
        for (const BookPoint& p : body.points)
            if (p.letter) {
                EXPECT_NE(std::find(r.labels.begin(), r.labels.end(), std::string(1, p.letter)), r.labels.end())
                    << where << ": no letter " << p.letter;
            }
    for (std::size_t i = 0; i < r.label_boxes.size(); ++i)
        for (std::size_t j = i + 1; j < r.label_boxes.size(); ++j) {
            const PageBox a = r.label_boxes[i], b = r.label_boxes[j];
            const bool clear = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
            EXPECT_TRUE(clear) << where << ": \"" << r.labels[i] << "\" and \"" << r.labels[j] << "\"";
        }
}

TEST(BookDrawings, SchemesAndSheetsOfManySeedsStandClear) {
    ASSERT_TRUE(find_sheet_fonts().fonts) << "the sheets' font is missing";
    const int seeds = testing::kSanitizedBuild ? 1 : 6;
    for (int seed = 1; seed <= seeds; ++seed) {
        const VariantBook book = generate_book(static_cast<std::uint64_t>(seed) * 1000);
        for (int v = 1; v <= book.count(); ++v) {
            const std::string where = "seed " + std::to_string(seed * 1000) + ", variant " + std::to_string(v);
            expect_schemes_fit(book, v, where);
            expect_sheet_clear(book, v, where);
        }
    }
}

}  // namespace
}  // namespace q4
