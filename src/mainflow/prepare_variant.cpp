#include "mainflow/prepare_variant.hpp"

#include <string>

#include "bodies/body_systems.hpp"
#include "data/load_variant.hpp"
#include "practice/practice_coach.hpp"
#include "practice/practice_mode.hpp"
#include "printer/print_output.hpp"

namespace q4 {

void print_variant_header(Run& run) {
    const std::string variant = "    Вариант  " + std::to_string(run.model.Variant) + ".";
    if (is_practice(run))  // the protocol says first that it is no exam
        print_block(run, {kPracticeProtocolHead, variant, "    Печать результатов. ", ""});
    else
        print_block(run, {variant, "    Печать результатов. ", ""});
}

void prepare_variant(Run& run) {
    load_variant(run.model, run.model.Variant);
    run.model.FullRecheck = true;
    run.model.AskAxes = true;
    build_systems(run.model);
}

}  // namespace q4
