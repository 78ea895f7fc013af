/*
 * Copies one variant of a book into the working model, field by field, through the Db accessors.
 * Rows 1 to 3 stand for the three bodies, and indices start at 1. The loops read nothing back from
 * the model, so their order among themselves does not matter.
 */
#include "data/load_variant.hpp"

#include "data/variant_db.hpp"

namespace q4 {

void load_variant(WorkingModel& m, int v, const VariantBook& book) {
    // Runs to the slots the database has for the body, not to the variant's point count, so slots
    // beyond that count are overwritten too and keep nothing of a variant loaded before.
    for (int body = 1; body <= 3; ++body)
        for (int slot = 1; slot <= db_point_slots(body); ++slot)
            m.PointUnknowns.at(body, slot) = DbPointUnknowns(v, body, slot, book);
    for (int body = 1; body <= 3; ++body)
        for (int slot = 1; slot <= db_point_slots(body); ++slot)
            m.PointLetter.at(body, slot) = DbPointLetter(v, body, slot, book);
    for (int body = 1; body <= 3; ++body)
        for (int slot = 1; slot <= db_point_slots(body); ++slot)
            m.PointKind.at(body, slot) = DbPointKind(v, body, slot, book);
    for (int body = 1; body <= 3; ++body) m.PointCount.at(body) = DbPointCount(v, body, book);
    for (int body = 1; body <= 3; ++body) m.SystemName.at(body) = DbBodyName(v, body, book);
    for (int body = 1; body <= 3; ++body) m.LoadCount.at(body) = DbLoadCount(v, body, book);
    for (int body = 1; body <= 3; ++body) {
        for (int slot = 1; slot <= db_point_slots(body); ++slot)
            m.PointXY.at(body, slot) = DbPointXY(v, body, slot, book);
        for (int slot = 1; slot <= kDbLoadSlots; ++slot)
            m.LoadXY.at(body, slot) = DbLoadXY(v, body, slot, book);
    }
    for (int body = 1; body <= 3; ++body)
        for (int slot = 1; slot <= kDbLoadSlots; ++slot)
            m.LoadValue.at(body, slot) = DbLoadValue(v, body, slot, book);
    for (int i = 1; i <= 10; ++i) m.UnknownName.at(i) = DbUnknownName(v, i, book);
    for (int body = 1; body <= 3; ++body) m.BodyOutline.at(body) = DbBodyOutline(v, body, book);
    // The angles are not read from the book; zeroing them drops those left from earlier work.
    m.PointAngleA.fill(0.0);
    m.PointAngleB.fill(0.0);
    const Table1<int, 2> origin = DbSchemeOrigin(v, book);
    m.SchemeOriginX = origin.at(1);
    m.SchemeOriginY = origin.at(2);
}

}  // namespace q4
