#pragma once
// The lines the protocol gives beyond the dialogue's own, so that a protocol read later
// says when a run was made, by whom, in which mode, what the student declared at each
// step and how the run ended. The words that start each line are named here once, for the
// program that writes them and for q4-teacher, which reads them back.
//
// Numbers are written with a decimal point whatever the locale; times in UTC.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/working_model.hpp"
#include "platform/program_exit.hpp"

namespace q4 {

namespace protocol_words {
inline constexpr std::string_view kHead = "    Начало работы: ";       // date, version, mode
inline constexpr std::string_view kVersion = "версия ";
inline constexpr std::string_view kMode = "режим: ";
inline constexpr std::string_view kExam = "экзамен";
inline constexpr std::string_view kPractice = "тренировка";
inline constexpr std::string_view kStudent = "    Студент: ";
// "    Книга вариантов  NAME  DIGEST." before the variant's line, for a book file's run.
inline constexpr std::string_view kBook = "    Книга вариантов  ";
inline constexpr std::string_view kSystems = "    Выбранные системы тел: ";
inline constexpr std::string_view kDiagrams = "    Реакции связей, случай ";  // then E or F
inline constexpr std::string_view kPoint = "    Система ";                  // a diagram line
inline constexpr std::string_view kEquations = "    Уравнения, случай ";      // then E or F
inline constexpr std::string_view kEquation = "    Уравнение ";
inline constexpr std::string_view kTyped = "; числа: ";  // an equation's numbers as typed
inline constexpr std::string_view kSlip = "Введено:  ";  // a practice slip: typed, right, kind
inline constexpr std::string_view kEnd = "    Конец работы: ";
}  // namespace protocol_words

// "    Начало работы: 2026-12-25 21:55:14 UTC; версия 1.2.0; режим: экзамен." for the
// calendar time `seconds` (since 1970, UTC; any value, a time before 1970 included).
std::string head_line(std::int64_t seconds, std::string_view version, bool practice);

// "    Студент: NAME", the name's control characters (a line end among them) made blanks
// so that it stays one line.
std::string student_line(std::string_view name);

// "    Выбранные системы тел: 1, 4, 5." with the codes of ChosenSystem 1..ChosenCount.
std::string systems_line(const WorkingModel& m);

// The diagrams of the current case: a title line, then for every point of every chosen
// system "    Система S, точка P: рисунок N." with ", углы A; B" (degrees, 6 decimals)
// before the full stop for the pictures with free angles (one angle for 26..28). Ends
// with an empty line.
std::vector<std::string> diagram_lines(const WorkingModel& m);

// The title of the declared equations of the current case, "    Уравнения, случай E:".
std::string equations_title(const WorkingModel& m);
// One declared equation e (1..9) of system s: for projections (type 1 or 2)
// "    Уравнение E: система S; проекции на ось x под углом T град." (y for type 2) with the
// axis direction T in degrees; for moments (type 3) "    Уравнение E: система S; моменты относительно
// точки (X; Y)." with the point's model coordinates; every number to 6 decimals.
// Then "; числа: A1 ... A9 = B" with the nine coefficients and the free term as typed
// (10 significant digits), the precision that the dialogue's own lines round away.
std::string equation_line(int e, int s, int type, double axis_degrees, double x, double y,
                          const std::array<double, 10>& typed);

// The practice line printed under a wrong number: "Введено:  T;  верно:  R;  ошибка: K."
// with T and R to 6 decimals and K the slip's kind ("не определена" when none is named).
std::string slip_line(double typed, double right, std::string_view kind);

// The line that ends a run's protocol, one for each end:
// "    Конец работы: вывод: RE = 7.48, RF = -4.99; реакция возникает в связи E." (RE, RF
// to 2 decimals; the letter of the one that is positive, "?" when not exactly one is);
// "    Конец работы: проверка нашла ошибки: STEP." with the step's words;
// "    Конец работы: ученик вышел из программы.";
// "    Конец работы: работа прервана."
std::string end_line(const ProgramExit& end, const WorkingModel& m);

// The words of a check step in the end line, and back; CheckStep::None when the words
// are none of them.
std::string_view check_step_words(CheckStep step);
CheckStep check_step_of_words(std::string_view words);

}  // namespace q4
