#pragma once
// The certificate of a variant: the checks that make it a sound problem for a student, each
// computed anew from the book's data. A book whose every variant passes may be used; a
// generator draws again until its variant passes. The checks, in order:
//  1. structure: three bodies joined at C (1 and 2) and D (3 and 2, or 1), letters shared only by
//     joints and contact ends, unknowns as the kinds carry them, two one-sided constraints
//     of two ends each on a horizontal (12/14) or vertical (13/15) line, no two letters at
//     one place, outlines through
//     every point with the forces on them; when this fails the others are not tried;
//  2. determinate: in both cases the nine equations of the answer key have rank 9 and a
//     condition number (1-norm) below kConditionBound;
//  3. one constraint works: exactly one of RE, RF is positive, neither within 0.5 of zero;
//  4. reactions: every unknown of both cases at most 200 in size and, unless it is zero
//     (within 1e-9, as symmetry makes it), not within 0.05 of zero;
//  5. numbers: points and forces on the 0.5 grid within 15 of A, one couple (at 100, 100),
//     forces and the couple multiples of 0.5 up to 20, forces at multiples of 15 degrees,
//     their components given to 4 decimals;
//  6. schemes: the whole construction fits every quarter of both layouts, apart from its
//     neighbours, with no two letters of different points overlapping;
//  7. slips show: every slip the practice mode names, for every unknown and load, changes
//     at least one number of some equation of the standard set (projections on x and y,
//     moments about each point, for each of the seven systems, in both cases) by more than
//     the 0.01 tolerance; no load and no member at 45 degrees.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/variant_book.hpp"
#include "data/working_model.hpp"

namespace q4 {

inline constexpr double kConditionBound = 5000;

struct CertificateCheck {
    std::string name;    // as listed above: "structure", "determinate", ...
    bool passed = false;
    std::string detail;  // the numbers behind the verdict, or what failed
};

struct Certificate {
    int variant = 0;
    std::vector<CertificateCheck> checks;
    double re = 0, rf = 0;  // the one-sided reactions of both cases (0 when singular)
    bool passed() const;
    // The first failed check as "variant N: name: detail"; empty when all passed.
    std::string failure() const;
};

// Variant v (1..book.count()) of the book. Never throws for bad data: a check that cannot
// be computed fails with the reason.
Certificate certify_variant(const VariantBook& book, int v);

// The first check of any variant that fails, as Certificate::failure says it; empty when
// every variant passes.
std::string book_failure(const VariantBook& book);

// The parts of the certificate, for the certificate and its tests.
CertificateCheck structure_check(const VariantBook& book, int v);
CertificateCheck scheme_check(const VariantBook& book, int v);
CertificateCheck slips_check(const VariantBook& book, int v);

// The pixels the whole construction covers in a scheme, relative to its origin, and the
// origin that puts it best inside every quarter of both layouts of variant v (the
// variant's number fixes the shift of the reactions layout); none when it cannot fit.
struct PixelBox {
    int x0 = 1 << 20, x1 = -(1 << 20), y0 = 1 << 20, y1 = -(1 << 20);
    void add(int x, int y);
};
PixelBox scheme_box(const WorkingModel& m);
std::optional<std::array<int, 2>> fitting_origin(const PixelBox& box, int v);

// The lines of body 1..3's outline in model units, as far as the program is well formed.
struct ModelSegment {
    double x1, y1, x2, y2;
};
std::vector<ModelSegment> outline_segments(const VariantBook& book, int v, int body);

}  // namespace q4
