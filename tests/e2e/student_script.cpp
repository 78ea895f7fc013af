// The typed lines of a correct student's whole run, one per line on standard output, for
// the tests that drive a q4 the test binary cannot reach in process (the web page).
//
// usage: q4_student_script VARIANT [--printing] [--group G] [--wrong E C BY]
//   --printing    the student prints the protocol
//   --group G     a group file lies beside the program and the student marks group G
//   --wrong E C BY  column C of equation E in case E is typed off by BY (the run then
//                   ends at the results)
#include <cstdlib>
#include <iostream>
#include <string>

#include "support/run_script.hpp"

int main(int argc, char** argv) {
    using namespace q4::testing;
    const int variant = argc > 1 ? std::atoi(argv[1]) : 0;
    if (variant < 1 || variant > 30) {
        std::cerr << "usage: q4_student_script VARIANT(1..30) [--printing] [--group G]\n";
        return 2;
    }
    RunOptions opt;
    Faults faults;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--printing") {
            opt.printing = true;
        } else if (a == "--group" && i + 1 < argc) {
            opt.group_file = true;
            opt.group = std::atoi(argv[++i]);
        } else if (a == "--wrong" && i + 3 < argc) {
            faults.wrong_equation = std::atoi(argv[++i]);
            faults.wrong_column = std::atoi(argv[++i]);
            faults.wrong_by = std::atof(argv[++i]);
        } else {
            std::cerr << "q4_student_script: unknown argument " << a << "\n";
            return 2;
        }
    }
    for (const std::string& line : run_script(student_variant(variant), bodies_plan(), opt, faults))
        std::cout << line << "\n";
    return 0;
}
