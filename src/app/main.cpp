#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.hpp"
#include "app/frontend_choice.hpp"
#include "app/printer_choice.hpp"
#include "app/resumable_run.hpp"
#include "app/run_to_end.hpp"
#include "data/run.hpp"
#include "mainflow/book_file.hpp"
#include "mainflow/main_flow.hpp"
#include "platform/console.hpp"
#include "platform/png_module.hpp"
#include "platform/program_exit.hpp"
#include "platform/recorder.hpp"
#include "platform/start_signals.hpp"
#include "platform/standard_output.hpp"

namespace {

struct BookRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Through the C stream: q4 uses no C++ streams, whose set-up would cost every start.
void say(const std::string& text, std::FILE* to = stderr) { std::fputs(text.c_str(), to); }

// The book of the run: --book FILE, else the book beside the group file when there is
// one, else the built-in one. A book that cannot be used ends q4 before anything else
// happens: a student must never solve another book than the one he was given.
std::shared_ptr<const q4::VariantBook> book_of_run(const q4::CommandLine& cl) {
    const std::string file = cl.book.empty() ? q4::kBookFileName : cl.book;
    std::error_code ec;
    if (cl.book.empty() && !std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return nullptr;
    try {
        return q4::load_book_file(file, true);
    } catch (const q4::BookError& e) {
        throw BookRefused(q4::book_refusal(file, e));
    }
}

int run_program(const q4::CommandLine& cl) {
    const std::shared_ptr<const q4::VariantBook> book = book_of_run(cl);
    // A script that cannot be read is found before the record folder is touched.
    std::unique_ptr<q4::Frontend> frontend;
    if (cl.frontend == q4::FrontendChoice::Script) frontend = q4::make_frontend(cl);
    // The record folder next: a folder that cannot be made is reported before the
    // terminal is taken over.
    std::optional<q4::Recorder> recorder;
    if (!cl.record.empty()) {
        try {
            // The module first: one that is missing leaves an earlier recording as it was.
            recorder.emplace(cl.record, q4::PngModule(q4::executable_dir()).page_writer());
        } catch (const std::runtime_error& e) {
            throw std::invalid_argument(std::string("--record: ") + e.what());
        }
    }
    std::unique_ptr<q4::PrinterPort> printer = q4::make_printer(cl);
    try {
        if (!frontend) frontend = q4::make_frontend(cl);
    } catch (const q4::FrontendUnavailable& e) {
        say(std::string("q4: ") + e.what() + "\n");
        if (recorder) recorder->end(q4::kStatusNoFrontend);
        return q4::kStatusNoFrontend;
    } catch (const std::invalid_argument&) {
        if (recorder) recorder->end(q4::kStatusBadArgument);
        throw;
    }

    q4::Console console(*frontend, recorder ? &*recorder : nullptr);
    if (cl.frontend == q4::FrontendChoice::Script && !recorder) console.nobody_looks();
    // A scripted run keeps a journal only when given one; the others keep one by default.
    std::filesystem::path journal_file = cl.journal;
    if (journal_file.empty() && cl.frontend != q4::FrontendChoice::Script)
        journal_file = q4::default_journal_file(cl.practice);
    std::optional<q4::ResumableRun> resumable;
    if (!journal_file.empty()) {
        q4::JournalSetup setup;
        setup.file = journal_file;
        setup.practice = cl.practice;
        setup.student = cl.student;
        setup.book = book;
        resumable.emplace(console, *printer, std::move(setup));
    }
    q4::Run run(console, resumable ? resumable->printer() : *printer);
    if (book) run.set_book(book);
    // A resumed run keeps the name it was started with.
    run.student = resumable ? resumable->student() : cl.student;
    q4::choose_coach(run, cl.practice);
    q4::RunEnd end = q4::run_to_end(run, recorder ? &*recorder : nullptr);
    if (resumable) resumable->end(end);
    frontend.reset();  // restores the terminal before anything is written to it
    if (!end.message.empty()) say(end.message + "\n");
    return end.status;
}

}  // namespace

int main(int argc, char** argv) {
    q4::set_start_signals();
    std::vector<std::string> args(argv + 1, argv + argc);
    q4::CommandLine cl;
    try {
        cl = q4::parse_command_line(args);
    } catch (const std::invalid_argument& e) {
        say(std::string("q4: ") + e.what() + "\n" + q4::usage_text());
        return q4::kStatusBadArgument;
    }
    // Only a script takes it: a student at the keyboard always has the real time.
    cl.fixed_time = q4::source_date_epoch(std::getenv("SOURCE_DATE_EPOCH"));
    if (cl.help) {
        say(q4::usage_text(), stdout);
        return q4::close_standard_output("q4", 0);
    }
    if (cl.version) {
        say("q4 " Q4_VERSION "\n", stdout);
        return q4::close_standard_output("q4", 0);
    }
    try {
        return run_program(cl);
    } catch (const BookRefused& e) {
        say(std::string(e.what()) + "\n");
        return q4::kStatusBadArgument;
    } catch (const std::invalid_argument& e) {
        // A --record folder that cannot be made or a --script that cannot be read.
        say(std::string("q4: ") + e.what() + "\n");
        return q4::kStatusBadArgument;
    } catch (const std::exception& e) {
        say(std::string("q4: ") + e.what() + "\n");
        return q4::kStatusInternal;
    }
}
