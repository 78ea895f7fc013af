// The variant book against the conventions every variant must keep: the structure of the
// assignment, the unknowns, the joints, the one-sided constraints, the loads, the outline
// programs and the fit of every scheme in its quarter page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "data/book_view.hpp"
#include "data/variant_book.hpp"

namespace q4 {
namespace {

using testing::ViewBody;
using testing::ViewPoint;
using testing::view_variant;

struct Structure {
    int variant;
    const char* names;
    const char* bodies[3];
    int loads[3];
    const char* unknowns;
};

// The structure of the book as the assignment fixes it.
constexpr Structure kStructure[] = {
    {1, "AFC CED DBKN", {"A3 F14 C3", "C3 E12 D3", "D3 B3 K14 N12"}, {1, 2, 1}, "XA YA XC YC XD YD XB YB"},
    {2, "AFEC CD NDBK", {"A3 F14 E14 C3", "C3 D3", "N12 D3 B3 K12"}, {2, 2, 0}, "XA YA XC YC XD YD XB YB"},
    {3, "AEC CFD BDEF", {"A3 E14 C3", "C3 F12 D3", "B3 D3 E12 F14"}, {1, 2, 1}, "XA YA XC YC XD YD XB YB"},
    {4, "ADEC CFO DBFE", {"A2 D3 E14 C3", "C3 F12 O1", "D3 B3 F14 E12"}, {1, 1, 2}, "RA XB YB XC YC XD YD RO"},
    {5, "AFC CEOD DBNK", {"A1 F14 C3", "C3 E12 O1 D3", "D3 B3 N12 K14"}, {1, 1, 2}, "RA XB YB XC YC XD YD RO"},
    {6, "AFC CED DBFE", {"A3 F15 C3", "C3 E14 D3", "D3 B2 F13 E12 L1"}, {1, 2, 1}, "XA YA RB XC YC XD YD RL"},
    {7, "AEC CFD BDFE", {"A3 E14 C4", "C4 F12 D3", "B3 D3 F14 E12"}, {1, 1, 2}, "XA YA XB YB RC MC XD YD"},
    {8, "AFC CD NBDK", {"A3 F14 E14 C4", "C4 D3", "N12 B3 D3 K12"}, {1, 2, 1}, "XA YA XB YB RC MC XD YD"},
    {9, "AFC CED DBEF", {"A4 F12 C3", "C3 E14 D3", "D3 B3 E12 F14"}, {1, 1, 2}, "RA MA XB YB XC YC XD YD"},
    {10, "AFC CED NDBE", {"A3 F14 C3", "C3 E14 D3", "N12 D3 B3 E12"}, {2, 2, 1}, "XA YA XB YB XC YC XD YD"},
    {11, "AFC CED DEBF", {"A3 F12 C4", "C4 E14 D3", "D3 E12 B5 F14"}, {1, 1, 2}, "XA YA RB MB RC MC XD YD"},
    {12, "AFC CED DBFE", {"A4 F14 C3", "C3 E12 D3", "D3 B5 F12 E14"}, {0, 2, 2}, "RA MA RB MB XC YC XD YD"},
    {13, "AEC CFD FEBD", {"A3 E14 C3", "C3 F12 D3", "F14 E12 B3 D3"}, {2, 1, 2}, "XA YA XB YB XC YC XD YD"},
    {14, "AFC CED BDEF", {"A3 F15 C3", "C3 E13 D4", "F13 E15 D4 B3"}, {1, 1, 2}, "XA YA XB YB XC YC RD MD"},
    {15, "AFC CED DEBF", {"A3 F12 C3", "C3 E14 D3", "D3 E12 B4 F14"}, {1, 2, 1}, "XA YA RB MB XC YC XD YD"},
    {16, "AFC CED DBFKL", {"A3 F15 C3", "C3 E12 D5", "D5 B2 F13 K14 L1"}, {1, 3, 1}, "XA YA RB XC YC RD MD RL"},
    {17, "AFC CED BDFE", {"A3 F12 C3", "C3 E14 D5", "B3 D5 F14 E12"}, {1, 1, 2}, "XA YA XB YB XC YC RD MD"},
    {18, "AFC COED DBEF", {"A2 F12 C3", "C3 O1 E14 D3", "D3 B3 E12 F14"}, {1, 2, 2}, "RA XB YB XC YC XD YD RO"},
    {19, "AFC CED DBNK", {"A4 F14 C3", "C3 E12 D3", "D3 B3 N12 K14"}, {3, 2, 0}, "RA MA XB YB XC YC XD YD"},
    {20, "AEC CFD BDKF", {"A3 E14 C3", "C3 F12 D3", "B3 D3 K12 F14"}, {1, 1, 3}, "XA YA XB YB XC YC XD YD"},
    {21, "AFEC CD DFBE", {"A3 F13 E13 C3", "C3 D3", "D3 F15 B3 E15"}, {1, 2, 1}, "XA YA XB YB XC YC XD YD"},
    {22, "AC CEFD ODBFE", {"A3 C3", "C3 E13 F15 D3", "O1 D3 B2 F13 E15"}, {1, 1, 2}, "XA YA RB XC YC XD YD RO"},
    {23, "EAC CFD DBNKL", {"E12 A3 C3", "C3 F13 D3", "D3 B2 N15 K14 L1"}, {2, 1, 1}, "XA YA RB XC YC XD YD RL"},
    {24, "AEC CND DEBF", {"A3 E13 C3", "C3 N13 D3", "D3 E15 B3 F15"}, {2, 1, 1}, "XA YA XB YB XC YC XD YD"},
    {25, "AFC CED DBEF", {"A3 F15 C5", "C5 E13 D3", "D3 B4 E15 F13"}, {1, 1, 2}, "XA YA RB MB RC MC XD YD"},
    {26, "AEC CFD DBFE", {"A3 E13 C5", "C5 F15 D3", "D3 B4 F13 E15"}, {2, 1, 1}, "XA YA RB MB RC MC XD YD"},
    {27, "AFC CED BDEF", {"A3 F15 C3", "C3 E13 D4", "B3 D4 E15 F13"}, {1, 1, 2}, "XA YA XB YB XC YC RD MD"},
    {28, "AFC CED BDFE", {"A3 F13 C3", "C3 E15 D3", "B3 D3 F15 E13"}, {0, 3, 1}, "XA YA XB YB XC YC XD YD"},
    {29, "ANKC CED FBD", {"A3 N14 K13 C3", "C3 E15 D3", "F12 B3 D3"}, {2, 1, 1}, "XA YA XB YB XC YC XD YD"},
    {30, "FAC CED DBKN", {"F12 A3 C3", "C3 E15 D3", "D3 B3 K13 N14"}, {1, 1, 2}, "XA YA XB YB XC YC XD YD"},
};

std::string points_text(const ViewBody& b) {
    std::string s;
    for (const ViewPoint& p : b.points)
        s += (s.empty() ? "" : " ") + std::string(1, p.letter) + std::to_string(p.kind);
    return s;
}

bool one_sided(int kind) { return kind >= 12 && kind <= 15; }

TEST(VariantBook, StructureIsTheAssignments) {
    for (const Structure& st : kStructure) {
        SCOPED_TRACE("variant " + std::to_string(st.variant));
        const auto bodies = view_variant(st.variant);
        std::string names, unknowns;
        for (int b = 0; b < 3; ++b) {
            names += (b ? " " : "") + bodies[b].name;
            EXPECT_EQ(points_text(bodies[b]), st.bodies[b]);
            EXPECT_EQ(static_cast<int>(bodies[b].loads.size()), st.loads[b]);
        }
        EXPECT_EQ(names, st.names);
        for (int i = 1; i <= 8; ++i) unknowns += (i > 1 ? " " : "") + DbUnknownName(st.variant, i);
        EXPECT_EQ(unknowns, st.unknowns);
        EXPECT_EQ(DbUnknownName(st.variant, 9), "RE");
        EXPECT_EQ(DbUnknownName(st.variant, 10), "RF");
    }
}

// The unknowns of a point follow from its kind and letter: X and Y for kind 3, R for 1 and
// 2, R and M for 4 and 5, RE (9) at the ends of E, RF (10) at the ends of F.
std::vector<std::string> expected_unknown_names(const ViewPoint& p, const std::string& end_of) {
    const std::string l(1, p.letter);
    switch (p.kind) {
        case 3: return {"X" + l, "Y" + l};
        case 1: case 2: return {"R" + l};
        case 4: case 5: return {"R" + l, "M" + l};
        default: return {end_of};
    }
}

TEST(VariantBook, UnknownListsFollowTheKinds) {
    for (int v = 1; v <= kVariantCount; ++v) {
        SCOPED_TRACE("variant " + std::to_string(v));
        std::multiset<int> used;
        for (const ViewBody& b : view_variant(v)) {
            for (const ViewPoint& p : b.points) {
                const std::string end = (p.letter == 'E' || p.letter == 'K') ? "RE" : "RF";
                if (one_sided(p.kind)) {
                    EXPECT_TRUE(std::string("EKFN").find(p.letter) != std::string::npos) << p.letter;
                }
                const auto names = expected_unknown_names(p, end);
                ASSERT_EQ(p.unknowns.size(), names.size()) << p.letter;
                for (std::size_t k = 0; k < names.size(); ++k) {
                    EXPECT_EQ(DbUnknownName(v, p.unknowns[k]), names[k]) << p.letter;
                    const bool reaction_index = p.unknowns[k] >= 9;
                    EXPECT_EQ(reaction_index, one_sided(p.kind)) << p.letter;
                }
                if (!one_sided(p.kind)) used.insert(p.unknowns.begin(), p.unknowns.end());
            }
        }
        // Each of unknowns 1..8 acts at exactly one joint or support (counted once per body).
        for (int i = 1; i <= 8; ++i) EXPECT_GE(used.count(i), 1u) << DbUnknownName(v, i);
    }
}

TEST(VariantBook, SharedLettersAreOnePoint) {
    for (int v = 1; v <= kVariantCount; ++v) {
        SCOPED_TRACE("variant " + std::to_string(v));
        std::map<char, std::vector<std::pair<int, ViewPoint>>> by_letter;
        const auto bodies = view_variant(v);
        for (int b = 0; b < 3; ++b)
            for (const ViewPoint& p : bodies[b].points) by_letter[p.letter].push_back({b, p});
        for (const auto& [letter, list] : by_letter) {
            ASSERT_LE(list.size(), 2u) << letter;
            if (list.size() < 2) continue;
            const ViewPoint& a = list[0].second;
            const ViewPoint& c = list[1].second;
            EXPECT_NE(list[0].first, list[1].first) << letter << " twice in one body";
            EXPECT_EQ(a.x, c.x) << letter;
            EXPECT_EQ(a.y, c.y) << letter;
            EXPECT_EQ(a.unknowns, c.unknowns) << letter;
            if (!one_sided(a.kind)) { EXPECT_EQ(a.kind, c.kind) << letter; }
        }
        // Body 1 and 2 are always joined at C.
        EXPECT_EQ(by_letter['C'].size(), 2u);
    }
}

// The two ends of each one-sided constraint: in two bodies, coded 12/14 on one horizontal
// line or 13/15 on one vertical line; a cable (two letters) runs from its 12 end to the
// right or from its 13 end upwards; a contact (one letter) is one point.
TEST(VariantBook, OneSidedConstraintsHaveTheirGeometry) {
    for (int v = 1; v <= kVariantCount; ++v) {
        const auto bodies = view_variant(v);
        for (int index : {9, 10}) {
            SCOPED_TRACE("variant " + std::to_string(v) + " unknown " + std::to_string(index));
            std::vector<std::pair<int, ViewPoint>> ends;
            for (int b = 0; b < 3; ++b)
                for (const ViewPoint& p : bodies[b].points)
                    if (one_sided(p.kind) && p.unknowns == std::vector<int>{index}) ends.push_back({b, p});
            ASSERT_EQ(ends.size(), 2u);
            EXPECT_NE(ends[0].first, ends[1].first);
            ViewPoint lo = ends[0].second, hi = ends[1].second;
            if (lo.kind > hi.kind) std::swap(lo, hi);
            const bool horizontal = lo.kind == 12 && hi.kind == 14;
            const bool vertical = lo.kind == 13 && hi.kind == 15;
            ASSERT_TRUE(horizontal || vertical) << lo.kind << "/" << hi.kind;
            const std::string letters = index == 9 ? "EK" : "FN";
            if (lo.letter == hi.letter) {
                EXPECT_EQ(lo.letter, letters[0]);
                EXPECT_EQ(lo.x, hi.x);
                EXPECT_EQ(lo.y, hi.y);
            } else {
                EXPECT_EQ(std::set<char>({lo.letter, hi.letter}), std::set<char>(letters.begin(), letters.end()));
                if (horizontal) {
                    EXPECT_EQ(lo.y, hi.y);
                    EXPECT_LT(lo.x, hi.x);
                } else {
                    EXPECT_EQ(lo.x, hi.x);
                    EXPECT_LT(lo.y, hi.y);
                }
            }
        }
    }
}

TEST(VariantBook, NamedCoordinatesOfTheAssignment) {
    const auto v21 = view_variant(21);
    for (int b : {0, 2})
        for (const ViewPoint& p : v21[b].points) {
            if (p.letter == 'F') { EXPECT_EQ(std::make_pair(p.x, p.y), std::make_pair(-2.0, 0.0)); }
            if (p.letter == 'E') { EXPECT_EQ(std::make_pair(p.x, p.y), std::make_pair(-9.0, 0.0)); }
        }
    const auto v24 = view_variant(24);
    EXPECT_EQ(v24[2].points[3].letter, 'F');
    EXPECT_EQ(std::make_pair(v24[2].points[3].x, v24[2].points[3].y), std::make_pair(-9.0, -4.0));
    EXPECT_EQ(v24[1].points[1].letter, 'N');
    EXPECT_EQ(std::make_pair(v24[1].points[1].x, v24[1].points[1].y), std::make_pair(-9.0, -7.0));
}

bool on_half_grid(double value) { return std::fabs(value * 2 - std::round(value * 2)) < 1e-12; }

TEST(VariantBook, NumbersAreForWorkByHand) {
    for (int v = 1; v <= kVariantCount; ++v) {
        SCOPED_TRACE("variant " + std::to_string(v));
        for (const ViewBody& b : view_variant(v)) {
            for (const ViewPoint& p : b.points) {
                EXPECT_TRUE(on_half_grid(p.x) && on_half_grid(p.y)) << p.letter;
                EXPECT_LE(std::fabs(p.x), 15);
                EXPECT_LE(std::fabs(p.y), 15);
            }
            for (const auto& l : b.loads) {
                for (double value : {l.fx, l.fy, l.m}) {
                    EXPECT_LT(std::fabs(value * 1e4 - std::round(value * 1e4)), 1e-6) << value;
                    EXPECT_LE(std::fabs(value), 20) << value;
                }
                if (l.m == 0) { EXPECT_TRUE(on_half_grid(l.x) && on_half_grid(l.y)); }
            }
        }
    }
}

TEST(VariantBook, ExactlyOneCoupleAndForcesAtPoints) {
    for (int v = 1; v <= kVariantCount; ++v) {
        SCOPED_TRACE("variant " + std::to_string(v));
        int couples = 0;
        for (const ViewBody& b : view_variant(v)) {
            for (const auto& l : b.loads) {
                const bool force = l.fx != 0 || l.fy != 0;
                EXPECT_NE(force, l.m != 0) << "a load is a force or a couple";
                if (l.m != 0) {
                    ++couples;
                    EXPECT_EQ(l.x, 100);
                    EXPECT_EQ(l.y, 100);
                }
            }
        }
        EXPECT_EQ(couples, 1);
    }
}

TEST(VariantBook, EmptySlotsAndFillers) {
    for (int v = 1; v <= kVariantCount; ++v) {
        SCOPED_TRACE("variant " + std::to_string(v));
        EXPECT_LE(DbPointCount(v, 3), 5);
        for (int body = 1; body <= 3; ++body) {
            EXPECT_GE(DbPointCount(v, body), 2);
            for (int s = DbPointCount(v, body) + 1; s <= db_point_slots(body); ++s) {
                EXPECT_EQ(DbPointLetter(v, body, s), 'O');
                EXPECT_EQ(DbPointKind(v, body, s), 0);
                EXPECT_EQ(DbPointUnknowns(v, body, s), UnknownList{});
                EXPECT_EQ(DbPointXY(v, body, s), Pair{});
            }
            for (int s = DbLoadCount(v, body) + 1; s <= kDbLoadSlots; ++s) {
                EXPECT_EQ(DbLoadValue(v, body, s), Triple{});
                const bool filler = (v == 12 && body == 2 && s == 3) || (v == 25 && body == 1 && s == 2);
                Pair expected{};
                if (filler) expected.at(1) = 7;
                EXPECT_EQ(DbLoadXY(v, body, s), expected) << "body " << body << " slot " << s;
            }
        }
    }
    EXPECT_THROW(DbPointCount(0, 1), std::out_of_range);
    EXPECT_THROW(DbPointLetter(1, 1, 6), std::out_of_range);
    EXPECT_NO_THROW(DbPointLetter(1, 3, 6));
    EXPECT_THROW(DbLoadXY(31, 1, 1), std::out_of_range);
}

// --- outlines --------------------------------------------------------------------------

struct Segment {
    double x1, y1, x2, y2;
};

// Runs an outline program in model units; fails the test on a malformed program.
std::vector<Segment> outline_segments(const ViewBody& b, int* visited) {
    std::vector<Segment> segments;
    double x = b.points[0].x, y = b.points[0].y;
    std::size_t k = 0;
    int n = 0;
    while (k < b.outline.size()) {
        const double code = b.outline[k];
        double nx = x, ny = y;
        if (code == -6) break;
        if (code == -5) {
            ++n;
            ++k;
            if (n >= static_cast<int>(b.points.size())) {
                ADD_FAILURE() << b.name << ": more -5 than points";
                break;
            }
            nx = b.points[static_cast<std::size_t>(n)].x;
            ny = b.points[static_cast<std::size_t>(n)].y;
        } else if (code >= -4 && code <= -1 && code == std::floor(code)) {
            const double length = b.outline[k + 1];
            EXPECT_GT(length, 0) << b.name;
            if (code == -1) nx += length;
            if (code == -2) ny += length;
            if (code == -3) nx -= length;
            if (code == -4) ny -= length;
            k += 2;
        } else {
            ADD_FAILURE() << b.name << ": bad code " << code;
            break;
        }
        segments.push_back({x, y, nx, ny});
        x = nx;
        y = ny;
    }
    *visited = n;
    return segments;
}

bool on_segment(double px, double py, const Segment& s) {
    const double cross = (s.x2 - s.x1) * (py - s.y1) - (s.y2 - s.y1) * (px - s.x1);
    return std::fabs(cross) < 1e-9 && px >= std::min(s.x1, s.x2) - 1e-9 &&
           px <= std::max(s.x1, s.x2) + 1e-9 && py >= std::min(s.y1, s.y2) - 1e-9 &&
           py <= std::max(s.y1, s.y2) + 1e-9;
}

TEST(VariantBook, OutlinesDrawTheBodiesThroughTheirPoints) {
    for (int v = 1; v <= kVariantCount; ++v) {
        for (int body = 1; body <= 3; ++body) {
            SCOPED_TRACE("variant " + std::to_string(v) + " body " + std::to_string(body));
            const ViewBody b = testing::view_body(v, body);
            ASSERT_EQ(b.outline.back(), -6) << "no -6 within 15 entries";
            const Outline raw = DbBodyOutline(v, body);
            for (int k = static_cast<int>(b.outline.size()) + 1; k <= 15; ++k) EXPECT_EQ(raw.at(k), 0);
            int visited = 0;
            const auto segments = outline_segments(b, &visited);
            EXPECT_EQ(visited, static_cast<int>(b.points.size()) - 1) << "every point in order";
            for (const auto& l : b.loads) {
                if (l.m != 0) continue;
                EXPECT_TRUE(std::any_of(segments.begin(), segments.end(),
                                        [&](const Segment& s) { return on_segment(l.x, l.y, s); }))
                    << "force at (" << l.x << ", " << l.y << ") off the outline";
            }
        }
    }
}

// --- fit of the schemes ----------------------------------------------------------------

int round_even(double value) { return static_cast<int>(std::nearbyint(value)); }
int px_of(double x) { return round_even(7 * x * 10000 / 4500); }
int py_of(double y) { return round_even(7 * y); }

struct Box {
    int x0 = 1 << 20, x1 = -(1 << 20), y0 = 1 << 20, y1 = -(1 << 20);
    void add(int x, int y) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
};

// Pixels relative to the scheme origin, as the scheme drawing puts them: thick lines of the
// outlines, the yellow dot and the 8x8 letter at (px + 5, py - 9) of every point.
Box scheme_box(int v) {
    Box box;
    for (const ViewBody& b : view_variant(v)) {
        int cx = px_of(b.points[0].x), cy = -py_of(b.points[0].y);
        const auto mark = [&box](int x, int y) {
            box.add(x - 1, y - 1);
            box.add(x + 1, y + 1);
        };
        mark(cx, cy);
        std::size_t k = 0;
        int n = 0;
        while (k < b.outline.size() && b.outline[k] != -6) {
            const double code = b.outline[k];
            if (code == -5) {
                ++n;
                ++k;
                cx = px_of(b.points[static_cast<std::size_t>(n)].x);
                cy = -py_of(b.points[static_cast<std::size_t>(n)].y);
            } else {
                const double length = 7 * b.outline[k + 1];
                if (code == -1) cx += round_even(length * 10000 / 4500);
                if (code == -3) cx -= round_even(length * 10000 / 4500);
                if (code == -2) cy -= round_even(length);
                if (code == -4) cy += round_even(length);
                k += 2;
            }
            mark(cx, cy);
        }
        for (const ViewPoint& p : b.points) {
            const int x = px_of(p.x), y = -py_of(p.y);
            box.add(x - 3, y - 1);
            box.add(x + 3, y + 1);
            box.add(x + 5, y - 9);
            box.add(x + 12, y - 2);
        }
    }
    return box;
}

TEST(VariantBook, EverySchemeFitsItsQuarterInBothLayouts) {
    for (int v = 1; v <= kVariantCount; ++v) {
        SCOPED_TRACE("variant " + std::to_string(v));
        const Box box = scheme_box(v);
        const Table1<int, 2> origin = DbSchemeOrigin(v);
        int left_shift = 40, right_shift = 120;
        if (v == 4) right_shift = 141;
        if (v == 22) left_shift = 30, right_shift = 110;
        if (v == 23) right_shift = 130;
        for (char layout : {'+', '-'}) {
            SCOPED_TRACE(std::string("layout ") + layout);
            const int left_dx = layout == '+' ? 0 : -left_shift;
            const int right_dx = layout == '+' ? 320 : 320 - right_shift;
            const int page_right = layout == '+' ? 637 : 476;  // inside the frame lines
            for (int dy : {0, 95}) {
                for (int dx : {left_dx, right_dx}) {
                    const int x0 = origin.at(1) + dx + box.x0, x1 = origin.at(1) + dx + box.x1;
                    const int y0 = origin.at(2) + dy + box.y0, y1 = origin.at(2) + dy + box.y1;
                    EXPECT_GE(x0, 2);
                    EXPECT_LE(x1, page_right);
                    EXPECT_GE(y0, 2);
                    EXPECT_LE(y1, 188) << "above the key bar";
                }
            }
            // Neighbouring schemes keep apart: left and right, top and bottom.
            EXPECT_GE(right_dx + box.x0 - (left_dx + box.x1), 4);
            EXPECT_GE(95 + box.y0 - box.y1, 3);
        }
    }
}

TEST(VariantBook, VariantOneIsTheAssignmentsExample) {
    const auto b = view_variant(1);
    EXPECT_EQ(b[0].name, "AFC");
    EXPECT_EQ(b[1].name, "CED");
    EXPECT_EQ(b[2].name, "DBKN");
    const auto expect_point = [](const ViewPoint& p, char l, int kind, std::vector<int> u, double x, double y) {
        EXPECT_EQ(p.letter, l);
        EXPECT_EQ(p.kind, kind);
        EXPECT_EQ(p.unknowns, u);
        EXPECT_EQ(p.x, x);
        EXPECT_EQ(p.y, y);
    };
    expect_point(b[0].points[0], 'A', 3, {1, 2}, 0, 0);
    expect_point(b[0].points[1], 'F', 14, {10}, 0, 6);
    expect_point(b[0].points[2], 'C', 3, {3, 4}, 0, 8);
    expect_point(b[1].points[0], 'C', 3, {3, 4}, 0, 8);
    expect_point(b[1].points[1], 'E', 12, {9}, -9, 4);
    expect_point(b[1].points[2], 'D', 3, {5, 6}, -9, 0);
    expect_point(b[2].points[0], 'D', 3, {5, 6}, -9, 0);
    expect_point(b[2].points[1], 'B', 3, {7, 8}, -5, 2);
    expect_point(b[2].points[2], 'K', 14, {9}, -5, 4);
    expect_point(b[2].points[3], 'N', 12, {10}, -5, 6);
    ASSERT_EQ(b[0].loads.size(), 1u);
    ASSERT_EQ(b[1].loads.size(), 2u);
    ASSERT_EQ(b[2].loads.size(), 1u);
    const auto load = [](const auto& l) { return std::vector<double>{l.x, l.y, l.fx, l.fy, l.m}; };
    EXPECT_EQ(load(b[0].loads[0]), (std::vector<double>{0, 4.5, 9, 0, 0}));
    EXPECT_EQ(load(b[1].loads[0]), (std::vector<double>{-4.5, 8, 0, -13.5, 0}));
    EXPECT_EQ(load(b[1].loads[1]), (std::vector<double>{-9, 2, 6.9282, -4, 0}));
    EXPECT_EQ(load(b[2].loads[0]), (std::vector<double>{100, 100, 0, 0, 10}));
    EXPECT_EQ(b[0].outline, (std::vector<double>{-5, -5, -6}));
    EXPECT_EQ(b[1].outline, (std::vector<double>{-3, 9, -5, -5, -6}));
    EXPECT_EQ(b[2].outline, (std::vector<double>{-1, 4, -5, -5, -5, -6}));
    EXPECT_EQ(DbSchemeOrigin(1).at(1), 240);
    EXPECT_EQ(DbSchemeOrigin(1).at(2), 80);
}

}  // namespace
}  // namespace q4
