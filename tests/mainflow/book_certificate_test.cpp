// The certificate of a variant: the built-in book passes it (but for the one variant with
// a member at 45 degrees), and each check fails on a variant made to break it: variant 1
// changed by hand, or a generator's draw that the test's own computation shows broken.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "data/answer_key.hpp"
#include "data/load_variant.hpp"
#include "mainflow/book_certificate.hpp"
#include "teacher/book/variant_draw.hpp"

namespace q4 {
namespace {

const CertificateCheck* check_named(const Certificate& c, const std::string& name) {
    for (const CertificateCheck& k : c.checks)
        if (k.name == name) return &k;
    return nullptr;
}

// Variant 1 of the built-in book, changed.
VariantBook changed_variant_one(const std::function<void(BookVariant&)>& change) {
    VariantBook book;
    book.variants.push_back(variant_book()[0]);
    change(book.variants[0]);
    book.name = "changed";
    book.digest = "0";
    return book;
}

BookPoint& point(BookVariant& v, int body, char letter) {
    for (BookPoint& p : v.bodies[static_cast<std::size_t>(body - 1)].points)
        if (p.letter == letter) return p;
    throw std::logic_error("no such point");
}

TEST(BookCertificate, BuiltInBookPassesButTheMemberAt45Degrees) {
    for (int v = 1; v <= kVariantCount; ++v) {
        const Certificate c = certify_variant(built_in_book(), v);
        if (v == 21) {
            EXPECT_EQ(c.failure(), "variant 21: slips show: a member of body 2 is at 45 degrees");
            continue;
        }
        EXPECT_TRUE(c.passed()) << c.failure();
        EXPECT_EQ(c.checks.size(), 7u) << v;
    }
}

TEST(BookCertificate, EachCheckFailsOnAVariantChangedToBreakIt) {
    struct Case {
        const char* what;
        std::function<void(BookVariant&)> change;
        const char* check;
        const char* detail;  // part of the failed check's detail
    };
    const Case cases[] = {
        {"D apart in its two bodies", [](BookVariant& v) { point(v, 3, 'D').x = -8; }, "structure",
         "the letter D in two bodies is not one joint"},
        {"an unknown misnamed", [](BookVariant& v) { std::snprintf(v.unknowns[0], 4, "XQ"); }, "structure",
         "point A: its unknowns must be named XA"},
        {"both ends of E on body 3", [](BookVariant& v) {
             v.bodies[2].points[4] = {'E', 12, {9}, -9, 4};
             v.bodies[1].points[1] = {'L', 1, {8}, -9, 6};
             std::snprintf(v.unknowns[7], 4, "RL");
             v.bodies[2].points[1] = {'B', 2, {7}, -5, 2};
             std::snprintf(v.unknowns[6], 4, "RB");
             const double outline[] = {-1, 4, -5, -5, -5, -5, -6};
             std::copy(std::begin(outline), std::end(outline), v.bodies[2].outline);
         }, "structure", "both ends of E are on one body"},
        {"K where B is", [](BookVariant& v) {
             point(v, 3, 'K').y = 2;
             point(v, 2, 'E').y = 2;
             v.bodies[1].loads[1].y = 3;
         }, "structure", "the points B and K lie at one place"},
        {"a force off the outline", [](BookVariant& v) { v.bodies[0].loads[0].x = 1; }, "structure",
         "load 1 is off the outline"},
        {"the contact F pushing the other way", [](BookVariant& v) {
             // F as a contact at (0, 6), the senses of its ends exchanged: RF changes sign.
             point(v, 1, 'F').kind = 12;
             BookPoint& n = point(v, 3, 'N');
             n = {'F', 14, {10}, 0, 6};
         }, "one constraint works", "RE -23.7703, RF -18.6434"},
        {"a force of 9.3", [](BookVariant& v) { v.bodies[0].loads[0].fx = 9.3; }, "numbers",
         "load 1 of body 1 is 9.3 at 0 degrees"},
        {"F and N off the grid", [](BookVariant& v) {
             point(v, 1, 'F').y = 6.25;
             point(v, 3, 'N').y = 6.25;
         }, "numbers", "point F is off the 0.5 grid"},
        {"the origin far right", [](BookVariant& v) { v.origin[0] = 400; }, "schemes",
         "the scheme leaves its quarter in the bodies layout"},
        {"N over K", [](BookVariant& v) {
             point(v, 3, 'N').y = 4.5;
             point(v, 1, 'F').y = 4.5;
             v.bodies[0].loads[0].y = 3;
         }, "schemes", "the letters K and N overlap"},
        {"a force at 45 degrees", [](BookVariant& v) {
             v.bodies[1].loads[1].fx = 5.6569;
             v.bodies[1].loads[1].fy = -5.6569;
         }, "slips show", "load 2 of body 2 is at 45 degrees"},
    };
    for (const Case& c : cases) {
        const Certificate cert = certify_variant(changed_variant_one(c.change), 1);
        const CertificateCheck* k = check_named(cert, c.check);
        ASSERT_NE(k, nullptr) << c.what << ": " << cert.failure();
        EXPECT_FALSE(k->passed) << c.what;
        EXPECT_NE(k->detail.find(c.detail), std::string::npos) << c.what << ": " << k->detail;
        EXPECT_FALSE(cert.passed()) << c.what;
    }
}

// The first draw of the generator whose certificate fails `check` while the checks before
// it pass.
std::optional<VariantBook> draw_failing(const std::string& check) {
    for (int v = 1; v <= 30; ++v) {
        BookRandom random = BookRandom::for_variant(99, v);
        for (int draw = 0; draw < 3000; ++draw) {
            const auto drawn = draw_variant(random, v);
            if (!drawn) continue;
            VariantBook book;
            book.variants.assign(static_cast<std::size_t>(v), *drawn);
            const Certificate c = certify_variant(book, v);
            const CertificateCheck* k = check_named(c, check);
            if (k && !k->passed && check_named(c, "structure")->passed) return book;
        }
    }
    return std::nullopt;
}

// The test's own look at a case: rank by elimination with full pivoting, and the
// one-sided reaction. Unknown columns are those of the answer key's equations.
struct OwnCase {
    bool singular = false;
    std::array<double, 9> x{};
};

OwnCase own_case(const VariantBook& book, OneSidedCase c) {
    WorkingModel m;
    load_variant(m, book.count(), book);
    Matrix a = equilibrium_equations(m, c);
    OwnCase out;
    int column[9];
    for (int i = 0; i < 9; ++i) column[i] = i + 1;
    double largest = 0;
    for (int r = 1; r <= 9; ++r)
        for (int k = 1; k <= 9; ++k) largest = std::max(largest, std::fabs(a.at(r, k)));
    for (int k = 1; k <= 9; ++k) {
        int pr = k, pc = k;
        for (int r = k; r <= 9; ++r)
            for (int q = k; q <= 9; ++q)
                if (std::fabs(a.at(r, q)) > std::fabs(a.at(pr, pc))) pr = r, pc = q;
        if (std::fabs(a.at(pr, pc)) < largest * 1e-9) {
            out.singular = true;
            return out;
        }
        for (int q = 1; q <= 10; ++q) std::swap(a.at(k, q), a.at(pr, q));
        for (int r = 1; r <= 9; ++r) std::swap(a.at(r, k), a.at(r, pc));
        std::swap(column[k - 1], column[pc - 1]);
        for (int r = 1; r <= 9; ++r) {
            if (r == k) continue;
            const double f = a.at(r, k) / a.at(k, k);
            for (int q = 1; q <= 10; ++q) a.at(r, q) -= f * a.at(k, q);
        }
    }
    for (int k = 1; k <= 9; ++k) out.x[static_cast<std::size_t>(column[k - 1] - 1)] = a.at(k, 10) / a.at(k, k);
    return out;
}

TEST(BookCertificate, DrawsThatFailTheirChecksAreBrokenByTheTestsOwnComputation) {
    const auto singular = draw_failing("determinate");
    ASSERT_TRUE(singular);
    EXPECT_TRUE(own_case(*singular, OneSidedCase::E).singular || own_case(*singular, OneSidedCase::F).singular);

    const auto same_sign = draw_failing("one constraint works");
    ASSERT_TRUE(same_sign);
    const OwnCase e = own_case(*same_sign, OneSidedCase::E), f = own_case(*same_sign, OneSidedCase::F);
    if (!e.singular && !f.singular) {
        const bool one_positive = (e.x[8] > 0) != (f.x[8] > 0);
        EXPECT_TRUE(!one_positive || std::fabs(e.x[8]) < 0.5 || std::fabs(f.x[8]) < 0.5) << e.x[8] << " " << f.x[8];
    }

    const auto sizes = draw_failing("reactions");
    ASSERT_TRUE(sizes);
    bool out_of_range = false;
    for (const OneSidedCase c : {OneSidedCase::E, OneSidedCase::F}) {
        const OwnCase o = own_case(*sizes, c);
        out_of_range = out_of_range || o.singular;
        for (double r : o.x) out_of_range = out_of_range || std::fabs(r) > 200 || (std::fabs(r) > 1e-9 && std::fabs(r) < 0.05);
    }
    EXPECT_TRUE(out_of_range);
}

}  // namespace
}  // namespace q4
