#pragma once
// Whole runs of the q4 binary, many at once: each job writes its script (and a group file
// made by q4-teacher when it wants one) into a folder of its own, runs
// q4 --script s.txt [--record rec] --printer proto.txt there, and keeps what the run left:
// the exit status, the protocol, the conclusion line and which texts its frames showed.
// Nothing is judged here; the tests judge in their own thread.

#include <algorithm>
#include <memory>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/book_json.hpp"
#include "support/parallel.hpp"
#include "support/process.hpp"
#include "support/run_script.hpp"
#include "support/temp_dir.hpp"

namespace q4::testing {

struct Job {
    Job(std::string n, int v, Plan p) : name(std::move(n)), variant(v), plan(std::move(p)) {}

    std::string name;
    int variant = 1;
    Plan plan;
    RunOptions opt;
    Faults faults;
    bool record = false;
    std::string expect;  // a text the frames (and the protocol) must show

    std::vector<std::string> script;
    int status = -1;
    std::string errors;      // standard error of q4
    std::string protocol;
    std::string conclusion;  // the frame line holding "RE=  "
    bool expect_shown = false;
    bool correction_shown = false;
    int inputs = 0;          // lines the recording says were read
    std::string last_event;
    std::string answers;     // q4-teacher answers --variant N
    std::string codes;       // q4-teacher codes q-4.dat

    // A book of variants for the run: written as q-4-book.json beside the group file, or,
    // with book_option, as b.json given by --book (answers and codes take it too).
    std::shared_ptr<const VariantBook> book;
    bool book_option = false;
};

inline std::vector<std::string> file_lines(const std::filesystem::path& p) {
    std::vector<std::string> out;
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

inline void read_recording(Job& job, const std::filesystem::path& rec) {
    std::vector<std::filesystem::path> frames;
    for (const auto& entry : std::filesystem::directory_iterator(rec))
        if (entry.path().extension() == ".txt" && entry.path().stem() != "events")
            frames.push_back(entry.path());
    std::sort(frames.begin(), frames.end());
    for (const auto& f : frames) {
        const std::string text = read_file(f);
        if (!job.expect.empty() && text.find(job.expect) != std::string::npos) job.expect_shown = true;
        if (text.find(kCorrectionFirstLine) != std::string::npos) job.correction_shown = true;
        std::istringstream rows(text);
        for (std::string row; std::getline(rows, row);)
            if (row.find("RE=  ") != std::string::npos) job.conclusion = row;
    }
    for (const std::string& e : file_lines(rec / "events.txt")) {
        if (e.starts_with("input")) ++job.inputs;
        job.last_event = e;
    }
}

inline void execute(Job& job, const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    const StudentVariant v = job.book ? student_variant(job.variant, job.book->variants.at(static_cast<std::size_t>(job.variant - 1)))
                                      : student_variant(job.variant);
    job.script = run_script(v, job.plan, job.opt, job.faults);
    std::vector<std::string> book_args;
    if (job.book) {
        const std::string file = job.book_option ? "b.json" : "q-4-book.json";
        write_file(dir / file, book_file_text(*job.book));
        book_args = {"--book", file};
    }
    std::string text;
    for (const std::string& line : job.script) text += line + "\n";
    write_file(dir / "s.txt", text);
    const std::string teacher = Q4_TEACHER_BINARY;
    if (job.opt.group_file) {
        run_process({teacher, "groupfile", "--key1", "1234", "--key2", "-77", "--out", "q-4.dat",
                     "ИС-11", "ПМ-2", "М-3"},
                    dir);
        std::vector<std::string> codes = {teacher, "codes"};
        codes.insert(codes.end(), book_args.begin(), book_args.end());
        codes.push_back("q-4.dat");
        run_process(codes, dir, dir / "codes.txt");
        job.codes = read_file(dir / "codes.txt");
    }
    std::vector<std::string> args = {Q4_BINARY, "--script", "s.txt", "--printer", "proto.txt"};
    if (job.record) args.insert(args.end(), {"--record", "rec"});
    if (job.book_option) args.insert(args.end(), book_args.begin(), book_args.end());
    job.status = run_process(args, dir, dir / "out.txt", dir / "err.txt");
    job.errors = read_file(dir / "err.txt");
    job.protocol = read_file(dir / "proto.txt");
    if (job.record) read_recording(job, dir / "rec");
    std::vector<std::string> answers = {teacher, "answers", "--variant", std::to_string(job.variant)};
    answers.insert(answers.end(), book_args.begin(), book_args.end());
    run_process(answers, dir, dir / "key.txt");
    job.answers = read_file(dir / "key.txt");
}

// Runs every job, a few at a time, each in a folder of its own under `root`.
inline void execute_all(std::vector<Job>& jobs, const std::filesystem::path& root) {
    for_each_parallel(jobs.size(), [&](std::size_t i) { execute(jobs[i], root / ("job" + std::to_string(i))); });
}

// How often `needle` occurs in `text`.
inline int occurrences(const std::string& text, const std::string& needle) {
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

}  // namespace q4::testing
