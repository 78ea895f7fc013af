#pragma once
// The codes the steps lean on, named once: reaction pictures, point kinds, the columns of
// the system of equations and the colours of answered and faulty points.

namespace q4 {

// Reaction pictures 1..31 of the catalogue.
inline constexpr int kPictureCount = 31;
inline constexpr int kNoReaction = 1;        // picture 1: no reaction at the point
inline constexpr int kOneInclined = 26;      // one force at angle A
inline constexpr int kInclinedMinus = 27;    // one force at A and a clockwise couple
inline constexpr int kInclinedPlus = 28;     // one force at A and a counter-clockwise couple
inline constexpr int kTwoInclined = 29;      // forces at A and B
inline constexpr int kTwoInclinedPlus = 30;  // forces at A and B, counter-clockwise couple
inline constexpr int kTwoInclinedMinus = 31; // forces at A and B, clockwise couple

// How many free angles a picture has: 1 for 26..28, 2 for 29..31, 0 otherwise.
inline constexpr int free_angle_count(int code) {
    if (code >= kOneInclined && code <= kInclinedPlus) return 1;
    if (code >= kTwoInclined && code <= kTwoInclinedMinus) return 2;
    return 0;
}

// Point kinds of the variant book.
namespace kind {
inline constexpr int kAlongX = 1;        // one force, line along x
inline constexpr int kAlongY = 2;        // one force, line along y
inline constexpr int kHinge = 3;         // forces along x and y
inline constexpr int kSliderX = 4;       // force along x and a couple
inline constexpr int kSliderY = 5;       // force along y and a couple
inline constexpr int kClamp = 6;         // two forces and a couple
inline constexpr int kPushPlusX = 12;    // one-sided end: force of fixed sense +x
inline constexpr int kPushPlusY = 13;    // +y
inline constexpr int kPushMinusX = 14;   // -x
inline constexpr int kPushMinusY = 15;   // -y
}  // namespace kind

// The system of equations: nine equations in unknowns 1..9; column 9 is the one-sided
// reaction of the current case, index 10 the other one, which is in no equation. In a row
// of coefficients column 10 is the free term.
inline constexpr int kEquationCount = 9;
inline constexpr int kUnknownColumns = 9;
inline constexpr int kOneSidedColumn = 9;
inline constexpr int kIdleOneSided = 10;
inline constexpr int kFreeTermColumn = 10;

// Equation types.
inline constexpr int kProjectionX = 1;
inline constexpr int kProjectionY = 2;
inline constexpr int kMoments = 3;

// Colours of a point's reactions on the schemes.
inline constexpr int kAnsweredColour = 10;  // light green
inline constexpr int kFaultColour = 12;     // light red

}  // namespace q4
