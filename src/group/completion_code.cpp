#include "group/completion_code.hpp"

#include <cstdio>

#include "dialogue/attributes.hpp"
#include "dialogue/panels.hpp"
#include "printer/print_output.hpp"

namespace q4 {

namespace {

constexpr std::uint64_t kFnvBasis = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;
constexpr std::int64_t kCodeRange = 10000000;  // 100.00000 in units of 0.00001
constexpr std::int64_t kUnitsPerOne = 100000;

}  // namespace

std::uint64_t completion_hash(int key1, int key2, int group, int variant, std::string_view book) {
    const auto k1 = static_cast<std::uint16_t>(key1);
    const auto k2 = static_cast<std::uint16_t>(key2);
    const unsigned char bytes[6] = {
        static_cast<unsigned char>(k1 & 0xFF), static_cast<unsigned char>(k1 >> 8),
        static_cast<unsigned char>(k2 & 0xFF), static_cast<unsigned char>(k2 >> 8),
        static_cast<unsigned char>(group),     static_cast<unsigned char>(variant),
    };
    std::uint64_t h = kFnvBasis;
    for (unsigned char b : bytes) h = (h ^ b) * kFnvPrime;
    for (char b : book) h = (h ^ static_cast<unsigned char>(b)) * kFnvPrime;
    // FNV-1a alone keeps neighbouring variants in a visible arithmetic progression; the
    // SplitMix64 finalizer spreads every input bit over the whole word.
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
    return h ^ (h >> 31);
}

std::int64_t completion_code_units(int key1, int key2, int group, int variant, std::string_view book) {
    return static_cast<std::int64_t>(completion_hash(key1, key2, group, variant, book) %
                                     static_cast<std::uint64_t>(kCodeRange));
}

double completion_code(int key1, int key2, int group, int variant, std::string_view book) {
    return static_cast<double>(completion_code_units(key1, key2, group, variant, book)) /
           static_cast<double>(kUnitsPerOne);
}

std::string completion_code_text(int key1, int key2, int group, int variant, std::string_view book) {
    const std::int64_t u = completion_code_units(key1, key2, group, variant, book);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%2lld.%05lld", static_cast<long long>(u / kUnitsPerOne),
                  static_cast<long long>(u % kUnitsPerOne));
    return buf;
}

void show_completion_code(Run& run, bool print, int group, int variant) {
    const WorkingModel& m = run.model;
    const std::string code = completion_code_text(m.GroupKey1, m.GroupKey2, group, variant, run.book().digest);
    const std::string name = m.GroupName.at(group);

    TextScreen& t = run.text();
    clear_screen(t);
    open_panel(t, PanelBox{14, 11, 63, 15, 18}, attr::kQuestion);
    t.new_line();
    write_lines(t, {"Группа:  " + name, "Код успешного выполнения задачи:  " + code});
    write_press_enter(t, "Enter");
    t.new_line();
    run.console.read_line();

    // Printing never goes past PrintResults, whatever the caller asks.
    if (print)
        print_block(run, {"Группа:  " + name, "Код успешного выполнения задачи:  " + code});
}

}  // namespace q4
