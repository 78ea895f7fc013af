#include "reactions/picture_rules.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bodies/body_systems.hpp"
#include "data/load_variant.hpp"

namespace q4 {
namespace {

TEST(PictureFitsKind, EveryKindAcceptsExactlyItsCodes) {
    struct Case {
        int kind;
        std::set<int> accepted;
    };
    const Case cases[] = {
        {1, {2, 4, 26}},
        {2, {3, 5, 26}},
        {3, {6, 7, 8, 9, 29}},
        {4, {10, 12, 14, 16, 27, 28}},
        {5, {11, 13, 15, 17, 27, 28}},
        {6, {18, 19, 20, 21, 22, 23, 24, 25, 30, 31}},
        {12, {2}},
        {13, {3}},
        {14, {4}},
        {15, {5}},
    };
    for (const Case& c : cases)
        for (int code = 1; code <= 31; ++code)
            EXPECT_EQ(picture_fits_kind(c.kind, code), c.accepted.count(code) == 1)
                << "kind " << c.kind << ", code " << code;
}

TEST(PictureFitsKind, KindsOutsideTheTableAreNotChecked) {
    for (int kind : {0, 7, 11, 16, -1})
        for (int code = 1; code <= 31; ++code)
            EXPECT_TRUE(picture_fits_kind(kind, code)) << "kind " << kind << ", code " << code;
}

TEST(PictureFitsKind, FreeForceOnTheAxisCountsAsItsFixedPicture) {
    // A one-sided end of sense +x answered with the free single force: at exactly 0
    // degrees it is picture 2, at half a degree it stays free and is refused.
    EXPECT_TRUE(picture_fits_kind(12, normalised_code(26, 0, 0)));
    EXPECT_FALSE(picture_fits_kind(12, normalised_code(26, 0.5, 0)));
}

TEST(OppositePictures, ExactlyTheListedPairsInEitherOrder) {
    const std::set<std::pair<int, int>> pairs = {
        {2, 4},   {3, 5},   {6, 9},   {7, 8},   {10, 16}, {11, 17}, {12, 14}, {13, 15},
        {18, 25}, {19, 24}, {20, 23}, {21, 22}, {26, 26}, {27, 28}, {29, 29}, {30, 31}};
    for (int a = 0; a <= 32; ++a)
        for (int b = 0; b <= 32; ++b) {
            const bool listed = pairs.count({a, b}) == 1 || pairs.count({b, a}) == 1;
            EXPECT_EQ(opposite_pictures(a, b), listed) << a << " and " << b;
        }
    EXPECT_FALSE(opposite_pictures(1, 1));  // no reaction has no opposite
}

TEST(NestedSystems, OneContainsTheOther) {
    // The bodies of each system; two different systems are nested when the bodies of one
    // are among those of the other.
    const std::vector<std::set<int>> bodies = {
        {}, {1}, {2}, {3}, {1, 2, 3}, {1, 2}, {1, 3}, {2, 3}};
    auto within = [](const std::set<int>& x, const std::set<int>& y) {
        for (int b : x)
            if (y.count(b) == 0) return false;
        return true;
    };
    for (int a = 1; a <= 7; ++a)
        for (int b = 1; b <= 7; ++b) {
            const auto& A = bodies[static_cast<std::size_t>(a)];
            const auto& B = bodies[static_cast<std::size_t>(b)];
            const bool expected = a == b ? a == 4 : within(A, B) || within(B, A);
            EXPECT_EQ(nested_systems(a, b), expected) << a << " and " << b;
        }
    EXPECT_FALSE(nested_systems(0, 4));
    EXPECT_FALSE(nested_systems(4, 8));
}

TEST(NormalisedCode, AxisAnglesGiveTheFixedPicture) {
    struct Case {
        int code;
        double a, b;
        int expected;
    };
    const Case cases[] = {
        {26, 0, 0, 2},          {26, 90, 0, 3},         {26, 180, 0, 4},
        {26, 270, 0, 5},        {26, -0.000001, 0, 26}, {26, 359.99999, 0, 26},
        {26, 0.5, 0, 26},       {26, 90, 45, 3},  // B means nothing to one force
        {27, 0, 0, 14},         {27, 90, 0, 15},        {27, 180, 0, 16},
        {27, 270, 0, 17},       {27, 45, 0, 27},        {28, 0, 0, 10},
        {28, 90, 0, 11},        {28, 180, 0, 12},       {28, 270, 0, 13},
        {28, 300, 0, 28},       {29, 0, 90, 6},         {29, 0, 270, 7},
        {29, 180, 90, 8},       {29, 180, 270, 9},      {29, 90, 0, 29},
        {29, 0, 0, 29},         {29, 0, 180, 29},       {29, 30, 90, 29},
        {30, 0, 90, 18},        {30, 0, 270, 19},       {30, 180, 90, 20},
        {30, 180, 270, 21},     {30, 270, 180, 30},     {31, 0, 90, 22},
        {31, 0, 270, 23},       {31, 180, 90, 24},      {31, 180, 270, 25},
        {31, 90, 180, 31},      {2, 90, 0, 2},          {1, 0, 0, 1},
        {25, 0, 90, 25},
    };
    for (const Case& c : cases)
        EXPECT_EQ(normalised_code(c.code, c.a, c.b), c.expected)
            << "code " << c.code << " at " << c.a << ", " << c.b;
}

TEST(NormalisePicture, RewritesThePointAndKeepsTheAngles) {
    WorkingModel m;
    m.PointPicture.at(3, 2) = 31;
    m.PointAngleA.at(3, 2) = 180;
    m.PointAngleB.at(3, 2) = 90;
    normalise_picture(m, 3, 2);
    EXPECT_EQ(m.PointPicture.at(3, 2), 24);
    EXPECT_EQ(m.PointAngleA.at(3, 2), 180);
    EXPECT_EQ(m.PointAngleB.at(3, 2), 90);
}

TEST(ComponentNames, ByTheComponentsOfThePicture) {
    struct Case {
        int code;
        ComponentNames expected;
    };
    const Case cases[] = {
        {2, {"RC", "RC", "O"}},   {5, {"RC", "RC", "O"}},   {26, {"RC", "RC", "O"}},
        {6, {"XC", "YC", "O"}},   {9, {"XC", "YC", "O"}},   {29, {"XC", "YC", "O"}},
        {10, {"RC", "RC", "MC"}}, {17, {"RC", "RC", "MC"}}, {27, {"RC", "RC", "MC"}},
        {28, {"RC", "RC", "MC"}}, {18, {"XC", "YC", "MC"}}, {25, {"XC", "YC", "MC"}},
        {30, {"XC", "YC", "MC"}}, {31, {"XC", "YC", "MC"}},
        // No reactions and codes outside the catalogue leave the names alone.
        {1, {"a", "b", "c"}},     {0, {"a", "b", "c"}},     {32, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        ComponentNames names{"a", "b", "c"};
        component_names(c.code, 'C', names);
        EXPECT_EQ(names, c.expected) << "code " << c.code;
    }
}

TEST(InnerPoints, OfTheBuiltSystems) {
    WorkingModel m;
    load_variant(m, 1);
    build_systems(m);
    struct Case {
        int s;
        char letter;
        bool inner;
    };
    const Case cases[] = {{1, 'C', false}, {5, 'C', true},  {5, 'E', false}, {6, 'F', true},
                          {6, 'N', true},  {6, 'K', false}, {7, 'E', true},  {7, 'K', true},
                          {4, 'A', false}, {4, 'D', true}};
    for (const Case& c : cases)
        EXPECT_EQ(is_inner_point(m, c.s, c.letter), c.inner) << c.s << " " << c.letter;
}

TEST(IdleConstraintEnd, TheOtherConstraintOfTheCase) {
    for (char letter : {'E', 'K', 'F', 'N', 'A', 'C'}) {
        const bool f_side = letter == 'F' || letter == 'N';
        const bool e_side = letter == 'E' || letter == 'K';
        EXPECT_EQ(idle_constraint_end(OneSidedCase::E, letter), f_side) << letter;
        EXPECT_EQ(idle_constraint_end(OneSidedCase::F, letter), e_side) << letter;
    }
}

TEST(SchemePageOfItem, ThePageOfTheItemsPlace) {
    WorkingModel m;
    const int systems[] = {4, 1, 2, 3, 5, 6};
    for (int s : systems) m.ChosenSystem.at(++m.ChosenCount) = s;
    const int pages[] = {0, 0, 0, 0, 1, 1};  // places 1, 2, 3, 4, 6, 7
    for (int q = 1; q <= 6; ++q) EXPECT_EQ(scheme_page_of_item(m, q), pages[q - 1]) << q;

    WorkingModel n;
    const int without_whole[] = {1, 2, 3, 5};  // places 2, 3, 4, 6
    for (int s : without_whole) n.ChosenSystem.at(++n.ChosenCount) = s;
    EXPECT_EQ(scheme_page_of_item(n, 3), 0);
    EXPECT_EQ(scheme_page_of_item(n, 4), 1);
}

}  // namespace
}  // namespace q4
