/*
 * Derives the merged systems from the rows of the three bodies. merge_systems gathers two rows
 * into a separate MergedSystem and store copies such a result into a row of the model.
 * build_systems does this for the pairs, then extends the merge of bodies 1 and 2 by body 3 to get
 * the whole construction.
 */
#include "bodies/body_systems.hpp"

namespace q4 {

namespace {

MergedPoint point_of(const WorkingModel& m, int s, int i) {
    return {m.PointLetter.at(s, i), m.PointKind.at(s, i), m.PointUnknowns.at(s, i),
            m.PointXY.at(s, i)};
}

void append_point(MergedSystem& r, const MergedPoint& p) { r.points.at(++r.point_count) = p; }
void append_inner(MergedSystem& r, char letter) { r.inner.at(++r.inner_count) = letter; }

void append_loads(MergedSystem& r, const WorkingModel& m, int s) {
    for (int k = 1; k <= m.LoadCount.at(s); ++k)
        r.loads.at(++r.load_count) = {m.LoadXY.at(s, k), m.LoadValue.at(s, k)};
}

// Both ends of a one-sided constraint inside the system: no reaction acts there from
// outside, so they count as inner points.
void pair_rule(MergedSystem& r) {
    // Only letters are added to the inner list; the points stay among r.points. F and N both
    // present append 'F' and 'N', while either one alone appends nothing.
    const auto pairs = [&r](char first, char second) {
        for (int i = 1; i <= r.point_count; ++i) {
            if (r.points.at(i).letter != first) continue;
            for (int j = 1; j <= r.point_count; ++j) {
                if (r.points.at(j).letter != second) continue;
                append_inner(r, first);
                append_inner(r, second);
            }
        }
    };
    pairs('F', 'N');
    pairs('E', 'K');
}

// Adds the points of system b, a letter already among the first `known` points becoming
// an inner letter instead.
void add_points_of(MergedSystem& r, const WorkingModel& m, int b, int known) {
    // Points A, C merged with C, B give points A, C, B and the inner letter C. The shared point
    // keeps the data of the system that brought it first.
    for (int i = 1; i <= m.PointCount.at(b); ++i) {
        const char letter = m.PointLetter.at(b, i);
        bool shared = false;
        for (int j = 1; j <= known; ++j)
            if (r.points.at(j).letter == letter) shared = true;
        if (shared)
            append_inner(r, letter);
        else
            append_point(r, point_of(m, b, i));
    }
}

// Slots beyond the new counts keep their old contents, so readers must go by the counts.
void store(WorkingModel& m, int s, const MergedSystem& r) {
    m.PointCount.at(s) = r.point_count;
    m.InnerCount.at(s) = r.inner_count;
    m.LoadCount.at(s) = r.load_count;
    for (int i = 1; i <= r.point_count; ++i) {
        const MergedPoint& p = r.points.at(i);
        m.PointUnknowns.at(s, i) = p.unknowns;
        m.PointLetter.at(s, i) = p.letter;
        m.PointKind.at(s, i) = p.kind;
        m.PointXY.at(s, i) = p.xy;
    }
    for (int k = 1; k <= r.load_count; ++k) {
        m.LoadXY.at(s, k) = r.loads.at(k).xy;
        m.LoadValue.at(s, k) = r.loads.at(k).value;
    }
    for (int k = 1; k <= r.inner_count; ++k) m.InnerLetter.at(s, k) = r.inner.at(k);
}

// Three names of seven letters join to 27 characters and lose the last 7; two such names make 17
// and stay whole.
std::string cut20(std::string s) {
    if (s.size() > 20) s.resize(20);
    return s;
}

}  // namespace

MergedSystem merge_systems(const WorkingModel& m, int a, int b) {
    MergedSystem r;
    for (int i = 1; i <= m.PointCount.at(a); ++i) append_point(r, point_of(m, a, i));
    append_loads(r, m, a);
    append_loads(r, m, b);
    add_points_of(r, m, b, m.PointCount.at(a));
    // Runs once the points of both systems are in, since the two ends of a constraint may lie on
    // different bodies.
    pair_rule(r);
    return r;
}

void build_systems(WorkingModel& m) {
    for (int s = 1; s <= 3; ++s) m.InnerCount.at(s) = 0;
    store(m, 5, merge_systems(m, 1, 2));
    store(m, 6, merge_systems(m, 1, 3));
    store(m, 7, merge_systems(m, 2, 3));

    MergedSystem whole = merge_systems(m, 1, 2);
    // The count is passed before anything is appended, so body 3 is compared with the points of
    // bodies 1 and 2 together.
    add_points_of(whole, m, 3, whole.point_count);
    append_loads(whole, m, 3);
    pair_rule(whole);
    store(m, 4, whole);

    const std::string& n1 = m.SystemName.at(1);
    const std::string& n2 = m.SystemName.at(2);
    const std::string& n3 = m.SystemName.at(3);
    m.SystemName.at(4) = cut20(n1 + " + " + n2 + " + " + n3);
    m.SystemName.at(5) = cut20(n1 + " + " + n2);
    m.SystemName.at(6) = cut20(n1 + " + " + n3);
    m.SystemName.at(7) = cut20(n2 + " + " + n3);
}

}  // namespace q4
