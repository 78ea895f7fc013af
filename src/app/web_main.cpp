// The program's entry in the web page: the same run as on the desktop, on the page's
// front end and printer. The page has fetched q-4.dat into the working folder before
// this starts (absent on the server: no file, no groups; present but unusable: the page
// is told why, for the instructor, and the run goes on without groups). A script from the address is
// recorded into /q4-record, which the page shows when the run has ended. A book file the
// page fetched (?book=NAME, or q-4-book.json beside the page) gives the variants.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.hpp"
#include "app/resumable_run.hpp"
#include "app/run_to_end.hpp"
#include "data/reporting_coach.hpp"
#include "data/run.hpp"
#include "group/group_file.hpp"
#include "mainflow/book_file.hpp"
#include "mainflow/main_flow.hpp"
#include "platform/console.hpp"
#include "platform/page_png.hpp"
#include "platform/program_exit.hpp"
#include "platform/recorder.hpp"
#include "platform/web/course_bridge.hpp"
#include "platform/web/web_bridge.hpp"
#include "platform/web/web_frontend.hpp"
#include "platform/web/web_journal.hpp"
#include "platform/web/web_printer.hpp"

namespace {

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

// The lines of ?script=, as `q4 --script` reads a file: one line per line, a final line
// end optional, a carriage return before it dropped.
std::optional<std::vector<std::string>> script_lines() {
    const std::unique_ptr<char, FreeDeleter> text(q4w_script());
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    std::istringstream in(text.get());
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void tell_group_fault(const std::filesystem::path& file) {
    std::error_code absent;
    if (!std::filesystem::exists(file, absent)) return;
    const q4::GroupFileContent g = q4::load_group_file(file);
    if (!g.found) q4w_group_fault(g.fault.c_str());
}

// What the checks found, for the learning platform the page may run in.
class CourseReport final : public q4::CheckListener {
public:
    void numbers_checked(int right, int checked) override { q4w_course_numbers(right, checked); }
    void error_found(const q4::CheckFinding& f) override {
        q4w_course_error(static_cast<int>(f.what), f.id.c_str(), f.kind.c_str(), f.place.c_str(),
                         f.response.c_str(), f.number);
    }
    void run_ended(q4::RunOutcome outcome, q4::CheckStep step) override {
        q4w_course_end(static_cast<int>(outcome), static_cast<int>(step));
    }
};

[[noreturn]] void run_page() {
    std::optional<std::vector<std::string>> script = script_lines();
    const bool has_script = script.has_value();
    std::optional<q4::Recorder> recorder;
    if (script) recorder.emplace("/q4-record", q4::write_page_png);
    q4::WebPrinter printer;
    q4::WebFrontend frontend(std::move(script));
    q4::Console console(frontend, recorder ? &*recorder : nullptr);
    const bool practice = q4w_practice() != 0;
    std::shared_ptr<const q4::VariantBook> book;
    if (const std::unique_ptr<char, FreeDeleter> file(q4w_book()); file) {
        try {
            book = q4::load_book_file(file.get(), true);
        } catch (const q4::BookError& e) {
            // As on the desktop: the run does not begin on another book.
            q4w_ended(q4::kStatusBadArgument, q4::book_refusal(file.get(), e).c_str());
            frontend.keep_showing();
        }
    }
    std::string student;
    if (const std::unique_ptr<char, FreeDeleter> name(q4w_address_value("student")); name)
        student = name.get();
    // Inside a course the platform names the student.
    if (const std::unique_ptr<char, FreeDeleter> named(q4w_course_student()); named)
        student = named.get();
    // Only a script takes a fixed time: a student at the page always has the real one.
    if (const std::unique_ptr<char, FreeDeleter> time(q4w_address_value("time")); time && has_script)
        if (const std::optional<std::int64_t> t = q4::source_date_epoch(time.get()))
            frontend.fix_wall_clock(*t);
    // The journal, one per mode, lives in the page's storage; a script keeps one only when
    // the address asks for it, as `q4 --script` does with --journal.
    q4::WebJournalMirror mirror;
    std::optional<q4::ResumableRun> resumable;
    if (!has_script || q4::script_keeps_journal()) {
        q4::JournalSetup setup;
        setup.file = std::filesystem::path("/") / q4::default_journal_file(practice);
        setup.practice = practice;
        setup.student = student;
        setup.book = book;
        setup.mirror = &mirror;
        mirror.restore(setup.file);
        resumable.emplace(console, printer, std::move(setup));
    }
    q4::Run run(console, resumable ? resumable->printer() : printer);
    if (book) run.set_book(book);
    // A resumed run keeps the name it was started with.
    run.student = resumable ? resumable->student() : student;
    tell_group_fault(run.group_file);
    q4::choose_coach(run, practice);
    CourseReport report;
    q4::ReportingCoach& coach = q4::report_checks(run, report);
    // A script that ran out leaves its last screen in view, for whoever looks at the page.
    q4::RunEnd end = q4::run_to_end(run, recorder ? &*recorder : nullptr,
                                    {.keep_screen_of_ended_script = true});
    if (resumable) resumable->end(end);
    q4::WebJournalMirror::run_ended();
    q4w_tone_off();
    q4w_ended(end.status, end.message.c_str());
    coach.run_ended(end.outcome, end.step);
    frontend.keep_showing();
}

}  // namespace

int main() {
    try {
        run_page();
    } catch (const std::exception& e) {
        const std::string message = std::string("q4: ") + e.what();
        q4w_ended(q4::kStatusInternal, message.c_str());
        q4w_course_end(static_cast<int>(q4::RunOutcome::Stopped), static_cast<int>(q4::CheckStep::None));
        return q4::kStatusInternal;
    }
}
