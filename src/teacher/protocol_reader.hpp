#pragma once
// The reader of q4's protocol files for the instructor's commands. A protocol file holds
// every run printed into it, appended one after the other; the reader splits it into its
// runs and gives, per run, everything the protocol holds about it, as q4 prints it
// (printer/protocol_lines.hpp names the words of the lines it adds to the dialogue's own).
//
// Nothing here judges a run: a value is what the protocol says, never checked against the
// variant book (that is verify's work). Bad input never throws: a file that cannot be
// read, is not a protocol, is cut off or is in another encoding comes back with its
// `problem` set and whatever runs could still be read.
//
// Numbers: every number is read as printed. `digits` fields give the half of the last
// printed digit's unit, the most by which the printed number can differ from the value it
// stands for (0.005 for two decimals, 0.0005 for three, 0.001 for a coefficient q4 wrote
// as a whole number, 1e-6 for a coefficient it left out as below 0.000001).

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_exit.hpp"

namespace q4 {

// One printed number with the most it can differ from the value it stands for.
struct PrintedNumber {
    double value = 0;
    double digits = 0;
};

// A point of a free-body diagram: "    Система S, точка P: рисунок N[, углы A[; B]]."
struct ProtocolPoint {
    int system = 0;    // 1..7
    char letter = 0;   // the point's letter
    int picture = 0;   // 1..31
    double angle_a = 0, angle_b = 0;  // degrees; 0 where the picture has no free angle
};

// One declared equation: its system, type and axis direction or moment point.
struct DeclaredEquation {
    int number = 0;  // 1..9
    int system = 0;  // 1..7
    int type = 0;    // 1 projections on the x axis, 2 on the y axis, 3 moments
    double axis_degrees = 0;  // projections: the axis direction, counter-clockwise from x
    double x = 0, y = 0;      // moments: the point, model coordinates
    // The nine coefficients and the free term as typed (10 significant digits), when the
    // protocol gives them.
    std::optional<std::array<PrintedNumber, 10>> typed;
};

// The results block of one case, as q4 prints it once every number was right.
struct CaseResults {
    char letter = 0;                   // 'E' or 'F'
    std::array<std::string, 9> names;  // the unknowns, columns 1..9 (9: RE or RF)
    // From the "Вводимые данные" rows: coefficient cells and the free terms (2 decimals).
    std::array<std::array<PrintedNumber, 10>, 9> cells{};
    // From the equation lines ("    XA + XC - RE = - 10 "): columns 1..9 and the free term
    // as column 10, each with its own precision (see above).
    std::array<std::array<PrintedNumber, 10>, 9> equations{};
    std::array<PrintedNumber, 9> values{};  // "Величины искомых реакций"
    bool whole = false;  // every line of the block was there and read
};

// What an error block of the protocol is about, from its first lines.
enum class ProtocolErrorKind {
    Other,            // a block starting "Ошибка" of a form not known here
    PictureKind,      // "неверно показаны реакции в точке  P"
    AbsentReaction,   // "реакция в точке  P  тела ... отсутствует"
    NestedSystems,    // "нет соответствия между направлениями реакций в точке P"
    Dismembering,     // "Ошибка при расчленении конструкции в точке  P"
    Bodies,           // "Ошибка при расчленении конструкции." (the body choice)
    EquationCount,    // "Ошибка при составлении уравнений равновесия."
    EquationLimits,   // more than three equations for a body, more than six for two
    Coefficient,      // a coefficient of unknown `unknown` in equation `equation`
    FreeTerm,         // the free term of equation `equation`
    DependentEquations,
};

// A practice slip printed under a wrong number: "Введено:  T;  верно:  R;  ошибка: K."
struct ProtocolSlip {
    double typed = 0;
    double right = 0;
    std::string kind;  // as the practice summary names it ("знак", "плечо"...)
};

struct ProtocolError {
    ProtocolErrorKind kind = ProtocolErrorKind::Other;
    char case_letter = 0;  // 'E' or 'F' for errors after the body choice, else 0
    char point = 0;        // the point of a diagram error, 0 when none is named
    std::string system;    // the body's name of a diagram error, as printed
    int equation = 0;      // Coefficient, FreeTerm: 1..9
    std::string unknown;   // Coefficient: the unknown's name
    std::optional<ProtocolSlip> slip;  // practice runs only
    std::vector<std::string> lines;    // the block's lines, without the empty one at its end
    int line = 0;                      // where it starts in the file (from 1)
};

// How the run ended, from its end line; absent when the run has none (cut off, or q4
// ended without writing it, and then the message on standard error says so).
struct ProtocolEnd {
    RunOutcome outcome = RunOutcome::Stopped;
    CheckStep step = CheckStep::None;  // CheckFailed
    char step_case = 0;                // CheckFailed at the diagrams: 'E' or 'F'
    PrintedNumber re, rf;              // Concluded (2 decimals)
    char works = 0;                    // Concluded: 'E', 'F' or '?'
};

struct ProtocolRun {
    int line = 0;     // the line of the file where the run starts (from 1)
    int variant = 0;  // 1..30 from "Вариант  N."; 0 when the number could not be read
    bool practice = false;
    std::optional<std::int64_t> started;  // seconds since 1970 (UTC), from the head line
    std::string started_text;             // "2026-12-25 21:55:14 UTC" as printed
    std::string version;
    bool head = false;     // the head line was there (q4 before it printed none)
    std::string student;   // empty when no name line
    // The variant book file the run was made with, from its book line: its name and
    // digest; both empty for the built-in variants.
    std::string book_name;
    std::string book_digest;
    std::string group;     // "Группа:  NAME"; empty when none
    std::optional<std::string> code;  // "Код успешного выполнения задачи:  CODE", as printed
    std::vector<int> systems;         // the chosen body systems, in order
    // Per case: index 0 case E, 1 case F; empty or absent where the run never got there.
    std::array<std::vector<ProtocolPoint>, 2> diagrams;
    std::array<std::vector<DeclaredEquation>, 2> declared;
    std::array<std::optional<CaseResults>, 2> results;
    std::vector<ProtocolError> errors;
    std::vector<std::string> practice_summary;  // "Итоги тренировки" lines, as printed
    // A practice run's answer to the conclusion: "    Вывод: работает связь X ...", the
    // line as printed and the letter chosen; 0 and empty where the run has none.
    char chosen_constraint = 0;
    std::string conclusion_line;
    std::optional<ProtocolEnd> end;
    std::vector<int> unread_lines;  // lines of the run that no rule here reads
    std::string text;               // the run's own lines, as in the file
};

struct ProtocolFile {
    std::filesystem::path path;
    // Why the file cannot be read as a whole protocol, for the instructor; empty when it
    // can: "cannot be read: REASON", "is empty", "is not a protocol of q4", "is not
    // UTF-8 text (another encoding?)", "is cut off: its last line has no end".
    std::string problem;
    std::vector<ProtocolRun> runs;
};

// Reads one protocol file; never throws for what the file holds or whether it exists.
ProtocolFile read_protocol(const std::filesystem::path& path);
// The same from the bytes of a file; `path` only names it.
ProtocolFile read_protocol_text(std::string_view bytes, const std::filesystem::path& path);

}  // namespace q4
