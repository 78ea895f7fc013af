#include "mainflow/prepare_variant.hpp"

#include <string>

#include "bodies/body_systems.hpp"
#include "data/load_variant.hpp"
#include "printer/print_output.hpp"

namespace q4 {

void print_variant_header(Run& run) {
    print_block(run, {"    Вариант  " + std::to_string(run.model.Variant) + ".",
                      "    Печать результатов. ", ""});
}

void prepare_variant(Run& run) {
    load_variant(run.model, run.model.Variant);
    run.model.FullRecheck = true;
    run.model.AskAxes = true;
    build_systems(run.model);
}

}  // namespace q4
