#include "data/load_variant.hpp"

#include "data/variant_db.hpp"

namespace q4 {

void load_variant(WorkingModel& m, int v) {
    for (int body = 1; body <= 3; ++body)
        for (int slot = 1; slot <= db_point_slots(body); ++slot)
            m.PointUnknowns.at(body, slot) = DbPointUnknowns(v, body, slot);
    for (int body = 1; body <= 3; ++body)
        for (int slot = 1; slot <= db_point_slots(body); ++slot)
            m.PointLetter.at(body, slot) = DbPointLetter(v, body, slot);
    for (int body = 1; body <= 3; ++body)
        for (int slot = 1; slot <= db_point_slots(body); ++slot)
            m.PointKind.at(body, slot) = DbPointKind(v, body, slot);
    for (int body = 1; body <= 3; ++body) m.PointCount.at(body) = DbPointCount(v, body);
    for (int body = 1; body <= 3; ++body) m.SystemName.at(body) = DbBodyName(v, body);
    for (int body = 1; body <= 3; ++body) m.LoadCount.at(body) = DbLoadCount(v, body);
    for (int body = 1; body <= 3; ++body) {
        for (int slot = 1; slot <= db_point_slots(body); ++slot)
            m.PointXY.at(body, slot) = DbPointXY(v, body, slot);
        for (int slot = 1; slot <= kDbLoadSlots; ++slot)
            m.LoadXY.at(body, slot) = DbLoadXY(v, body, slot);
    }
    for (int body = 1; body <= 3; ++body)
        for (int slot = 1; slot <= kDbLoadSlots; ++slot)
            m.LoadValue.at(body, slot) = DbLoadValue(v, body, slot);
    for (int i = 1; i <= 10; ++i) m.UnknownName.at(i) = DbUnknownName(v, i);
    for (int body = 1; body <= 3; ++body) m.BodyOutline.at(body) = DbBodyOutline(v, body);
    m.PointAngleA.fill(0.0);
    m.PointAngleB.fill(0.0);
    const Table1<int, 2> origin = DbSchemeOrigin(v);
    m.SchemeOriginX = origin.at(1);
    m.SchemeOriginY = origin.at(2);
}

}  // namespace q4
