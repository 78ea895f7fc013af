#include "solution/results_printout.hpp"

#include "data/codes.hpp"
#include "solution/equation_line.hpp"
#include "solution/results_screens.hpp"

namespace q4 {

std::vector<std::string> results_printout(const WorkingModel& m) {
    std::vector<std::string> out;
    out.push_back(std::string("    Случай возникновения реакции в односторонней связи  ") +
                  case_letter(m.CaseLetter) + ".");
    out.push_back("    Вводимые данные:");
    out.push_back(unknown_names_row(m));
    for (int e = 1; e <= kEquationCount; ++e) {
        std::string row;
        for (int u = 1; u <= kUnknownColumns; ++u) row += cell_number(m.StudentMatrix.at(e, u));
        out.push_back(row);
    }

    out.push_back("");
    out.push_back("    Столбец свободных членов:");
    std::string free_terms = "  {";
    for (int e = 1; e <= kEquationCount; ++e)
        free_terms += cell_number(m.StudentMatrix.at(e, kFreeTermColumn));
    out.push_back(free_terms + "}");

    out.push_back("");
    out.push_back("    Уравнения равновесия:");
    out.push_back("");
    for (int e = 1; e <= kEquationCount; ++e)
        out.push_back(equation_line(m.StudentMatrix.row(e), m.UnknownName) + " ");

    out.push_back("");
    out.push_back("    Величины искомых реакций:");
    out.push_back(unknown_names_row(m));
    std::string values;
    for (int u = 1; u <= kUnknownColumns; ++u) values += cell_number(m.Solution.at(u));
    out.push_back(values);
    out.push_back("");
    return out;
}

}  // namespace q4
