#pragma once
// The state of one run: the current variant arranged per body system, the names of the
// unknowns, the student's answers as the steps collect them, and what the main flow
// decides for the steps (the case, the reduced pass, printing). Steps report through
// what they return, and end the run themselves. Every table is 1-based and
// bounds-checked.

#include <string>

#include "platform/one_based.hpp"

namespace q4 {

inline constexpr int kSystemCount = 7;  // 1..3 bodies, 4 whole, 5 = 1+2, 6 = 1+3, 7 = 2+3
inline constexpr int kSlotCount = 10;   // point and load slots of a system

template <class T>
using PerSystem = Table1<T, kSystemCount>;
template <class T>
using PerPoint = Table2<T, kSystemCount, kSlotCount>;

using UnknownList = Table1<int, 4>;  // [1] count 0..3, [2..4] indices into UnknownName
using Pair = Table1<double, 2>;      // x, y
using Triple = Table1<double, 3>;    // Fx, Fy, M
using Outline = Table1<double, 15>;
using Matrix = Table2<double, 9, 10>;

// The one-sided constraint whose reaction the current pass assumes: E in the first pass,
// F in the second.
enum class OneSidedCase { E, F };

// The case's letter as every text writes it: 'E' or 'F'.
constexpr char case_letter(OneSidedCase c) { return c == OneSidedCase::E ? 'E' : 'F'; }

// What the schemes are drawn for: the bare construction while the bodies are chosen, or
// with the reactions column beside it during the reactions step.
enum class SchemeMode { Bodies, Reactions };

// The force components (x right, y up) and the couple (counter-clockwise positive) that a
// unit value of an unknown exerts on a system.
struct UnitAction {
    double fx = 0, fy = 0, m = 0;
    bool operator==(const UnitAction&) const = default;
};

struct WorkingModel {
    // Body systems (rows 1..3 from the variant, 4..7 built from them).
    PerSystem<int> PointCount{};
    PerPoint<char> PointLetter{};
    PerPoint<int> PointKind{};
    PerPoint<UnknownList> PointUnknowns{};
    PerPoint<Pair> PointXY{};
    PerSystem<int> LoadCount{};
    PerPoint<Pair> LoadXY{};
    PerPoint<Triple> LoadValue{};
    PerSystem<int> InnerCount{};
    PerPoint<char> InnerLetter{};
    PerSystem<std::string> SystemName{};

    // Unknowns and drawing.
    Table1<std::string, 10> UnknownName{};
    Table1<Outline, 30> BodyOutline{};
    int SchemeOriginX = 0;
    int SchemeOriginY = 0;
    SchemeMode SchemeLayout = SchemeMode::Bodies;

    // The student's answers.
    int ChosenCount = 0;
    Table1<int, kSystemCount> ChosenSystem{};
    PerPoint<int> PointPicture{};
    PerPoint<double> PointAngleA{};
    PerPoint<double> PointAngleB{};
    PerPoint<int> PointColour{};
    int ProgressSystem = 0;
    int ProgressPoint = 0;
    Matrix ExpectedE{};
    Matrix ExpectedF{};
    Matrix StudentMatrix{};
    Table2<bool, 9, 10> CoefficientOk{};
    // Equations (per equation 1..9): system, type, axis picture, moment point.
    Table1<int, 9> EquationSystem{};
    Table1<int, 9> EquationTypes{};
    Table1<int, 9> EquationAxes{};
    Table1<Pair, 9> MomentPointXY{};
    double AxesAngleA = 0;  // radians: the x and y axes of axis picture 5
    double AxesAngleB = 0;
    PerSystem<Table1<UnitAction, 9>> SystemUnitActions{};
    Table1<double, 10> Solution{};
    double ReactionE = 0;
    double ReactionF = 0;

    // Run control.
    int Variant = 0;
    bool FullRecheck = true;
    bool AskAxes = true;
    bool PrintResults = false;
    OneSidedCase CaseLetter = OneSidedCase::E;

    // Study group.
    bool GroupFileFound = false;
    int GroupKey1 = 0;
    int GroupKey2 = 0;
    int GroupCount = 0;
    Table1<std::string, 30> GroupName{};
    int GroupIndex = 0;
};

}  // namespace q4
