#include "printer/protocol_lines.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "data/codes.hpp"

namespace q4 {

namespace {

namespace w = protocol_words;

// printf's %f follows LC_NUMERIC; the protocol's numbers always have a point, so the
// one locale-dependent character is put right afterwards.
std::string fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string s = buffer;
    for (char& c : s)
        if (c == ',') c = '.';
    if (s == "-0" || s.find_first_not_of("-0.") == std::string::npos) {
        if (!s.empty() && s[0] == '-') s.erase(0, 1);  // no "-0.00"
    }
    return s;
}

// Days since 1970-01-01 to a civil date (the proleptic Gregorian calendar).
void civil_date(std::int64_t days, std::int64_t& y, int& m, int& d) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

}  // namespace

std::string head_line(std::int64_t seconds, std::string_view version, bool practice) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    std::int64_t y = 0;
    int mo = 0, d = 0;
    civil_date(days, y, mo, d);
    char when[64];
    std::snprintf(when, sizeof when, "%04lld-%02d-%02d %02d:%02d:%02d UTC",
                  static_cast<long long>(y), mo, d, static_cast<int>(rest / 3600),
                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return std::string(w::kHead) + when + "; " + std::string(w::kVersion) +
           std::string(version) + "; " + std::string(w::kMode) +
           std::string(practice ? w::kPractice : w::kExam) + ".";
}

std::string student_line(std::string_view name) {
    std::string line(w::kStudent);
    for (const char c : name) line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    return line;
}

std::string systems_line(const WorkingModel& m) {
    std::string line(w::kSystems);
    for (int q = 1; q <= m.ChosenCount; ++q)
        line += (q > 1 ? ", " : "") + std::to_string(m.ChosenSystem.at(q));
    return line + ".";
}

std::vector<std::string> diagram_lines(const WorkingModel& m) {
    std::vector<std::string> lines = {std::string(w::kDiagrams) + case_letter(m.CaseLetter) + ":"};
    for (int q = 1; q <= m.ChosenCount; ++q) {
        const int s = m.ChosenSystem.at(q);
        for (int p = 1; p <= m.PointCount.at(s); ++p) {
            const int code = m.PointPicture.at(s, p);
            std::string line = std::string(w::kPoint) + std::to_string(s) + ", точка " +
                               m.PointLetter.at(s, p) + ": рисунок " + std::to_string(code);
            const int angles = free_angle_count(code);
            if (angles > 0) line += ", углы " + fixed(m.PointAngleA.at(s, p), 6);
            if (angles > 1) line += "; " + fixed(m.PointAngleB.at(s, p), 6);
            lines.push_back(line + ".");
        }
    }
    lines.emplace_back();
    return lines;
}

std::string equations_title(const WorkingModel& m) {
    return std::string(w::kEquations) + case_letter(m.CaseLetter) + ":";
}

std::string equation_line(int e, int s, int type, double axis_degrees, double x, double y,
                          const std::array<double, 10>& typed) {
    std::string line = std::string(w::kEquation) + std::to_string(e) + ": система " +
                       std::to_string(s) + "; ";
    if (type == 3)
        line += "моменты относительно точки (" + fixed(x, 6) + "; " + fixed(y, 6) + ")";
    else
        line += std::string("проекции на ось ") + (type == 1 ? "x" : "y") + " под углом " +
                fixed(axis_degrees, 6) + " град";
    line += std::string(w::kTyped);
    for (std::size_t c = 0; c < 10; ++c) {
        char b[40];
        std::snprintf(b, sizeof b, "%.10g", typed[c]);
        for (char* p = b; *p; ++p)
            if (*p == ',') *p = '.';
        line += (c == 9 ? " = " : c == 0 ? "" : " ") + std::string(b);
    }
    return line + ".";
}

std::string slip_line(double typed, double right, std::string_view kind) {
    return std::string(w::kSlip) + fixed(typed, 6) + ";  верно:  " + fixed(right, 6) +
           ";  ошибка: " + (kind.empty() ? std::string("не определена") : std::string(kind)) + ".";
}

std::string_view check_step_words(CheckStep step) {
    switch (step) {
        case CheckStep::Bodies: return "выбор систем тел";
        case CheckStep::Diagrams: return "реакции связей";
        case CheckStep::EquationCount: return "число уравнений";
        case CheckStep::EquationLimits: return "число уравнений для тел";
        case CheckStep::DependentEquations: return "зависимые уравнения";
        case CheckStep::Coefficients: return "коэффициенты уравнений";
        case CheckStep::Comparison: return "сверка уравнений";
        case CheckStep::None: break;
    }
    return "не указан";
}

CheckStep check_step_of_words(std::string_view words) {
    for (const CheckStep s :
         {CheckStep::Bodies, CheckStep::Diagrams, CheckStep::EquationCount,
          CheckStep::EquationLimits, CheckStep::DependentEquations, CheckStep::Coefficients,
          CheckStep::Comparison})
        if (words == check_step_words(s)) return s;
    return CheckStep::None;
}

std::string end_line(const ProgramExit& end, const WorkingModel& m) {
    std::string line(w::kEnd);
    switch (end.outcome) {
        case RunOutcome::Concluded: {
            const bool e = m.ReactionE > 0, f = m.ReactionF > 0;
            const char works = e && !f ? 'E' : f && !e ? 'F' : '?';
            return line + "вывод: RE = " + fixed(m.ReactionE, 2) + ", RF = " +
                   fixed(m.ReactionF, 2) + "; реакция возникает в связи " + works + ".";
        }
        case RunOutcome::CheckFailed: {
            line += "проверка нашла ошибки: " + std::string(check_step_words(end.step));
            if (end.step == CheckStep::Diagrams)
                line += std::string(", случай ") + case_letter(m.CaseLetter);
            return line + ".";
        }
        case RunOutcome::Left:
            return line + "ученик вышел из программы.";
        case RunOutcome::Stopped:
            break;
    }
    return line + "работа прервана.";
}

}  // namespace q4
