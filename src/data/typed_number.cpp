#include "data/typed_number.hpp"

#include <string>

#include "data/coach.hpp"
#include "dialogue/number_syntax.hpp"

namespace q4 {

std::optional<double> number_of(Run& run, std::string_view line) {
    if (const std::optional<double> value = parse_number(line)) return value;
    return run.coach().number_read_otherwise(run, line);
}

std::optional<double> read_number(Run& run) {
    const std::string line = run.console.read_line();
    return number_of(run, line);
}

}  // namespace q4
