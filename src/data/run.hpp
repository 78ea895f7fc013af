#pragma once
// One run of the checker: the working model, the coach and the platform it talks through.
// Steps are free functions taking a Run&, so tests can make as many runs as they like.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "data/coach.hpp"
#include "data/variant_book.hpp"
#include "data/working_model.hpp"
#include "platform/console.hpp"
#include "platform/printer_port.hpp"

namespace q4 {

struct Run {
    Run(Console& c, PrinterPort& p) : console(c), printer(p) {}

    WorkingModel model;
    Console& console;
    PrinterPort& printer;
    // Where the group file is looked for (the current directory in a real run).
    std::filesystem::path group_file = "q-4.dat";
    // The student's name as the entry point was given it (empty: not given).
    std::string student;
    // True once the head of this run's protocol got through: only a run with its head in
    // the protocol gets its end line there.
    bool protocol_head_printed = false;

    TextScreen& text() { return console.text(); }
    Raster& raster() { return console.raster(); }

    // The book the variant is taken from: the built-in one until another is set.
    const VariantBook& book() const { return book_ ? *book_ : built_in_book(); }
    void set_book(std::shared_ptr<const VariantBook> book) { book_ = std::move(book); }

    // The coach the steps report to: the exam's until another is set; never null.
    Coach& coach() { return *coach_; }
    const Coach& coach() const { return *coach_; }
    // Throws std::invalid_argument for a null coach (the run keeps its own).
    void set_coach(std::unique_ptr<Coach> coach) {
        if (!coach) throw std::invalid_argument("a run needs a coach");
        coach_ = std::move(coach);
    }
    // Hands the coach over (to be wrapped and set again); the run has the exam's meanwhile.
    std::unique_ptr<Coach> take_coach() {
        return std::exchange(coach_, std::make_unique<ExamCoach>());
    }

private:
    std::unique_ptr<Coach> coach_ = std::make_unique<ExamCoach>();
    std::shared_ptr<const VariantBook> book_;
};

}  // namespace q4
