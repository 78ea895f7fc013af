#include <gtest/gtest.h>

#include "data/load_variant.hpp"
#include "data/variant_db.hpp"

namespace q4 {
namespace {

TEST(LoadVariant, VariantOne) {
    WorkingModel m;
    m.PointAngleA.at(2, 3) = 45;
    m.PointAngleB.at(7, 10) = 10;
    load_variant(m, 1);
    EXPECT_EQ(m.PointCount.at(1), 3);
    EXPECT_EQ(m.PointCount.at(2), 3);
    EXPECT_EQ(m.PointCount.at(3), 4);
    EXPECT_EQ(m.SystemName.at(1), "AFC");
    EXPECT_EQ(m.SystemName.at(2), "CED");
    EXPECT_EQ(m.SystemName.at(3), "DBKN");
    EXPECT_EQ(m.LoadCount.at(1), 1);
    EXPECT_EQ(m.LoadCount.at(2), 2);
    EXPECT_EQ(m.LoadCount.at(3), 1);
    const char* names[] = {"XA", "YA", "XC", "YC", "XD", "YD", "XB", "YB", "RE", "RF"};
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(m.UnknownName.at(i), names[i - 1]);
    EXPECT_EQ(m.PointLetter.at(3, 3), 'K');
    EXPECT_EQ(m.PointKind.at(3, 3), 14);
    EXPECT_EQ(m.PointUnknowns.at(3, 3).at(1), 1);
    EXPECT_EQ(m.PointUnknowns.at(3, 3).at(2), 9);
    EXPECT_EQ(m.PointXY.at(2, 2).at(1), -9);
    EXPECT_EQ(m.PointXY.at(2, 2).at(2), 4);
    EXPECT_EQ(m.LoadValue.at(2, 2).at(1), 6.9282);
    EXPECT_EQ(m.LoadXY.at(3, 1).at(1), 100);
    EXPECT_EQ(m.BodyOutline.at(2).at(2), 9);
    EXPECT_EQ(m.SchemeOriginX, 240);
    EXPECT_EQ(m.SchemeOriginY, 80);
    EXPECT_EQ(m.PointAngleA.at(2, 3), 0);
    EXPECT_EQ(m.PointAngleB.at(7, 10), 0);
}

TEST(LoadVariant, EmptySlotsAreCopiedAndTheRestIsLeft) {
    WorkingModel m;
    m.PointLetter.at(1, 5) = 'Z';
    m.PointLetter.at(3, 6) = 'Z';
    m.PointKind.at(3, 6) = 9;
    m.PointLetter.at(1, 6) = 'Q';  // beyond the database's slots: left alone
    m.PointCount.at(4) = 7;
    m.LoadXY.at(1, 6).at(1) = 3;
    load_variant(m, 1);
    EXPECT_EQ(m.PointLetter.at(1, 5), 'O');
    EXPECT_EQ(m.PointLetter.at(3, 6), 'O');
    EXPECT_EQ(m.PointKind.at(3, 6), 0);
    EXPECT_EQ(m.PointLetter.at(1, 6), 'Q');
    EXPECT_EQ(m.PointCount.at(4), 7);
    EXPECT_EQ(m.LoadXY.at(1, 6).at(1), 3);
}

TEST(LoadVariant, EveryVariantMatchesTheDatabase) {
    for (int v = 1; v <= 30; ++v) {
        WorkingModel m;
        load_variant(m, v);
        for (int body = 1; body <= 3; ++body) {
            EXPECT_EQ(m.PointCount.at(body), DbPointCount(v, body));
            EXPECT_EQ(m.LoadCount.at(body), DbLoadCount(v, body));
            for (int s = 1; s <= db_point_slots(body); ++s) {
                EXPECT_EQ(m.PointXY.at(body, s), DbPointXY(v, body, s));
                EXPECT_EQ(m.PointUnknowns.at(body, s), DbPointUnknowns(v, body, s));
            }
            for (int s = 1; s <= kDbLoadSlots; ++s) EXPECT_EQ(m.LoadXY.at(body, s), DbLoadXY(v, body, s));
        }
    }
    // The filler slot is copied like any other.
    WorkingModel m;
    load_variant(m, 12);
    EXPECT_EQ(m.LoadXY.at(2, 3).at(1), 7);
    EXPECT_EQ(m.LoadCount.at(2), 2);
}

TEST(LoadVariant, BadVariantChangesNothing) {
    WorkingModel m;
    EXPECT_THROW(load_variant(m, 0), std::out_of_range);
    EXPECT_THROW(load_variant(m, 31), std::out_of_range);
    EXPECT_EQ(m.PointCount.at(1), 0);
    EXPECT_EQ(m.PointLetter.at(1, 1), '\0');
}

}  // namespace
}  // namespace q4
