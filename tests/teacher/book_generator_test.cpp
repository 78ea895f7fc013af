// The generator of variant books: the same seed gives the same book, every variant of many
// seeds is a sound problem by the test's own computation (its own equations, moments about
// the origin, solved by its own elimination) that agrees with the answer key, and a book
// of 30 uses every kind of support, joint and one-sided end. Q4_BOOK_SEEDS=N draws N
// books (40 by default, 5 under the sanitizers; 10000 for the long run outside CI's quick
// path), Q4_BOOK_SEED=S starts at seed S.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

#include "data/answer_key.hpp"
#include "data/book_json.hpp"
#include "mainflow/book_certificate.hpp"
#include "support/test_budget.hpp"
#include "teacher/book/book_generator.hpp"

namespace q4 {
namespace {

std::uint64_t env_number(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

using Row = std::array<double, 10>;  // nine unknowns (9 the working one-sided), free term

// Equilibrium of each body with moments about the origin: a unit value of every unknown
// pushes the lower-numbered body of a joint in the positive direction of its kind and the
// other one back; the ends of a one-sided constraint push in the senses of their kinds.
std::array<Row, 9> own_equations(const BookVariant& v, int active) {
    std::array<Row, 9> rows{};
    for (int b = 0; b < 3; ++b) {
        Row& fx = rows[3 * b];
        Row& fy = rows[3 * b + 1];
        Row& mo = rows[3 * b + 2];
        auto push = [&](int column, double x, double y, double px, double py, double m) {
            fx[column] += px;
            fy[column] += py;
            mo[column] += x * py - y * px + m;
        };
        for (const BookPoint& p : v.bodies[b].points) {
            if (p.letter == 0) break;
            double s = 1;
            for (int lower = 0; lower < b; ++lower)
                for (const BookPoint& q : v.bodies[lower].points)
                    if (q.letter == p.letter) s = -1;
            const int u0 = p.unknowns[0] - 1, u1 = p.unknowns[1] - 1;
            switch (p.kind) {
                case 1: push(u0, p.x, p.y, s, 0, 0); break;
                case 2: push(u0, p.x, p.y, 0, s, 0); break;
                case 3: push(u0, p.x, p.y, s, 0, 0); push(u1, p.x, p.y, 0, s, 0); break;
                case 4: push(u0, p.x, p.y, s, 0, 0); push(u1, p.x, p.y, 0, 0, s); break;
                case 5: push(u0, p.x, p.y, 0, s, 0); push(u1, p.x, p.y, 0, 0, s); break;
                default:
                    if (p.unknowns[0] != active) break;
                    push(8, p.x, p.y, p.kind == 12 ? 1 : p.kind == 14 ? -1 : 0,
                         p.kind == 13 ? 1 : p.kind == 15 ? -1 : 0, 0);
            }
        }
        for (const BookLoad& l : v.bodies[b].loads) {
            if (l.fx == 0 && l.fy == 0 && l.m == 0) break;
            const double x = l.m != 0 ? 0 : l.x, y = l.m != 0 ? 0 : l.y;
            fx[9] -= l.fx;
            fy[9] -= l.fy;
            mo[9] -= x * l.fy - y * l.fx + l.m;
        }
    }
    return rows;
}

// Gauss-Jordan with full pivoting; empty when a pivot is below 1e-9 of the largest entry.
std::optional<std::array<double, 9>> own_solve(std::array<Row, 9> a) {
    std::array<int, 9> column{};
    for (int i = 0; i < 9; ++i) column[i] = i;
    double largest = 0;
    for (const Row& r : a)
        for (int c = 0; c < 9; ++c) largest = std::max(largest, std::fabs(r[c]));
    for (int k = 0; k < 9; ++k) {
        int pr = k, pc = k;
        for (int r = k; r < 9; ++r)
            for (int c = k; c < 9; ++c)
                if (std::fabs(a[r][c]) > std::fabs(a[pr][pc])) pr = r, pc = c;
        if (std::fabs(a[pr][pc]) < largest * 1e-9) return std::nullopt;
        std::swap(a[k], a[pr]);
        for (Row& r : a) std::swap(r[k], r[pc]);
        std::swap(column[k], column[pc]);
        for (int r = 0; r < 9; ++r) {
            if (r == k) continue;
            const double f = a[r][k] / a[k][k];
            for (int c = 0; c < 10; ++c) a[r][c] -= f * a[k][c];
        }
    }
    std::array<double, 9> x{};
    for (int k = 0; k < 9; ++k) x[column[k]] = a[k][9] / a[k][k];
    return x;
}

void expect_sound(const VariantBook& book, int v, const std::string& where) {
    const BookVariant& variant = book.variants[static_cast<std::size_t>(v - 1)];
    const auto e = own_solve(own_equations(variant, 9));
    const auto f = own_solve(own_equations(variant, 10));
    ASSERT_TRUE(e && f) << where << ": a case is not determinate";
    const AnswerKey key = answer_key_of_variant(v, book);
    EXPECT_NEAR(key.RE(), (*e)[8], 1e-7) << where;
    EXPECT_NEAR(key.RF(), (*f)[8], 1e-7) << where;
    EXPECT_NE((*e)[8] > 0, (*f)[8] > 0) << where << ": RE " << (*e)[8] << ", RF " << (*f)[8];
    EXPECT_GE(std::fabs((*e)[8]), 0.5) << where;
    EXPECT_GE(std::fabs((*f)[8]), 0.5) << where;
    EXPECT_EQ(key.works, (*e)[8] > 0 ? 'E' : 'F') << where;
    for (const auto* x : {&*e, &*f})
        for (double r : *x) {
            EXPECT_LE(std::fabs(r), 200) << where;
            EXPECT_TRUE(std::fabs(r) < 1e-9 || std::fabs(r) >= 0.05) << where << ": " << r;
        }
}

TEST(BookGenerator, TheSameSeedGivesTheSameBookAndAVariantIsTheSameInBooksOfAnyCount) {
    const VariantBook a = generate_book(20261225);
    const VariantBook b = generate_book(20261225);
    EXPECT_EQ(book_file_text(a), book_file_text(b));
    EXPECT_EQ(a.digest, book_digest(a));
    EXPECT_EQ(a.name, "seed 20261225");
    EXPECT_EQ(a.generator, kBookGenerator);
    EXPECT_NE(generate_book(20261226).digest, a.digest);
    const VariantBook short_book = generate_book(20261225, 3);
    ASSERT_EQ(short_book.count(), 3);
    EXPECT_EQ(variants_json(short_book).substr(0, 200), variants_json(a).substr(0, 200));
    // Read back from its file, the book is the same book.
    const VariantBook read = read_book(book_file_text(a), "b.json");
    EXPECT_EQ(read.digest, a.digest);
    EXPECT_EQ(read.seed, 20261225u);
    EXPECT_EQ(variants_json(read), variants_json(a));
    EXPECT_THROW(generate_book(1, 0), std::invalid_argument);
    EXPECT_THROW(generate_book(1, 31), std::invalid_argument);
}

TEST(BookGenerator, ABookOfThirtyUsesEveryKindAndShape) {
    const VariantBook book = generate_book(7);
    std::set<int> ground, joints, ends;
    int inclined = 0, cables = 0, contacts = 0, four_points = 0, two_points = 0;
    for (const BookVariant& v : book.variants) {
        std::multiset<char> letters;
        for (const BookBody& b : v.bodies)
            for (const BookPoint& p : b.points)
                if (p.letter) letters.insert(p.letter);
        for (const BookBody& b : v.bodies) {
            int n = 0;
            for (const BookPoint& p : b.points) {
                if (!p.letter) break;
                ++n;
                if (p.kind >= 12) ends.insert(p.kind);
                else (letters.count(p.letter) == 2 ? joints : ground).insert(p.kind);
            }
            four_points += n == 4;
            two_points += n == 2;
            for (int i = 0; i + 1 < n; ++i) {
                const BookPoint& p = b.points[i];
                const BookPoint& q = b.points[i + 1];
                inclined += p.x != q.x && p.y != q.y;
            }
        }
        cables += letters.count('K') + letters.count('N');
        contacts += (letters.count('E') == 2) + (letters.count('F') == 2);
    }
    EXPECT_EQ(ground, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(joints, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(ends, (std::set<int>{12, 13, 14, 15}));
    EXPECT_GT(inclined, 5);
    EXPECT_GT(cables, 5);
    EXPECT_GT(contacts, 5);
    EXPECT_GT(four_points, 0);
    EXPECT_GT(two_points, 0);
    int inclined_loads = 0;
    for (const BookVariant& v : book.variants)
        for (const BookBody& b : v.bodies)
            for (const BookLoad& l : b.loads) inclined_loads += l.fx != 0 && l.fy != 0;
    EXPECT_GT(inclined_loads, 5);
}

TEST(BookSeeds, EveryVariantOfManySeedsIsSoundByTheTestsOwnComputation) {
    const std::uint64_t first = env_number("Q4_BOOK_SEED", 1);
    const std::uint64_t count = env_number("Q4_BOOK_SEEDS", testing::kSanitizedBuild ? 5 : 40);
    for (std::uint64_t seed = first; seed < first + count; ++seed) {
        const VariantBook book = generate_book(seed);
        for (int v = 1; v <= book.count(); ++v) {
            const std::string where = "seed " + std::to_string(seed) + ", variant " + std::to_string(v);
            expect_sound(book, v, where);
            ASSERT_TRUE(certify_variant(book, v).passed()) << where;
        }
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace q4
