#pragma once
// What the student declared for one equation (its system, its axis or moment point), and
// the forces of that system seen one by one: each unknown's unit action at its point and
// each given load, with their projections and moments. The slip diagnosis recomputes the
// correct numbers from these, one perturbation at a time.

#include <optional>
#include <vector>

#include "data/codes.hpp"
#include "data/working_model.hpp"

namespace q4 {

struct EquationFrame {
    int system = 1;            // 1..7
    int type = kProjectionX;   // kProjectionX, kProjectionY or kMoments
    double theta = 0;          // projections: the axis, radians counter-clockwise from x
    double other_theta = 0;    // the other axis of the same axis picture
    double xm = 0, ym = 0;     // moments: the point, model coordinates
    bool moments() const { return type == kMoments; }
};

// Equation e (1..9) as stored: EquationSystem, EquationTypes, EquationAxes (with
// AxesAngleA/B for picture 5) or MomentPointXY.
EquationFrame frame_of_equation(const WorkingModel& m, int e);

// A force (fx, fy) at (x, y) together with a couple c: a unit value of an unknown, or a
// given load.
struct Acting {
    double fx = 0, fy = 0, c = 0;
    double x = 0, y = 0;
    bool force() const;     // a force part at all
    bool inclined() const;  // a force off both axes
};

double projection(const Acting& a, double theta);
double moment_about(const Acting& a, double xm, double ym);
// The projection on the frame's axis, or the moment about its point.
double contribution(const EquationFrame& f, const Acting& a);

// The unit action of unknown u (1..9) on system s from the student's picture at its
// point; none when u acts on no point of s.
std::optional<Acting> unknown_on(const WorkingModel& m, int s, int u);
// Where u acts when not on s: the first chosen system that has it, else its body's point
// with a unit force along the axis its name suggests; none when no body has it.
std::optional<Acting> unknown_elsewhere(const WorkingModel& m, int s, int u);

// Load k (1..LoadCount[s]) of system s.
Acting load_of(const WorkingModel& m, int s, int k);

// A load of a body (1..3) that is not part of system s.
struct ForeignLoad {
    int body = 0;
    int slot = 0;
    Acting load;
};
std::vector<ForeignLoad> foreign_loads(const WorkingModel& m, int s);

// The bodies of system s (1..7) as bits: 1, 2, 4 for bodies 1, 2, 3; 7 the whole.
int bodies_of(int s);
// True when body b (1..3) is part of system s (1..7).
bool body_in_system(int b, int s);

// The free term of the frame: minus the sum of the loads' contributions.
double free_term_of(const WorkingModel& m, const EquationFrame& f);

// The letter of a point of system s at (x, y) within 0.001; 0 when none is there.
char letter_at(const WorkingModel& m, int s, double x, double y);

}  // namespace q4
