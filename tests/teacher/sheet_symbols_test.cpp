// The symbols on every sheet against the variant book: each page is drawn through a
// recording surface, and the record of the symbols drawn is compared with what the kinds
// of the book's points and their letters ask for, worked out here from the book alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "data/variant_book.hpp"
#include "data/book_view.hpp"
#include "teacher/sheets/sheet_fonts.hpp"
#include "teacher/sheets/sheet_page.hpp"

namespace q4 {
namespace {

const SheetFonts& fonts() {
    static const FontLookup found = find_sheet_fonts();
    if (!found.fonts) throw std::runtime_error("no sheet font: " + found.fault);
    return *found.fonts;
}

SheetRecord record_page(int v) {
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr);
    cairo_t* cr = cairo_create(surface);
    SheetRecord record;
    SheetCanvas canvas{cr, fonts(), &record};
    draw_book_page(canvas, {v, PageKind::Sheet});
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS) << "variant " << v;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return record;
}

struct Occurrence {
    int body, kind;
    double x, y;
};

// Every letter of the variant with the bodies and kinds it has.
std::map<char, std::vector<Occurrence>> letters_of(int v) {
    std::map<char, std::vector<Occurrence>> out;
    const auto bodies = testing::view_variant(v);
    for (int b = 0; b < 3; ++b)
        for (const auto& p : bodies[static_cast<std::size_t>(b)].points)
            out[p.letter].push_back({b + 1, p.kind, p.x, p.y});
    return out;
}

using Symbol = std::pair<Support, char>;

// A kind alone at its letter is a support on the ground; a letter in two bodies is a joint
// between them; the ends of the one-sided constraints are a contact when they share their
// letter, else a thread from E to K or from F to N.
std::vector<Symbol> expected_symbols(int v) {
    std::vector<Symbol> out;
    const auto letters = letters_of(v);
    for (const auto& [letter, occ] : letters) {
        const int kind = occ.front().kind;
        if (occ.size() == 2) {
            if (kind == 3) out.push_back({Support::Joint, letter});
            if (kind == 4) out.push_back({Support::JointSliderX, letter});
            if (kind == 5) out.push_back({Support::JointSliderY, letter});
            if (kind >= 12) out.push_back({Support::Contact, letter});
            continue;
        }
        if (kind == 1) out.push_back({Support::RollerX, letter});
        if (kind == 2) out.push_back({Support::RollerY, letter});
        if (kind == 3) out.push_back({Support::FixedHinge, letter});
        if (kind == 4) out.push_back({Support::GroundSliderX, letter});
        if (kind == 5) out.push_back({Support::GroundSliderY, letter});
    }
    if (letters.count('E') && letters.count('K')) out.push_back({Support::Cable, 'E'});
    if (letters.count('F') && letters.count('N')) out.push_back({Support::Cable, 'F'});
    std::sort(out.begin(), out.end());
    return out;
}

// The fixed sense of a one-sided end (kinds 12..15) on the page, where y points down.
Vec2 page_sense(int kind) {
    switch (kind) {
        case 12: return {1, 0};
        case 13: return {0, -1};
        case 14: return {-1, 0};
        case 15: return {0, 1};
        default: return {};
    }
}

bool along(Vec2 d, Vec2 axis) { return std::fabs(std::fabs(d.x * axis.x + d.y * axis.y) - 1) < 1e-6; }

TEST(SheetSymbols, EverySupportAndJointAsItsKindAsks) {
    std::map<Support, int> per_type;
    for (int v = 1; v <= kVariantCount; ++v) {
        const SheetRecord record = record_page(v);
        std::vector<Symbol> drawn;
        for (const DrawnSymbol& s : record.symbols) {
            drawn.push_back({s.type, s.letter});
            ++per_type[s.type];
        }
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, expected_symbols(v)) << "variant " << v;
    }
    // The book uses every symbol, so each of them was compared above.
    for (int t = 0; t < kSupportTypes; ++t)
        EXPECT_GT(per_type[static_cast<Support>(t)], 0) << support_name(static_cast<Support>(t));
}

// A roller's ground runs across its one reaction, a slider's guides across its force; a
// contact's ball lies on the side toward which the fixed sense of its body points, and a
// thread runs from each end toward the other along the end's fixed sense (so it can only
// pull, as the sense of the kind says).
TEST(SheetSymbols, TheirDirectionsShowTheReactions) {
    for (int v = 1; v <= kVariantCount; ++v) {
        const auto letters = letters_of(v);
        for (const DrawnSymbol& s : record_page(v).symbols) {
            const std::string where = std::string("variant ") + std::to_string(v) + " point " + s.letter;
            switch (s.type) {
                case Support::RollerX: EXPECT_TRUE(along(s.toward, {1, 0})) << where; break;
                case Support::RollerY: EXPECT_TRUE(along(s.toward, {0, 1})) << where; break;
                case Support::GroundSliderX:
                case Support::JointSliderX: EXPECT_TRUE(along(s.toward, {0, 1})) << where; break;
                case Support::GroundSliderY:
                case Support::JointSliderY: EXPECT_TRUE(along(s.toward, {1, 0})) << where; break;
                case Support::Contact: {
                    const auto& occ = letters.at(s.letter);
                    const auto it = std::find_if(occ.begin(), occ.end(),
                                                 [&s](const Occurrence& o) { return o.body == s.body; });
                    ASSERT_NE(it, occ.end()) << where;
                    const Vec2 sense = page_sense(it->kind);
                    EXPECT_NEAR(s.toward.x, sense.x, 1e-9) << where;
                    EXPECT_NEAR(s.toward.y, sense.y, 1e-9) << where;
                    break;
                }
                case Support::Cable: {
                    const char far = s.letter == 'E' ? 'K' : 'N';
                    const Occurrence& a = letters.at(s.letter).front();
                    const Occurrence& b = letters.at(far).front();
                    const Vec2 to_far = page_sense(a.kind), to_end = page_sense(b.kind);
                    // Model y up, page y down.
                    const Vec2 d{b.x - a.x, -(b.y - a.y)};
                    const double len = std::hypot(d.x, d.y);
                    EXPECT_NEAR(to_far.x * d.x + to_far.y * d.y, len, 1e-9) << where;
                    EXPECT_NEAR(-(to_end.x * d.x + to_end.y * d.y), len, 1e-9) << where;
                    EXPECT_NEAR(s.toward.x * d.x + s.toward.y * d.y, len, 1e-9) << where;
                    break;
                }
                default: break;
            }
        }
    }
}

// The figure names every point and every load: a letter per point, F1.. with the
// magnitude per force, M with its value per couple.
TEST(SheetSymbols, EveryPointAndLoadIsLabelled) {
    for (int v = 1; v <= kVariantCount; ++v) {
        const SheetRecord record = record_page(v);
        const auto has = [&record](const std::string& text) {
            return std::find(record.labels.begin(), record.labels.end(), text) != record.labels.end();
        };
        for (const auto& [letter, occ] : letters_of(v)) EXPECT_TRUE(has(std::string(1, letter))) << v << letter;
        int force = 0;
        for (const auto& body : testing::view_variant(v))
            for (const auto& l : body.loads) {
                if (l.fx == 0 && l.fy == 0) {
                    char text[64];
                    std::snprintf(text, sizeof text, "M = %g кН·м", std::fabs(l.m));
                    EXPECT_TRUE(has(text)) << "variant " << v << ": " << text;
                    continue;
                }
                char text[64];
                std::snprintf(text, sizeof text, "F%d = %g кН", ++force, std::round(std::hypot(l.fx, l.fy) * 1e4) / 1e4);
                EXPECT_TRUE(has(text)) << "variant " << v << ": " << text;
            }
    }
}

// No label of the figure covers another one, nor a point other than its own.
TEST(SheetSymbols, LabelsStandClear) {
    for (int v = 1; v <= kVariantCount; ++v) {
        const SheetRecord r = record_page(v);
        ASSERT_EQ(r.labels.size(), r.label_boxes.size());
        for (std::size_t i = 0; i < r.label_boxes.size(); ++i) {
            const PageBox a = r.label_boxes[i];
            for (std::size_t j = i + 1; j < r.label_boxes.size(); ++j) {
                const PageBox b = r.label_boxes[j];
                const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
                EXPECT_TRUE(apart) << "variant " << v << ": \"" << r.labels[i] << "\" and \"" << r.labels[j] << "\"";
            }
            for (const DrawnSymbol& s : r.symbols) {
                if (r.labels[i] == std::string(1, s.letter)) continue;
                EXPECT_FALSE(a.contains(s.at)) << "variant " << v << ": \"" << r.labels[i] << "\" on " << s.letter;
            }
        }
    }
}

}  // namespace
}  // namespace q4
