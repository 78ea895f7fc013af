#include "mainflow/prepare_variant.hpp"

#include <string>

#include "printer/print_output.hpp"

namespace q4 {

void print_variant_header(Run& run) {
    print_block(run, {"    Вариант  " + std::to_string(run.model.Variant) + ".",
                      "    Печать результатов. ", ""});
}

void prepare_variant(Run& run) {
    // Interim body: the variant data and the body systems join here, in this order:
    //   load_variant(run.model, run.model.Variant);   (data/load_variant.hpp)
    //   the two flags below;
    //   build_systems(run.model);                      (bodies/build_systems.hpp)
    run.model.FullRecheck = true;
    run.model.AskAxes = true;
}

}  // namespace q4
