#include "practice/number_hint.hpp"

#include "data/codes.hpp"
#include "practice/inferred_frame.hpp"
#include "practice/slip_text.hpp"

namespace q4 {

namespace {

std::string place_of(const WorkingModel& m, int e, int c) {
    return std::string("случай ") + case_letter(m.CaseLetter) + ", ур. " + std::to_string(e) +
           ", " + (c == kFreeTermColumn ? "свободный член" : m.UnknownName.at(c));
}

}  // namespace

void start_paper_row(PracticeRecord& record) { record.paper.fill(std::nullopt); }

void note_typed_number(PracticeRecord& record, int c, double typed) {
    std::optional<double>& paper = record.paper.at(c);
    if (!paper) paper = typed;
}

std::vector<std::string> number_hint(const WorkingModel& m, PracticeRecord& record, int e, int c,
                                     double typed) {
    const EquationFrame f = frame_of_equation(m, e);
    TypedRow row = record.paper;
    row.at(c) = typed;
    const std::vector<Slip> slips = diagnose_number(m, f, row, c);
    record.slips.push_back({diagnosis_name(c, slips), place_of(m, e, c)});
    return hint_sentences(m, f, c, slips);
}

}  // namespace q4
