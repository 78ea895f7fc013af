#pragma once
// The construction of one variant as a correct student reads it off his assignment sheet,
// straight from the variant book: the seven body systems with their points in the order
// the dialogue asks them, their given loads and their inner letters. Nothing here goes
// through the loading or the system building of the program, so tests can hold the
// program's tables against it.

#include <array>
#include <string>
#include <vector>

#include "data/variant_book.hpp"

namespace q4::testing {

struct StudentPoint {
    char letter = 0;
    int kind = 0;
    std::vector<int> unknowns;  // indices into the unknown names, as in the book
    double x = 0, y = 0;
    int body = 0;               // the body whose data the system keeps for the point
};

struct StudentLoad {
    double x = 0, y = 0, fx = 0, fy = 0, m = 0;
};

struct StudentSystem {
    int code = 0;
    std::vector<int> bodies;
    std::vector<StudentPoint> points;
    std::vector<StudentLoad> loads;
    std::string inner;  // joints between its own bodies, both ends of a constraint in it

    bool is_inner(char letter) const { return inner.find(letter) != std::string::npos; }
    int point_index(char letter) const {  // 1-based, 0 when absent
        for (std::size_t i = 0; i < points.size(); ++i)
            if (points[i].letter == letter) return static_cast<int>(i) + 1;
        return 0;
    }
};

struct StudentVariant {
    int number = 0;
    std::array<std::string, 10> unknown_names;  // [0] is unknown 1
    std::array<std::string, 3> body_names;
    std::array<StudentSystem, 8> systems;  // [1..7]

    const StudentSystem& system(int code) const { return systems.at(static_cast<std::size_t>(code)); }
    // The lowest-numbered body that has a point with this letter (0 if none).
    int first_body_with(char letter) const {
        for (int b = 1; b <= 3; ++b)
            if (body_has(b, letter)) return b;
        return 0;
    }
    bool body_has(int body, char letter) const {
        return system(body).point_index(letter) != 0;
    }
};

inline std::vector<int> bodies_of_system(int code) {
    switch (code) {
        case 1: return {1};
        case 2: return {2};
        case 3: return {3};
        case 4: return {1, 2, 3};
        case 5: return {1, 2};
        case 6: return {1, 3};
        default: return {2, 3};
    }
}

// Variant v as `book` holds it (the built-in book's variant v by default).
inline StudentVariant student_variant(int v, const BookVariant& book) {
    StudentVariant out;
    out.number = v;
    for (int u = 0; u < 8; ++u) out.unknown_names[static_cast<std::size_t>(u)] = book.unknowns[u];
    out.unknown_names[8] = "RE";
    out.unknown_names[9] = "RF";
    for (int code = 1; code <= 7; ++code) {
        StudentSystem& s = out.systems.at(static_cast<std::size_t>(code));
        s.code = code;
        s.bodies = bodies_of_system(code);
        for (int b : s.bodies) {
            const BookBody& body = book.bodies.at(static_cast<std::size_t>(b - 1));
            if (code == b) out.body_names.at(static_cast<std::size_t>(b - 1)) = body.name;
            for (const BookPoint& p : body.points) {
                if (p.letter == 0) break;
                // A letter met again is the joint with an earlier body: it stays once,
                // with the data of the body that brought it in, and lies inside the system.
                if (s.point_index(p.letter) != 0) {
                    s.inner += p.letter;
                    continue;
                }
                StudentPoint sp{p.letter, p.kind, {}, p.x, p.y, b};
                for (int u : p.unknowns)
                    if (u != 0) sp.unknowns.push_back(u);
                s.points.push_back(sp);
            }
            for (const BookLoad& l : body.loads)
                if (l.fx != 0 || l.fy != 0 || l.m != 0) s.loads.push_back({l.x, l.y, l.fx, l.fy, l.m});
        }
        // A one-sided constraint with both ends in the system acts inside it.
        for (const char* pair : {"FN", "EK"})
            if (s.point_index(pair[0]) && s.point_index(pair[1]))
                for (int k = 0; k < 2; ++k)
                    if (!s.is_inner(pair[k])) s.inner += pair[k];
    }
    return out;
}

inline StudentVariant student_variant(int v) {
    return student_variant(v, variant_book().at(static_cast<std::size_t>(v - 1)));
}

// The name the dialogues give system `code`: the body names, joined by " + ".
inline std::string student_system_name(const StudentVariant& v, int code) {
    std::string name;
    for (int b : bodies_of_system(code)) {
        if (!name.empty()) name += " + ";
        name += v.body_names.at(static_cast<std::size_t>(b - 1));
    }
    return name.substr(0, 20);
}

}  // namespace q4::testing
