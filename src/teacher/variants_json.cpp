#include "teacher/variants_json.hpp"

#include <cmath>

#include "data/variant_db.hpp"
#include "data/variant_book.hpp"
#include "teacher/json_number.hpp"

namespace q4 {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string points_json(int v, int body) {
    std::string out = "[";
    for (int slot = 1; slot <= DbPointCount(v, body); ++slot) {
        const UnknownList u = DbPointUnknowns(v, body, slot);
        const Pair xy = DbPointXY(v, body, slot);
        std::string list;
        for (int k = 1; k <= u.at(1); ++k) list += (k > 1 ? ", " : "") + std::to_string(u.at(k + 1));
        out += std::string(slot > 1 ? ", " : "") + "{\"letter\": " +
               quoted(std::string(1, DbPointLetter(v, body, slot))) +
               ", \"kind\": " + std::to_string(DbPointKind(v, body, slot)) + ", \"unknowns\": [" +
               list + "], \"x\": " + json_number(xy.at(1)) + ", \"y\": " + json_number(xy.at(2)) +
               "}";
    }
    return out + "]";
}

std::string loads_json(int v, int body) {
    std::string out = "[";
    for (int slot = 1; slot <= DbLoadCount(v, body); ++slot) {
        const Pair xy = DbLoadXY(v, body, slot);
        const Triple f = DbLoadValue(v, body, slot);
        out += std::string(slot > 1 ? ", " : "") + "{\"x\": " + json_number(xy.at(1)) +
               ", \"y\": " + json_number(xy.at(2)) + ", \"fx\": " + json_number(f.at(1)) +
               ", \"fy\": " + json_number(f.at(2)) + ", \"m\": " + json_number(f.at(3)) + "}";
    }
    return out + "]";
}

std::string outline_json(int v, int body) {
    const Outline program = DbBodyOutline(v, body);
    std::string out = "[";
    for (int k = 1; k <= 15; ++k) {
        out += (k > 1 ? ", " : "") + json_number(program.at(k));
        if (std::fabs(program.at(k) + 6) < 0.01) break;
    }
    return out + "]";
}

}  // namespace

std::string variants_json() {
    std::string out = "{\"variants\": [\n";
    for (int v = 1; v <= kVariantCount; ++v) {
        std::string unknowns;
        for (int i = 1; i <= 10; ++i) unknowns += (i > 1 ? ", " : "") + quoted(DbUnknownName(v, i));
        const Table1<int, 2> origin = DbSchemeOrigin(v);
        out += "{\"variant\": " + std::to_string(v) + ",\n \"unknowns\": [" + unknowns +
               "],\n \"scheme_origin\": [" + std::to_string(origin.at(1)) + ", " +
               std::to_string(origin.at(2)) + "],\n \"bodies\": [\n";
        for (int body = 1; body <= 3; ++body) {
            out += "   {\"name\": " + quoted(DbBodyName(v, body)) + ",\n    \"points\": " +
                   points_json(v, body) + ",\n    \"loads\":  " + loads_json(v, body) +
                   ",\n    \"outline\": " + outline_json(v, body) + "}" + (body < 3 ? ",\n" : "]}");
        }
        out += v < kVariantCount ? ",\n" : "\n";
    }
    return out + "]}\n";
}

}  // namespace q4
