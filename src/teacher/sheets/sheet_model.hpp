#pragma once
// What a sheet shows of one variant, in model units (x right, y up, origin at A): the
// bodies as their outlines, every lettered point once, the supports and joints as the
// symbols a statics book draws, and the given loads. Read from the variant book alone.

#include <array>
#include <string>
#include <vector>

#include "data/variant_book.hpp"
#include "teacher/sheets/vec2.hpp"

namespace q4 {

// The symbols, named by the reactions they stand for.
enum class Support {
    FixedHinge,     // kind 3 on the ground: forces along x and y
    Joint,          // kind 3 shared by two bodies
    RollerX,        // kind 1: one force along x (rolls on a wall)
    RollerY,        // kind 2: one force along y (rolls on a floor)
    GroundSliderX,  // kind 4 on the ground: force along x and a couple (slides along y)
    GroundSliderY,  // kind 5 on the ground: force along y and a couple (slides along x)
    JointSliderX,   // kind 4 between two bodies
    JointSliderY,   // kind 5 between two bodies
    Cable,          // E-K or F-N: a thread between the two ends
    Contact,        // two ends with one letter: one body bears on the other
};
inline constexpr int kSupportTypes = 10;
const char* support_name(Support s);

struct SheetSegment {
    Vec2 a, b;
};

struct SheetBody {
    std::string name;
    std::vector<SheetSegment> outline;  // no zero-length and no repeated segments
};

struct SheetPoint {
    char letter = 0;
    Vec2 at;
};

struct SheetSupport {
    Support type = Support::FixedHinge;
    char letter = 0;
    Vec2 at;
    // Ground supports: the body. Joints: the lower-numbered body. Joint sliders: the body
    // that carries the guide (its outline runs along the sliding direction). Contacts: the
    // body whose outline runs across the line of the force (it offers the bearing face).
    // Cables: the body of the end E or F.
    int body = 0;
    // Joints: the other body. Joint sliders: the body of the block. Contacts: the body
    // that bears on it. Cables: the body of the end K or N.
    int other_body = 0;
    // Contacts and cables: the fixed sense of the force on `body` and on `other_body`
    // (unit vectors along x or y). Sliders and rollers: the line of the force.
    Vec2 sense, other_sense;
    // Cables: the far end.
    char other_letter = 0;
    Vec2 other_at;
};

struct SheetForce {
    int body = 0;
    int number = 0;     // F1, F2, ... in the order of the book
    Vec2 at;
    Vec2 value;         // kN
    double magnitude = 0;
    // The acute angle, in degrees, between the force and the nearer axis; 0 along an axis.
    double incline_deg = 0;
    bool from_horizontal = true;  // the angle is measured from the x axis (else from y)
};

struct SheetCouple {
    int body = 0;
    double moment = 0;  // kN*m, counter-clockwise positive
};

struct SheetModel {
    int variant = 0;
    std::string book_name;    // the book's name and digest; both empty for the built-in one
    std::string book_digest;
    std::array<std::string, 8> unknown_names;  // unknowns 1..8; 9 and 10 are RE and RF
    std::array<SheetBody, 3> bodies;
    std::vector<SheetPoint> points;
    std::vector<SheetSupport> supports;
    std::vector<SheetForce> forces;
    std::vector<SheetCouple> couples;
};

// Variant 1..count of the book; throws std::out_of_range otherwise.
SheetModel sheet_model(int variant, const VariantBook& book = built_in_book());

// The outline program of body 1..3 of variant v read in model units: lines by the moves
// right, up, left, down, or to the body's next point (sheet_outline.cpp).
std::vector<SheetSegment> body_outline(int v, int body, const VariantBook& book = built_in_book());

// The directions (unit vectors) in which the outline of body 1..3 leaves the point: one for
// an end of a line, two for a line passing through it, more where lines meet.
std::vector<Vec2> outline_directions(const SheetModel& m, int body, Vec2 at);

// The smallest and largest x and y of every point and outline corner.
struct ModelBounds {
    Vec2 low, high;
};
ModelBounds model_bounds(const SheetModel& m);

}  // namespace q4
