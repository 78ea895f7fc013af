#pragma once
// One random student's whole run, in process, judged: it must end with status 0 or 3
// (the student's lines ran out), or 74 when it ended at a readiness check with the
// printer not ready and the block that waited for it named, throw nothing else, never loop without reading, and
// leave a protocol of whole lines in valid UTF-8, every block ending in a line end; a run
// that is recorded must leave a frame for every line read and its end.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "group/group_file.hpp"
#include "app/run_to_end.hpp"
#include "platform/console.hpp"
#include "platform/recorder.hpp"
#include "support/random_student.hpp"
#include "support/run_script.hpp"
#include "support/scripted_run.hpp"

namespace q4::testing {

struct TrialOutcome {
    int status = -1;
    std::string failure;  // empty when the run was sound
    std::string what;     // the variant and the ways of the run, for the report
    std::vector<std::string> typed;
    double depth = 0;  // the share of the correct run the student went through
    std::string protocol;
    bool group_file = false;  // the run had the group file
    // The typed lines make a script that types the same (no line end inside a line, no
    // Backspace) and the printer was always ready, as a protocol file is.
    bool scriptable = true;
};

// Checks every block as it is flushed, and keeps its last readiness answer.
class BlockCheckingPrinter : public MemoryPrinter {
public:
    std::string torn;
    PrinterState last = PrinterState::Ready;
    PrinterState status() override {
        last = MemoryPrinter::status();
        return last;
    }
    void flush() override {
        ++flushes;
        if (!written.empty() && written.back() != '\n' && torn.empty())
            torn = "a block ends inside a line: ..." +
                   written.substr(written.size() > 40 ? written.size() - 40 : 0);
    }
};

// The run ended at a readiness check: the printer's last answer was not "ready" (every
// panel of the check, the printer error too, follows such an answer), and the message
// names the block that waited for it with one of the check's reasons.
inline bool left_at_a_printer_not_ready(const BlockCheckingPrinter& p, const std::string& message) {
    if (p.last == PrinterState::Ready) return false;
    const std::size_t named = message.find("q4: the protocol misses the block \"");
    if (named == std::string::npos) return false;
    for (const char* reason :
         {"the printer is not connected", "the printer is not on line", "printer error"})
        if (message.ends_with(std::string("\": ") + reason)) return true;
    return false;
}

// A group file of three groups, written once where the trials can read it.
inline std::filesystem::path trial_group_file(const std::filesystem::path& where) {
    std::ofstream(where, std::ios::binary | std::ios::trunc)
        << encode_group_file(1234, -77, {"ТМ-11", "МТ-21", "ИС-3"});
    return where;
}

// record_dir, when given, is where now and then a run is also recorded (--record).
inline TrialOutcome random_trial(Choices& c, const std::filesystem::path& group_file,
                                 const std::filesystem::path& record_dir = {}) {
    TrialOutcome out;
    const int variant = 1 + static_cast<int>(c.pick(30));
    const StudentVariant v = student_variant(variant);
    const unsigned plan_kind = c.pick(3);
    const Plan plan = plan_kind == 0 ? bodies_plan() : plan_kind == 1 ? mixed_plan(v) : pairs_plan(v);
    RunOptions opt;
    opt.printing = c.chance(2);
    opt.group_file = c.chance(3);
    opt.group = 1 + static_cast<int>(c.pick(3));
    opt.between = c.chance(2) ? "y" : "";
    const unsigned one_in = 4 + c.pick(80);
    out.what = "variant " + std::to_string(variant) + ", plan " + std::to_string(plan_kind) +
               (opt.printing ? ", printing" : "") + (opt.group_file ? ", group file" : "") +
               ", one line in " + std::to_string(one_in) + " changed";

    const bool recorded = !record_dir.empty() && c.chance(25);
    if (recorded) out.what += ", recorded";

    const std::vector<std::string> base = run_script(v, plan, opt);
    RandomStudent student(c, base, one_in, static_cast<int>(base.size()) + 150);
    std::optional<Recorder> recorder;
    if (recorded) recorder.emplace(record_dir, write_page_png);
    Console console(student, recorder ? &*recorder : nullptr);
    BlockCheckingPrinter printer;
    // Now and then a printer that is off or not on line for a while.
    for (unsigned i = c.pick(4) == 0 ? c.pick(4) : 0; i > 0; --i)
        printer.statuses.push_back(static_cast<PrinterState>(c.pick(3)));
    out.scriptable = printer.statuses.empty();
    out.group_file = opt.group_file;
    Run run(console, printer);
    run.group_file = opt.group_file ? group_file : "/nonexistent/q-4.dat";
    RunEnd end;
    try {
        end = run_to_end(run, recorder ? &*recorder : nullptr);
    } catch (const StudentHang& e) {
        out.failure = "hang: " + e.why;
    }
    out.status = end.status;
    // The memory printer loses nothing: a loss is the recording's.
    if (out.failure.empty() && end.status == kStatusInternal)
        out.failure = "exception: " + end.message;
    else if (out.failure.empty() && recorder && end.status == kStatusLost)
        out.failure = "the recording failed: " + end.message;
    out.typed = student.typed();
    out.depth = student.depth();
    out.protocol = printer.written;
    for (const std::string& l : out.typed)
        if (l.find_first_of("\r\n") != std::string::npos || l.find("<Backspace>") != std::string::npos)
            out.scriptable = false;
    if (!out.failure.empty()) return out;
    if (recorder) {
        std::ifstream events(record_dir / "events.txt");
        std::string line, last;
        int inputs = 0;
        while (std::getline(events, line)) {
            inputs += line.rfind("input ", 0) == 0;
            last = line;
        }
        if (last != "end " + std::to_string(out.status))
            out.failure = "the recording ends with \"" + last + "\"";
        // A run whose lines ran out while a line was wanted has its last frame unanswered.
        else if (inputs != recorder->frames() &&
                 !(out.status == kStatusScriptEnded && inputs + 1 == recorder->frames()))
            out.failure = "the recording has " + std::to_string(recorder->frames()) +
                          " frames for " + std::to_string(inputs) + " lines read";
        if (!out.failure.empty()) return out;
    }
    if (out.status == kStatusLost && !left_at_a_printer_not_ready(printer, end.message))
        out.failure = "ended with status 74: " + end.message;
    else if (out.status != 0 && out.status != kStatusScriptEnded && out.status != kStatusLost)
        out.failure = "ended with status " + std::to_string(out.status);
    else if (!printer.torn.empty())
        out.failure = printer.torn;
    else if (!printer.written.empty() && printer.written.back() != '\n')
        out.failure = "the protocol ends inside a line";
    else if (!utf8_valid(printer.written))
        out.failure = "the protocol is not valid UTF-8";
    return out;
}

}  // namespace q4::testing
