#pragma once
// One slip the checker can name: what kind it is, which load or point or arm it concerns,
// and the number it gives instead of the correct one.

#include "practice/equation_frame.hpp"

namespace q4 {

enum class SlipKind {
    Sign,           // of an unknown's projection or moment, or of one load
    SinCos,         // sin and cos exchanged for an inclined force or axis
    OtherAxis,      // projected on the other axis of the picture
    Arm,            // lever arm taken as only dx, only dy, or the distance
    ArmToPoint,     // lever arm measured to another point of the system than the force's
    OtherPoint,     // moments about another point of the system
    Whole,          // an inclined force taken whole instead of its projection
    Missing,        // a term (or load) left out
    Spurious,       // a term that has no place in the equation
    OtherBody,      // a load of a body outside the system
    FreeSign,       // the whole free term of the wrong sign
    InferredPoint,  // the moment point all typed numbers of the equation point to
    InferredAxis,   // the axis all typed numbers of the equation point to
};

enum class ArmTaken { Dx, Dy, Distance };
enum class SpuriousWhy { NotActing, ThroughPoint, CoupleInProjection };

struct Slip {
    SlipKind kind = SlipKind::Sign;
    int load = 0;           // free term: load k of the system; 0 the unknown or the whole term
    ForeignLoad foreign{};  // OtherBody: which load
    ArmTaken arm = ArmTaken::Dx;
    SpuriousWhy why = SpuriousWhy::NotActing;
    char point = 0;        // OtherPoint, ArmToPoint, InferredPoint: the letter, or 0 for coordinates
    double x = 0, y = 0;   // InferredPoint: the point; InferredAxis: x the angle in degrees
    double value = 0;      // the number this slip gives
};

// The same slip, named alike (the value aside).
bool same_slip(const Slip& a, const Slip& b);

}  // namespace q4
