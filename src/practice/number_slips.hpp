#pragma once
// The likely slip behind a wrong coefficient or free term: the correct computation is
// redone with one perturbation at a time (a sign, sin for cos, the other axis, a lever
// arm, another moment point, a whole inclined force, a term left out or added, a load
// left out, of the wrong sign, of another body), and every perturbation that gives the
// typed number within the tolerance is a slip that fits. No dialogue here.

#include <vector>

#include "practice/equation_frame.hpp"

namespace q4 {

enum class SlipKind {
    Sign,           // of an unknown's projection or moment, or of one load
    SinCos,         // sin and cos exchanged for an inclined force or axis
    OtherAxis,      // projected on the other axis of the picture
    Arm,            // lever arm taken as only dx, only dy, or the distance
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
    char point = 0;        // OtherPoint, InferredPoint: the letter, or 0 for coordinates
    double x = 0, y = 0;   // InferredPoint: the point; InferredAxis: x the angle in degrees
    double value = 0;      // the number this slip gives
};

// The same slip, named alike (the value aside).
bool same_slip(const Slip& a, const Slip& b);

// The correct number of column c (1..9 the unknowns, 10 the free term) in frame f.
double correct_number(const WorkingModel& m, const EquationFrame& f, int c);

// Every single perturbation of the computation of column c, with the number it gives
// (some may give the correct number; fitting_slips leaves those out).
std::vector<Slip> slip_candidates(const WorkingModel& m, const EquationFrame& f, int c);

// The slips that give `typed` within the tolerance and differ from the correct number by
// more than the tolerance, each named once. Empty when none fits.
std::vector<Slip> fitting_slips(const WorkingModel& m, const EquationFrame& f, int c,
                                double typed);

}  // namespace q4
