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
#include <vector>

#include "app/run_to_end.hpp"
#include "data/run.hpp"
#include "group/group_file.hpp"
#include "mainflow/book_file.hpp"
#include "mainflow/main_flow.hpp"
#include "platform/console.hpp"
#include "platform/page_png.hpp"
#include "platform/program_exit.hpp"
#include "platform/recorder.hpp"
#include "platform/web/web_bridge.hpp"
#include "platform/web/web_frontend.hpp"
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

[[noreturn]] void run_page() {
    std::optional<std::vector<std::string>> script = script_lines();
    std::optional<q4::Recorder> recorder;
    if (script) recorder.emplace("/q4-record", q4::write_page_png);
    q4::WebPrinter printer;
    q4::WebFrontend frontend(std::move(script));
    q4::Console console(frontend, recorder ? &*recorder : nullptr);
    q4::Run run(console, printer);
    tell_group_fault(run.group_file);
    if (const std::unique_ptr<char, FreeDeleter> book(q4w_book()); book) {
        try {
            run.set_book(q4::load_book_file(book.get(), true));
        } catch (const q4::BookError& e) {
            // As on the desktop: the run does not begin on another book.
            q4w_ended(q4::kStatusBadArgument, q4::book_refusal(book.get(), e).c_str());
            frontend.keep_showing();
        }
    }
    q4::choose_coach(run, q4w_practice() != 0);
    // A script that ran out leaves its last screen in view, for whoever looks at the page.
    const q4::RunEnd end = q4::run_to_end(run, recorder ? &*recorder : nullptr,
                                          {.keep_screen_of_ended_script = true});
    q4w_tone_off();
    q4w_ended(end.status, end.message.c_str());
    frontend.keep_showing();
}

}  // namespace

int main() {
    try {
        run_page();
    } catch (const std::exception& e) {
        const std::string message = std::string("q4: ") + e.what();
        q4w_ended(q4::kStatusInternal, message.c_str());
        return q4::kStatusInternal;
    }
}
