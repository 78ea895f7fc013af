#include "data/variant_db.hpp"

#include <stdexcept>


namespace q4 {

namespace {

void check_range(int value, int last, const char* what) {
    if (value < 1 || value > last)
        throw std::out_of_range(std::string(what) + " " + std::to_string(value) + " outside 1.." +
                                std::to_string(last));
}

const BookVariant& variant_of(int v, const VariantBook& book) {
    check_range(v, book.count(), "variant");
    return book.variants[static_cast<std::size_t>(v - 1)];
}

const BookBody& body_of(int v, int body, const VariantBook& book) {
    const BookVariant& variant = variant_of(v, book);
    check_range(body, 3, "body");
    return variant.bodies[static_cast<std::size_t>(body - 1)];
}

const BookPoint& point_of(int v, int body, int slot, const VariantBook& book) {
    const BookBody& b = body_of(v, body, book);
    check_range(slot, db_point_slots(body), "point slot");
    return b.points[slot - 1];
}

const BookLoad& load_of(int v, int body, int slot, const VariantBook& book) {
    const BookBody& b = body_of(v, body, book);
    check_range(slot, kDbLoadSlots, "load slot");
    return b.loads[slot - 1];
}

bool is_filler(const BookLoad& l) { return l.fx == 0 && l.fy == 0 && l.m == 0; }

}  // namespace

int DbPointCount(int v, int body, const VariantBook& book) {
    const BookBody& b = body_of(v, body, book);
    int n = 0;
    while (n < db_point_slots(body) && b.points[n].letter != 0) ++n;
    return n;
}

char DbPointLetter(int v, int body, int slot, const VariantBook& book) {
    const char letter = point_of(v, body, slot, book).letter;
    return letter != 0 ? letter : 'O';
}

std::string DbBodyName(int v, int body, const VariantBook& book) {
    return body_of(v, body, book).name;
}

int DbPointKind(int v, int body, int slot, const VariantBook& book) {
    return point_of(v, body, slot, book).kind;
}

std::string DbUnknownName(int v, int i, const VariantBook& book) {
    const BookVariant& variant = variant_of(v, book);
    check_range(i, 10, "unknown");
    if (i == 9) return "RE";
    if (i == 10) return "RF";
    return variant.unknowns[i - 1];
}

UnknownList DbPointUnknowns(int v, int body, int slot, const VariantBook& book) {
    const BookPoint& p = point_of(v, body, slot, book);
    UnknownList list{};
    int count = 0;
    for (int index : p.unknowns) {
        if (index == 0) break;
        ++count;
        list.at(count + 1) = index;
    }
    list.at(1) = count;
    return list;
}

Pair DbPointXY(int v, int body, int slot, const VariantBook& book) {
    const BookPoint& p = point_of(v, body, slot, book);
    Pair xy{};
    xy.at(1) = p.x;
    xy.at(2) = p.y;
    return xy;
}

Pair DbLoadXY(int v, int body, int slot, const VariantBook& book) {
    const BookLoad& l = load_of(v, body, slot, book);
    Pair xy{};
    xy.at(1) = l.x;
    xy.at(2) = l.y;
    return xy;
}

Triple DbLoadValue(int v, int body, int slot, const VariantBook& book) {
    const BookLoad& l = load_of(v, body, slot, book);
    Triple value{};
    value.at(1) = l.fx;
    value.at(2) = l.fy;
    value.at(3) = l.m;
    return value;
}

int DbLoadCount(int v, int body, const VariantBook& book) {
    const BookBody& b = body_of(v, body, book);
    int n = 0;
    while (n < kDbLoadSlots && !is_filler(b.loads[n])) ++n;
    return n;
}

Table1<int, 2> DbSchemeOrigin(int v, const VariantBook& book) {
    const BookVariant& variant = variant_of(v, book);
    Table1<int, 2> origin{};
    origin.at(1) = variant.origin[0];
    origin.at(2) = variant.origin[1];
    return origin;
}

Outline DbBodyOutline(int v, int body, const VariantBook& book) {
    const BookBody& b = body_of(v, body, book);
    Outline outline{};
    for (int k = 1; k <= 15; ++k) outline.at(k) = b.outline[k - 1];
    return outline;
}

}  // namespace q4
