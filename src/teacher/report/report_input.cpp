/*
 * Turns the named paths into the runs the report counts. read_report_input walks the paths and
 * folders, read_one reads a file and splits it, and class_run reduces each run to the facts
 * needed. A failure never stops the walk: it becomes an entry in unread and the next file is
 * taken. A file with some good runs and a problem goes into both lists.
 */
#include "teacher/report/report_input.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "teacher/protocol_check.hpp"

namespace q4 {

namespace {

namespace fs = std::filesystem;

// The whole of a regular file, or why not. A FIFO or a device is never opened, so the
// report never waits on one.
std::optional<std::string> read_regular(const std::string& path, std::string& reason) {
    // O_NONBLOCK lets the open of a FIFO that has no writer return at once, where it would
    // otherwise wait. The type is then checked on the descriptor, so the file checked is the very
    // one that is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::string("cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    std::string text;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    char buffer[65536];
    // A read may give fewer bytes than asked for, so only 0 means the end. One interrupted by a
    // signal is tried again.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The text of errno is taken before close, which may change it.
            reason = std::string("cannot be read: ") + std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// Other has no counterpart in the report, so such an error is counted nowhere. The switch has no
// default, which lets a compiler warn when a new kind is not handled.
std::optional<ReportErrorKind> report_kind(ProtocolErrorKind kind) {
    switch (kind) {
        case ProtocolErrorKind::PictureKind: return ReportErrorKind::ReactionKind;
        case ProtocolErrorKind::AbsentReaction: return ReportErrorKind::AbsentReaction;
        case ProtocolErrorKind::NestedSystems: return ReportErrorKind::NestedSystems;
        case ProtocolErrorKind::Dismembering: return ReportErrorKind::Dismembering;
        case ProtocolErrorKind::Bodies: return ReportErrorKind::BodyChoice;
        case ProtocolErrorKind::EquationCount: return ReportErrorKind::EquationCount;
        case ProtocolErrorKind::EquationLimits: return ReportErrorKind::EquationLimits;
        case ProtocolErrorKind::Coefficient: return ReportErrorKind::Coefficient;
        case ProtocolErrorKind::FreeTerm: return ReportErrorKind::FreeTerm;
        case ProtocolErrorKind::DependentEquations: return ReportErrorKind::DependentSystem;
        case ProtocolErrorKind::Other: break;
    }
    return std::nullopt;
}

// The hint printed between the error's two lines and the slip's line names the slip in
// the student's words; without one, the number it was typed for does.
std::string slip_named(const ProtocolError& e) {
    // The hint starts at the third line and ends before "Введено:". Its lines are joined with
    // spaces and a leading "Похоже, " is dropped: "Похоже, потерян знак" gives "потерян знак".
    // With no hint, a free term in equation 3 gives "свободный член уравнения 3".
    std::string hint;
    for (std::size_t i = 2; i < e.lines.size(); ++i) {
        if (e.lines[i].starts_with("Введено:")) break;
        hint += (hint.empty() ? "" : " ") + e.lines[i];
    }
    constexpr std::string_view kLooks = "Похоже, ";
    if (hint.starts_with(kLooks)) hint.erase(0, kLooks.size());
    if (!hint.empty()) return hint;
    if (e.kind == ProtocolErrorKind::FreeTerm) return "свободный член уравнения " + std::to_string(e.equation);
    return "коэффициент при " + e.unknown + " в уравнении " + std::to_string(e.equation);
}

// Adds the file to in.files, in.unread or both. Without a single run it is only unread, with the
// reader's problem as the reason if there is one.
void read_one(const std::string& path, const GroupFileContent* groups, ReportInput& in) {
    std::string reason;
    const std::optional<std::string> text = read_regular(path, reason);
    if (!text) {
        in.unread.push_back({path, reason});
        return;
    }
    const ProtocolFile read = read_protocol_text(*text, path);
    if (read.runs.empty()) {
        in.unread.push_back({path, read.problem.empty() ? "holds no run of q4" : read.problem});
        return;
    }
    // The true marks the file as read in part; its runs still count below.
    if (!read.problem.empty()) in.unread.push_back({path, read.problem, true});
    StudentProtocol student{path, {}};
    for (const ProtocolRun& run : read.runs) student.runs.push_back(class_run(run, groups));
    in.files.push_back(std::move(student));
}

}  // namespace

ClassRun class_run(const ProtocolRun& run, const GroupFileContent* groups) {
    ClassRun r;
    r.variant = run.variant;
    r.practice = run.practice;
    // "2026-12-25 21:55:14 UTC": the day is what a gradebook takes.
    if (run.head) r.date = run.started_text.substr(0, run.started_text.find(' '));
    r.student = run.student;
    r.group = run.group;
    // A run that has no end, or ended with another outcome, is not complete.
    r.complete = run.end && run.end->outcome == RunOutcome::Concluded;
    // check_run is asked only about complete runs, so verified always implies complete.
    r.verified = r.complete && check_run(run, groups).verified;
    // The kind and the slip are independent: an error of kind Other adds no error but can still
    // add its slip.
    for (const ProtocolError& e : run.errors) {
        const std::optional<ReportErrorKind> kind = report_kind(e.kind);
        if (kind) r.errors.push_back({*kind, e.unknown, e.equation});
        if (e.slip) r.slips.push_back({e.slip->kind, slip_named(e)});
    }
    return r;
}

ReportInput read_report_input(const std::vector<std::string>& paths, const GroupFileContent* groups) {
    ReportInput in;
    for (const std::string& path : paths) {
        std::error_code ec;
        // A path that cannot be examined counts as no folder and goes to read_one, whose open then
        // supplies the reason.
        if (!fs::is_directory(path, ec)) {
            read_one(path, groups, in);
            continue;
        }
        std::vector<std::string> names;
        // The overloads with ec report a failure without throwing. An error midway ends the loop,
        // but the names gathered so far are still read.
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
            names.push_back(it->path().string());
        // ec has to be looked at here, since the is_directory calls below overwrite it.
        if (ec) in.unread.push_back({path, "the folder cannot be read: " + ec.message()});
        // The order of a directory listing is unspecified; sorting makes the report the same each
        // time. The order is by bytes, so "10.txt" comes before "9.txt".
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            if (fs::is_directory(name, ec))
                in.unread.push_back({name, "a folder inside a folder is not read"});
            else
                read_one(name, groups, in);
        }
    }
    return in;
}

}  // namespace q4
