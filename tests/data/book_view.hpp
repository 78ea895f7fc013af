#pragma once
// Test helpers: one variant of the database seen as bodies of points and loads, read only
// through the Db lookups, so that the checks test what the program will load.

#include <string>
#include <vector>

#include "data/variant_db.hpp"

namespace q4::testing {

struct ViewPoint {
    char letter;
    int kind;
    std::vector<int> unknowns;
    double x, y;
};

struct ViewLoad {
    double x, y, fx, fy, m;
};

struct ViewBody {
    std::string name;
    std::vector<ViewPoint> points;
    std::vector<ViewLoad> loads;
    std::vector<double> outline;  // up to and including -6
};

inline ViewBody view_body(int v, int body) {
    ViewBody b;
    b.name = DbBodyName(v, body);
    for (int s = 1; s <= DbPointCount(v, body); ++s) {
        const UnknownList u = DbPointUnknowns(v, body, s);
        std::vector<int> list;
        for (int k = 1; k <= u.at(1); ++k) list.push_back(u.at(k + 1));
        b.points.push_back({DbPointLetter(v, body, s), DbPointKind(v, body, s), list,
                            DbPointXY(v, body, s).at(1), DbPointXY(v, body, s).at(2)});
    }
    for (int s = 1; s <= DbLoadCount(v, body); ++s) {
        const Pair xy = DbLoadXY(v, body, s);
        const Triple f = DbLoadValue(v, body, s);
        b.loads.push_back({xy.at(1), xy.at(2), f.at(1), f.at(2), f.at(3)});
    }
    const Outline o = DbBodyOutline(v, body);
    for (int k = 1; k <= 15; ++k) {
        b.outline.push_back(o.at(k));
        if (o.at(k) == -6) break;
    }
    return b;
}

inline std::vector<ViewBody> view_variant(int v) {
    return {view_body(v, 1), view_body(v, 2), view_body(v, 3)};
}

}  // namespace q4::testing
