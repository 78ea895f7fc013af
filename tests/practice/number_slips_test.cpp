/*
 * Types mistaken numbers into equations of known systems and checks which slips the diagnosis
 * names for them. A table row joins a setup, an equation frame and a column with a function that
 * makes the number; name_of sends it through fitting_slips and diagnosis_name, and the resulting
 * text is compared. The setups are constant and shared between the tests. Many of the numbers
 * start from the setup's own right number, so these tables lean on the last test, which holds that
 * number against correct_number.
 */
#include "practice/number_slips.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "data/codes.hpp"
#include "practice/slip_text.hpp"
#include "slip_fixture.hpp"

namespace q4::testing {
namespace {

// Variant 1, the three bodies; variant 7 with the sliding joint C (RC and the couple MC);
// variant 14 with hinge A drawn as two inclined forces at 30 and 120 degrees, and the
// sliding joint D (RD and the couple MD).
const SlipSetup& v1() {
    // Built at the first call and kept, so every later case reads the same constant setup instead
    // of building it again.
    static const SlipSetup s(1, {1, 2, 3});
    return s;
}
const SlipSetup& v7() {
    static const SlipSetup s(7, {1, 2, 3});
    return s;
}
const SlipSetup& v14() {
    static const SlipSetup s(14, {1, 2, 3}, DiagramStrategy{"", "", "A", 30, 120});
    return s;
}

// One number typed into one column of one equation, with the text the diagnosis must give for it.
struct Case {
    const char* what;
    // A function rather than an object, so a row only says which variant it wants and the setup is
    // fetched when the case runs.
    const SlipSetup& (*setup)();
    EquationFrame frame;
    // 1 to 9 are the unknowns, whose order depends on the variant; kFreeTermColumn is the column
    // of the loads.
    int column;
    // Given the same setup and frame as the diagnosis, so a mistaken number is derived from the
    // data it will be judged by.
    std::function<double(const SlipSetup&, const EquationFrame&)> typed;
    // Names of several fitting slips are joined by "или", so an exact match also shows that no
    // further kind of slip was named.
    const char* diagnosis;
};

// The text depends on this one number and its column: the rest of the student's row is not passed,
// unlike in a diagnosis of a whole typed row.
std::string name_of(const Case& c) {
    const SlipSetup& s = c.setup();
    const double typed = c.typed(s, c.frame);
    return diagnosis_name(c.column, fitting_slips(s.m, c.frame, c.column, typed));
}

using S = SlipSetup;
const EquationFrame kV1Body2AboutD = S::moments(2, -9, 0);
// The first angle is the axis of the equation, the second the other axis of the picture, onto
// which a student may project by mistake.
const EquationFrame kV1Body2Ox = S::projections(2, 0, 90);
// C (0, 8) is straight above A, so the vertical YC has no moment here; the 8 typed in the test is
// the distance between the points, not an arm.
const EquationFrame kV1Body1AboutA = S::moments(1, 0, 0);
// A couple has no projection, so the right coefficient of MC is 0 and a typed 1 is a term too
// many.
const EquationFrame kV7Body1Ox = S::projections(1, 0, 90);
const EquationFrame kV7Body1AboutA = S::moments(1, 0, 0);
// The given couple of 5 has the same moment about any point, so a wrong sign shifts the free term
// by twice that, 10, wherever the point is chosen.
const EquationFrame kV7Body3AboutB = S::moments(3, 4, 2);
const EquationFrame kV7Body3Oy = S::projections(3, 90, 0, 2);
// These axes are not at right angles, which keeps two slips apart. XA at 30 degrees is 10 degrees
// from the axis at 20: the right number is cos 10 = 0.985, the sine gives 0.174 and the axis at
// 100 gives cos 70 = 0.342. With perpendicular axes the last two would have the same size.
const EquationFrame kV14Body1Inclined = S::projections(1, 20, 100);  // axis picture 5
const EquationFrame kV14Body2AboutC = S::moments(2, -8, 7);

// Unknowns of the variants by column: variant 1 XA YA XC YC XD YD XB YB RE; variant 7
// XA YA XB YB RC MC XD YD RE; variant 14 XA YA XB YB XC YC RD MD RE.
TEST(NumberSlips, EachPerturbationTypedIsNamed) {
    // The free-term cases take one load's share out of the right total and put the mistaken share
    // in. The inclined load is 8 with the projection 8 cos 30 = 6.9282, so "whole" puts in 8 and
    // the sine puts in 4. Changing a share twice over turns its sign: the load 13.5 at (-4.5, 8)
    // has the horizontal arm 4.5 to D (-9, 0), hence 2 * 4.5 * 13.5, while the arm dy replaces 4.5
    // by 8.
    const Case cases[] = {
        {"v1 sign of YC", v1, kV1Body2AboutD, 4,
         [](const S& s, const EquationFrame& f) { return -s.correct(f, 4); }, "знак"},
        {"v1 arm of YC taken as dy", v1, kV1Body2AboutD, 4,
         [](const S& s, const EquationFrame& f) { return s.arm_slip(f, 4, 1); }, "плечо"},
        {"v1 arm of XC taken as the distance", v1, kV1Body2AboutD, 3,
         [](const S& s, const EquationFrame& f) { return s.arm_slip(f, 3, 2); }, "плечо"},
        {"v1 XC about E", v1, kV1Body2AboutD, 3,
         [](const S& s, const EquationFrame& f) { return s.about_point(f, 'E', 3); },
         "точка моментов"},
        {"v1 YC projected on Oy", v1, kV1Body2Ox, 4,
         [](const S& s, const EquationFrame& f) { return s.on_axis(f, 90, 4); }, "другая ось"},
        {"v1 XA of body 1 in body 2", v1, kV1Body2Ox, 1,
         [](const S&, const EquationFrame&) { return 1.0; }, "лишнее слагаемое"},
        {"v1 the inclined load taken whole", v1, kV1Body2Ox, kFreeTermColumn,
         [](const S& s, const EquationFrame& f) { return s.correct(f, 10) + 6.9282 - 8; },
         "сила целиком"},
        {"v1 the inclined load with sin for cos", v1, kV1Body2Ox, kFreeTermColumn,
         [](const S& s, const EquationFrame& f) { return s.correct(f, 10) + 6.9282 - 4; },
         "sin и cos"},
        {"v1 load at (-9, 2) left out", v1, kV1Body2AboutD, kFreeTermColumn,
         [](const S& s, const EquationFrame& f) { return s.correct(f, 10) - 2 * 6.9282; },
         "пропущенная нагрузка"},
        {"v1 load at (-4.5, 8) of the wrong sign", v1, kV1Body2AboutD, kFreeTermColumn,
         [](const S& s, const EquationFrame& f) { return s.correct(f, 10) - 2 * 4.5 * 13.5; },
         "знак нагрузки"},
        {"v1 load at (-4.5, 8) with the arm dy", v1, kV1Body2AboutD, kFreeTermColumn,
         [](const S& s, const EquationFrame& f) { return s.correct(f, 10) - 4.5 * 13.5 + 8 * 13.5; },
         "плечо"},
        {"v1 the load of body 1 in body 2", v1, kV1Body2AboutD, kFreeTermColumn,
         [](const S& s, const EquationFrame& f) { return s.correct(f, 10) + 4.5 * 9; },
         "нагрузка другого тела"},
        {"v1 the free term of the wrong sign", v1, kV1Body2AboutD, kFreeTermColumn,
         [](const S& s, const EquationFrame& f) { return -s.correct(f, 10); },
         "знак свободного члена"},
        {"v1 YC through A given a moment", v1, kV1Body1AboutA, 4,
         [](const S&, const EquationFrame&) { return 8.0; }, "лишнее слагаемое"},
        {"v7 the couple MC projected", v7, kV7Body1Ox, 6,
         [](const S&, const EquationFrame&) { return 1.0; }, "лишнее слагаемое"},
        {"v7 the couple MC of the wrong sense", v7, kV7Body1AboutA, 6,
         [](const S& s, const EquationFrame& f) { return -s.correct(f, 6); }, "знак"},
        {"v14 inclined XA left out", v14, kV14Body1Inclined, 1,
         [](const S&, const EquationFrame&) { return 0.0; }, "пропущенное слагаемое"},
        {"v7 the given couple of the wrong sign", v7, kV7Body3AboutB, kFreeTermColumn,
         [](const S& s, const EquationFrame& f) { return s.correct(f, 10) + 10; }, "знак нагрузки"},
        {"v7 the given couple in a projection", v7, kV7Body3Oy, kFreeTermColumn,
         [](const S& s, const EquationFrame& f) { return s.correct(f, 10) - 5; }, "лишнее слагаемое"},
        {"v14 inclined XA with sin for cos", v14, kV14Body1Inclined, 1,
         [](const S& s, const EquationFrame& f) { return s.sin_for_cos(f, 1); }, "sin и cos"},
        {"v14 inclined XA taken whole", v14, kV14Body1Inclined, 1,
         [](const S&, const EquationFrame&) { return 1.0; }, "сила целиком"},
        {"v14 inclined XA on the other axis", v14, kV14Body1Inclined, 1,
         [](const S& s, const EquationFrame& f) { return s.on_axis(f, 100, 1); }, "другая ось"},
        {"v14 sign of inclined YA", v14, kV14Body1Inclined, 2,
         [](const S& s, const EquationFrame& f) { return -s.correct(f, 2); }, "знак"},
        {"v14 the couple MD left out", v14, kV14Body2AboutC, 8,
         [](const S&, const EquationFrame&) { return 0.0; }, "пропущенное слагаемое"},
        {"v14 arm of RD taken as dx", v14, kV14Body2AboutC, 7,
         [](const S& s, const EquationFrame& f) { return s.arm_slip(f, 7, 0); }, "плечо"},
        {"v14 RD about E", v14, kV14Body2AboutC, 7,
         [](const S& s, const EquationFrame& f) { return s.about_point(f, 'E', 7); },
         "точка моментов"},
        {"v14 RE through C given its distance", v14, kV14Body2AboutC, 9,
         [](const S&, const EquationFrame&) { return 5.0; }, "лишнее слагаемое"},
    };
    for (const Case& c : cases) EXPECT_EQ(name_of(c), c.diagnosis) << c.what;
}

// Two slips that give the same number are named together; a number no slip gives is
// only wrong; a right number, or a slip that gives the right number, names nothing.
TEST(NumberSlips, AmbiguousPlainAndRight) {
    // The pairs come from the geometry. RE acts along x at height 4, halfway between D at 0 and C
    // at 8, so its arms to the two points are equal and opposite, and a changed sign looks like a
    // changed point. A force through C has no moment about C, which gives the same 0 as leaving it
    // out; XC likewise gives 0 on Oy. The last number is 0.005 off, near enough to count as right,
    // so no slip is named.
    const Case cases[] = {
        {"v1 RE about C is its sign about D", v1, kV1Body2AboutD, 9,
         [](const S& s, const EquationFrame& f) { return -s.correct(f, 9); },
         "знак или точка моментов"},
        {"v1 XC left out, or moments about C", v1, kV1Body2AboutD, 3,
         [](const S&, const EquationFrame&) { return 0.0; }, "точка моментов или пропущенное слагаемое"},
        {"v7 RC left out, or moments about C", v7, kV7Body1AboutA, 5,
         [](const S&, const EquationFrame&) { return 0.0; }, "точка моментов или пропущенное слагаемое"},
        {"v1 XC in body 2's Ox left out, or projected on Oy", v1, kV1Body2Ox, 3,
         [](const S&, const EquationFrame&) { return 0.0; }, "другая ось или пропущенное слагаемое"},
        {"v1 the inclined load with both functions exchanged", v1, kV1Body2Ox, kFreeTermColumn,
         [](const S& s, const EquationFrame& f) { return s.correct(f, 10) + 6.9282 + 4; },
         "sin и cos или другая ось"},
        {"v1 a number nothing explains", v1, kV1Body2AboutD, 4,
         [](const S&, const EquationFrame&) { return 123.456; }, "неверное число"},
        {"v1 the right number", v1, kV1Body2AboutD, 4,
         [](const S& s, const EquationFrame& f) { return s.correct(f, 4) + 0.005; },
         "неверное число"},
    };
    for (const Case& c : cases) EXPECT_EQ(name_of(c), c.diagnosis) << c.what;
    // At 45 degrees sin and cos are the same number: no such slip is named.
    SlipSetup at45(14, {1, 2, 3}, DiagramStrategy{"", "", "A", 45, 135});
    const EquationFrame ox = S::projections(1, 0, 90);
    // Candidates are listed before they are compared with the right number, so a sine slip may
    // still appear here; it is fitting_slips that must drop it.
    for (const Slip& s : slip_candidates(at45.m, ox, 1)) {
        if (s.kind != SlipKind::SinCos) continue;
        // The slip's own value is typed, which would fit exactly if it were wrong. Here it is the
        // right number, as sin 45 = cos 45 = 0.7071, so nothing may be named.
        EXPECT_TRUE(fitting_slips(at45.m, ox, 1, s.value).empty()) << s.value;
    }
}

// The arm of a force measured to another point of its system: named alone where nothing
// else gives the number, beside the slips that give it too, and said with both points.
TEST(NumberSlips, TheArmMeasuredToAnotherPoint) {
    // Made inside the test because finding a point by its letter needs the points of the built
    // setup.
    const EquationFrame body2_about_e = v1().about(2, 'E');
    const EquationFrame body3_about_d = v1().about(3, 'D');
    // In the XC case E is again halfway in height: C is 4 above it and D 4 below, so measuring to
    // D gives the right number with its sign turned, and both slips must be named.
    const Case cases[] = {
        {"v1 RE with the arm to C", v1, kV1Body2AboutD, 9,
         [](const S& s, const EquationFrame& f) { return s.arm_to(f, 9, 'C'); },
         "плечо до другой точки"},
        {"v1 XB with the arm to N", v1, body3_about_d, 7,
         [](const S& s, const EquationFrame& f) { return s.arm_to(f, 7, 'N'); },
         "плечо до другой точки"},
        {"v1 XC with the arm to D, or its sign", v1, body2_about_e, 3,
         [](const S& s, const EquationFrame& f) { return s.arm_to(f, 3, 'D'); },
         "знак или плечо до другой точки"},
        {"v1 XB with the arm to K, or only dy", v1, body3_about_d, 7,
         [](const S& s, const EquationFrame& f) { return s.arm_to(f, 7, 'K'); },
         "плечо или плечо до другой точки"},
    };
    for (const Case& c : cases) EXPECT_EQ(name_of(c), c.diagnosis) << c.what;

    const SlipSetup& s = v1();
    const double typed = s.arm_to(kV1Body2AboutD, 9, 'C');
    EXPECT_NEAR(typed, -8, 1e-9);  // the student's -8 where -4 is right
    // With a single fitting slip the hint can be definite: it names the force, the point wrongly
    // used and the point where the force is applied. C is 8 above D and E is 4 above it, which is
    // how -4 became -8.
    EXPECT_EQ(hint_sentences(s.m, kV1Body2AboutD, 9, fitting_slips(s.m, kV1Body2AboutD, 9, typed)),
              std::vector<std::string>{
                  "Похоже, плечо силы RE взято до точки C, а не до точки E, где она приложена."});
}

// Compares two calculations of the right number, the program's and the setup's. If they parted,
// the tables above would be perturbing a number that the program does not hold to be right.
TEST(NumberSlips, TheCorrectNumberIsTheStudentsOwn) {
    // Covers the free term as well as the nine unknowns, with inclined axes and a moment point
    // (1.5, -2) given by bare coordinates, so agreement is not limited to the frames used in the
    // tables.
    for (const SlipSetup* s : {&v1(), &v7(), &v14()})
        for (const EquationFrame& f : {S::projections(1, 0, 90), S::projections(2, 90, 0, 2),
                                       S::projections(3, 20, 100), S::moments(1, 1.5, -2),
                                       S::moments(3, 0, 0)})
            for (int c = 1; c <= kFreeTermColumn; ++c)
                EXPECT_NEAR(correct_number(s->m, f, c), s->correct(f, c), 1e-9)
                    << "variant " << s->v.number << " system " << f.system << " column " << c;
}

}  // namespace
}  // namespace q4::testing
