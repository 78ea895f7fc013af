#include "mainflow/protocol_blocks.hpp"

#include <array>
#include <numbers>
#include <string>
#include <vector>

#include "data/codes.hpp"
#include "equations/expected_coefficients.hpp"
#include "printer/print_output.hpp"
#include "printer/protocol_lines.hpp"

namespace q4 {

void print_chosen_systems(Run& run) {
    if (!run.model.PrintResults) return;
    print_block(run, {systems_line(run.model), ""});
}

void print_diagrams(Run& run) {
    if (!run.model.PrintResults) return;
    print_block(run, diagram_lines(run.model));
}

void print_declared_equations(Run& run) {
    const WorkingModel& m = run.model;
    if (!m.PrintResults) return;
    std::vector<std::string> block = {equations_title(m)};
    for (int e = 1; e <= kEquationCount; ++e) {
        const int type = m.EquationTypes.at(e);
        const double axis =
            type == 3 ? 0.0 : axis_angle(m, m.EquationAxes.at(e), type) * 180.0 / std::numbers::pi;
        const Pair& xy = m.MomentPointXY.at(e);
        std::array<double, 10> typed{};
        for (int c = 1; c <= 10; ++c) typed[static_cast<std::size_t>(c - 1)] = m.StudentMatrix.at(e, c);
        block.push_back(equation_line(e, m.EquationSystem.at(e), type, axis, xy.at(1), xy.at(2), typed));
    }
    block.emplace_back();
    print_block(run, block);
}

}  // namespace q4
