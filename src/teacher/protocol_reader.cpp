/*
 * Turns the bytes of a protocol file into runs of structured data: diagrams, declared equations,
 * result tables, errors, codes and the end line. It checks the form of the text and leaves the
 * mechanics alone. The file is loaded whole, refused when empty, binary, not UTF-8 or too large,
 * and cut into lines; one reader then walks them with a shared index, which whatever step takes a
 * line must advance. Small parsers turn pieces of a line into numbers with their print tolerance
 * and answer a mismatch with an empty result. A line that fits nowhere is noted by its number in
 * the current run, and reading goes on.
 */
#include "teacher/protocol_reader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "platform/utf8.hpp"
#include "platform/file_bytes.hpp"
#include "practice/practice_mode.hpp"
#include "printer/protocol_lines.hpp"

namespace q4 {

namespace {

namespace w = protocol_words;

// A semester's runs of one student make some hundred kilobytes; far more is no protocol.
constexpr std::size_t kLargestProtocol = std::size_t{64} << 20;

using Lines = std::vector<std::string_view>;

bool starts(std::string_view s, std::string_view prefix) { return s.starts_with(prefix); }

// Only the blank character counts, not tabs; a string of nothing but blanks gives an empty view.
std::string_view trimmed(std::string_view s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Half the unit of the last digit of a number as printed.
double digits_of(std::string_view number) {
    // The tolerance comes from the count of characters after the point: "0.500" has three, so
    // 0.0005; "12" has no point, so 0.5. Trailing zeros therefore matter, and the text must be
    // passed as printed.
    const std::size_t dot = number.find('.');
    if (dot == std::string_view::npos) return 0.5;
    return 0.5 * std::pow(10.0, -static_cast<double>(number.size() - dot - 1));
}

// A number at the start of s (blanks before it skipped); s is moved past it.
std::optional<PrintedNumber> take_number(std::string_view& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return std::nullopt;
    s.remove_prefix(a);
    // from_chars takes a leading minus but no plus, ignores the locale and stops at the first
    // character that cannot continue the number, so "1.25, RF" leaves ", RF" in s. It also reads
    // "inf" and "nan", which the finite test turns away. On failure s has already lost its leading
    // blanks.
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    const std::string_view text = s.substr(0, static_cast<std::size_t>(r.ptr - s.data()));
    s.remove_prefix(text.size());
    return PrintedNumber{v, digits_of(text)};
}

// "Whole" means that the number is all there is in s apart from blanks; fractions are accepted.
// The print tolerance is dropped, so this serves angles and coordinates, not table cells.
std::optional<double> whole_number(std::string_view s) {
    const std::optional<PrintedNumber> n = take_number(s);
    if (!n || !trimmed(s).empty()) return std::nullopt;
    return n->value;
}

// Blanks around the number are allowed, but anything else left after it, such as the "a" in "3a",
// makes the result empty, as does a value too large for int.
std::optional<int> small_int(std::string_view s) {
    int v = 0;
    s = trimmed(s);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// A row of printed cells: exactly n numbers, one after the other. Cells are 8 characters
// wide, and a number that fills its cell has no blank before it: a row of exactly n cells
// is read cell by cell.
bool cells(std::string_view s, std::size_t n, PrintedNumber* out) {
    // Without the fixed cut, two full cells "12345.67" and "12345.67" would run together and be
    // read as 12345.6712345 and 0.67: two numbers, no error, both wrong.
    if (s.size() == 8 * n) {
        for (std::size_t i = 0; i < n; ++i) {
            std::string_view cell = s.substr(8 * i, 8);
            const std::optional<PrintedNumber> v = take_number(cell);
            if (!v || !trimmed(cell).empty()) return false;
            out[i] = *v;
        }
        return true;
    }
    // Any other length is read as numbers parted by blanks, for instance a row that lost its
    // trailing blanks. When this returns false, out may already hold the first few numbers.
    for (std::size_t i = 0; i < n; ++i) {
        const std::optional<PrintedNumber> v = take_number(s);
        if (!v) return false;
        out[i] = *v;
    }
    // Text after the n-th number means that the row has another shape, so a longer row is refused
    // rather than cut short.
    return trimmed(s).empty();
}

// Runs of blanks count as one separator, so no word is empty. The words are views into s and live
// only as long as the text behind it.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t a = s.find_first_not_of(' ');
        if (a == std::string_view::npos) return out;
        s.remove_prefix(a);
        const std::size_t b = s.find(' ');
        out.push_back(s.substr(0, b));
        if (b == std::string_view::npos) return out;
        s.remove_prefix(b);
    }
}

// Seconds since 1970 of "YYYY-MM-DD HH:MM:SS UTC".
std::optional<std::int64_t> seconds_of(std::string_view t) {
    // sscanf needs a terminated string, which a view does not promise, hence the copy into text.
    // The seventh conversion takes at most three characters, so it fits tail; text without the
    // zone gives six conversions and is refused.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail[8] = {};
    const std::string text(t);
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d %3s", &y, &mo, &d, &h, &mi, &s, tail) != 7 ||
        std::string_view(tail) != "UTC" || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 ||
        mi > 59 || s > 60)
        return std::nullopt;
    // Days from civil (the inverse of the writer's date).
    const std::int64_t yy = y - (mo <= 2 ? 1 : 0);
    // Years are counted from March here, which puts the leap day last, and are grouped in eras of
    // 400 years with 146097 days each. The 399 makes the division round down for negative years.
    const std::int64_t era = (yy >= 0 ? yy : yy - 399) / 400;
    const std::int64_t yoe = yy - era * 400;
    // Traced for 1970-01-01: the shifted year is 1969, so era 4 and year 369 of the era; January
    // is month 10 from March, giving day 306. Then doe is 134685 + 92 - 3 + 306 = 135080, and
    // 584388 + 135080 - 719468 = 0 days.
    const std::int64_t doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t days = era * 146097 + doe - 719468;
    return days * 86400 + h * 3600 + mi * 60 + s;
}

void read_head(ProtocolRun& run, std::string_view line) {
    // "    Начало работы: WHEN; версия V; режим: M."
    std::string_view rest = line.substr(w::kHead.size());
    // The time ends at the first "; ". Without one the function returns early and run.head stays
    // unset.
    const std::size_t a = rest.find("; ");
    if (a == std::string_view::npos) return;
    run.started_text = std::string(rest.substr(0, a));
    // The text is kept beside the parsed time, so a time that cannot be parsed leaves started
    // empty while its wording is still there.
    run.started = seconds_of(run.started_text);
    rest.remove_prefix(a + 2);
    if (starts(rest, w::kVersion)) {
        rest.remove_prefix(w::kVersion.size());
        const std::size_t b = rest.find("; ");
        run.version = std::string(rest.substr(0, b));
        if (b != std::string_view::npos) rest.remove_prefix(b + 2);
    }
    // Set once the time part was split off, even if the time did not parse or no version followed;
    // it does not vouch for either.
    run.head = true;
}

// Reads a comma list such as "1, 2, 3." into 1, 2, 3. An item that is not a whole number is
// skipped without notice, so the result can be shorter than the list.
std::vector<int> system_list(std::string_view s) {
    std::vector<int> out;
    if (s.ends_with(".")) s.remove_suffix(1);
    while (!s.empty()) {
        const std::size_t c = s.find(',');
        if (const std::optional<int> v = small_int(s.substr(0, c))) out.push_back(*v);
        if (c == std::string_view::npos) break;
        s.remove_prefix(c + 1);
    }
    return out;
}

// "    Система S, точка P: рисунок N[, углы A[; B]]."
std::optional<ProtocolPoint> diagram_point(std::string_view s) {
    if (!starts(s, w::kPoint) || !s.ends_with(".")) return std::nullopt;
    s.remove_prefix(w::kPoint.size());
    s.remove_suffix(1);
    ProtocolPoint p;
    constexpr std::string_view kAt = ", точка ", kPicture = ": рисунок ", kAngles = ", углы ";
    // The two markers fix the three fields: system before the first, letter between them, picture
    // after the second. The order test keeps the length of the letter's substr from wrapping
    // around when the markers are swapped.
    const std::size_t comma = s.find(kAt);
    const std::size_t colon = s.find(kPicture);
    if (comma == std::string_view::npos || colon == std::string_view::npos || colon < comma)
        return std::nullopt;
    const std::optional<int> sys = small_int(s.substr(0, comma));
    const std::string_view letter = s.substr(comma + kAt.size(), colon - comma - kAt.size());
    // The size is in bytes, so only a one-byte letter passes; a Cyrillic look-alike takes two
    // bytes in UTF-8 and the line is refused.
    if (!sys || letter.size() != 1) return std::nullopt;
    p.system = *sys;
    p.letter = letter[0];
    std::string_view rest = s.substr(colon + kPicture.size());
    const std::size_t angles = rest.find(kAngles);
    // With no angles part the end position is npos, and substr then takes everything up to the
    // end.
    const std::optional<int> picture = small_int(rest.substr(0, angles));
    if (!picture) return std::nullopt;
    p.picture = *picture;
    if (angles != std::string_view::npos) {
        rest.remove_prefix(angles + kAngles.size());
        // One angle sets only angle_a; a semicolon announces a second, which must then be readable
        // or the whole line is refused.
        const std::size_t semi = rest.find(';');
        const std::optional<double> a = whole_number(rest.substr(0, semi));
        if (!a) return std::nullopt;
        p.angle_a = *a;
        if (semi != std::string_view::npos) {
            const std::optional<double> b = whole_number(rest.substr(semi + 1));
            if (!b) return std::nullopt;
            p.angle_b = *b;
        }
    }
    return p;
}

// "    Уравнение E: система S; проекции на ось x под углом T град." or "...; моменты
// относительно точки (X; Y)."
std::optional<DeclaredEquation> declared_equation(std::string_view s) {
    if (!starts(s, w::kEquation)) return std::nullopt;
    s.remove_prefix(w::kEquation.size());
    DeclaredEquation d;
    constexpr std::string_view kSystem = ": система ";
    const std::size_t colon = s.find(kSystem);
    const std::size_t semi = s.find("; ");
    if (colon == std::string_view::npos || semi == std::string_view::npos || semi < colon)
        return std::nullopt;
    const std::optional<int> e = small_int(s.substr(0, colon));
    const std::optional<int> sys =
        small_int(s.substr(colon + kSystem.size(), semi - colon - kSystem.size()));
    if (!e || !sys) return std::nullopt;
    d.number = *e;
    d.system = *sys;
    std::string_view rest = s.substr(semi + 2);
    // The optional typed numbers follow the description and carry the final period. They are cut
    // off first, so that below rest ends with the description itself in both branches.
    if (const std::size_t t = rest.find(w::kTyped); t != std::string_view::npos) {
        std::string_view numbers = rest.substr(t + w::kTyped.size());
        rest = rest.substr(0, t);
        if (!numbers.ends_with(".")) return std::nullopt;
        numbers.remove_suffix(1);
        std::array<PrintedNumber, 10> typed{};
        for (std::size_t c = 0; c < 10; ++c) {
            // The nine coefficients come first, then an equals sign, then the free term as the
            // tenth number; index 9 is thus the right side, as in the table rows.
            if (c == 9) {
                const std::size_t eq = numbers.find_first_not_of(' ');
                if (eq == std::string_view::npos || numbers[eq] != '=') return std::nullopt;
                numbers.remove_prefix(eq + 1);
            }
            const std::optional<PrintedNumber> n = take_number(numbers);
            if (!n) return std::nullopt;
            // Ten significant digits: half a unit of the tenth.
            typed[c] = {n->value, 5e-10 * std::max(1.0, std::fabs(n->value))};
        }
        if (!trimmed(numbers).empty()) return std::nullopt;
        d.typed = typed;
    } else {
        if (!rest.ends_with(".")) return std::nullopt;
        rest.remove_suffix(1);
    }
    constexpr std::string_view kProjX = "проекции на ось x под углом ";
    constexpr std::string_view kProjY = "проекции на ось y под углом ";
    constexpr std::string_view kMoments = "моменты относительно точки (";
    if (starts(rest, kProjX) || starts(rest, kProjY)) {
        d.type = starts(rest, kProjX) ? 1 : 2;
        // The two projection phrases differ only in the one-byte axis letter, so the length of the
        // x phrase serves for both.
        rest.remove_prefix(kProjX.size());
        if (!rest.ends_with(" град")) return std::nullopt;
        rest.remove_suffix(std::string_view(" град").size());
        const std::optional<double> t = whole_number(rest);
        if (!t) return std::nullopt;
        d.axis_degrees = *t;
        return d;
    }
    if (!starts(rest, kMoments) || !rest.ends_with(")")) return std::nullopt;
    d.type = 3;
    rest.remove_prefix(kMoments.size());
    rest.remove_suffix(1);
    // The coordinates are parted by a semicolon, and each side must be a single number; a second
    // semicolon would stay in the y part and make it fail.
    const std::size_t mid = rest.find(';');
    if (mid == std::string_view::npos) return std::nullopt;
    const std::optional<double> x = whole_number(rest.substr(0, mid));
    const std::optional<double> y = whole_number(rest.substr(mid + 1));
    if (!x || !y) return std::nullopt;
    d.x = *x;
    d.y = *y;
    return d;
}

// "    2 * XA - YA + 0.500 * RE = - 10 ": columns by the names; false when a word is out of
// place or a name is not one of them.
bool equation_row(std::string_view s, const std::array<std::string, 9>& names,
                  std::array<PrintedNumber, 10>& row) {
    // Every column starts as zero with a tight tolerance, so a name missing from the line counts
    // as a zero coefficient and not as an unknown one.
    for (PrintedNumber& n : row) n = {0.0, 1e-6};  // a coefficient left out
    const std::vector<std::string_view> t = words(s);
    std::size_t i = 0;
    // The first term may have a minus or no sign; each later term must have a sign. A plus before
    // the first term is refused, as is a missing sign between two terms.
    bool first = true;
    for (;;) {
        if (i >= t.size()) return false;
        if (t[i] == "=") break;
        double sign = 1;
        if (t[i] == "-" || t[i] == "+") {
            if (t[i] == "+" && first) return false;
            sign = t[i] == "-" ? -1 : 1;
            ++i;
        } else if (!first) {
            return false;
        }
        if (i >= t.size()) return false;
        PrintedNumber n{1.0, 0.001};  // a name alone: a coefficient within 0.001 of 1
        // In the sample row above, "2 * XA" gives 2 within 0.001, "- YA" gives -1 within 0.001,
        // and "0.500 * RE" gives 0.5 within 0.0005.
        if (i + 1 < t.size() && t[i + 1] == "*") {
            std::string_view number = t[i];
            const std::optional<PrintedNumber> v = take_number(number);
            if (!v || !number.empty()) return false;
            n = *v;
            // A whole number stands for a coefficient within 0.001 of it.
            if (t[i].find('.') == std::string_view::npos) n.digits = 0.001;
            // Steps over the number and the star, so that i stands on the name in both forms of a
            // term.
            i += 2;
        }
        if (i >= t.size()) return false;
        // The column is the name's place in the table's header, so terms may come in any order and
        // still line up with the data rows.
        std::size_t c = 0;
        while (c < 9 && names[c] != t[i]) ++c;
        if (c == 9) return false;
        // A name that appears twice keeps its last coefficient; the terms are not added up.
        row[c] = {sign * n.value, n.digits};
        ++i;
        first = false;
    }
    ++i;  // "="
    // The minus of the right side may stand apart as its own word: "- 10" is read as 10 with the
    // sign put back, giving -10 within 0.001. "-10" in one word gives the same.
    double sign = 1;
    if (i < t.size() && t[i] == "-") {
        sign = -1;
        ++i;
    }
    // Exactly one word must be left: none means a missing right side, more means trailing text.
    if (i + 1 != t.size()) return false;
    std::string_view number = t[i];
    const std::optional<PrintedNumber> v = take_number(number);
    if (!v || !number.empty()) return false;
    row[9] = {sign * v->value, t[i].find('.') == std::string_view::npos ? 0.001 : v->digits};
    return true;
}

// Only the count is checked, not the names themselves. A line with another number of words leaves
// names untouched.
bool names_row(std::string_view s, std::array<std::string, 9>& names) {
    const std::vector<std::string_view> t = words(s);
    if (t.size() != 9) return false;
    for (std::size_t i = 0; i < 9; ++i) names[i] = std::string(t[i]);
    return true;
}

// The results block from line i (its first line); i is left after the last line read.
CaseResults results_block(const Lines& lines, std::size_t& i, char letter) {
    // Each step expects one exact line. At the first mismatch the block is returned with whole
    // still unset, holding what was read so far, and i stays on the line that did not fit so that
    // the caller can read it as something else.
    CaseResults r;
    r.letter = letter;
    ++i;
    // Takes the line only when it matches, which is what keeps i on the first misfit; it also
    // returns false at the end of the lines.
    auto is = [&](std::string_view want) {
        if (i < lines.size() && lines[i] == want) {
            ++i;
            return true;
        }
        return false;
    };
    if (!is("    Вводимые данные:")) return r;
    if (i >= lines.size() || !names_row(lines[i], r.names)) return r;
    ++i;
    for (std::size_t e = 0; e < 9; ++e, ++i)
        if (i >= lines.size() || !cells(lines[i], 9, r.cells[e].data())) return r;
    if (!is("") || !is("    Столбец свободных членов:")) return r;
    if (i >= lines.size() || !starts(lines[i], "  {") || !lines[i].ends_with("}")) return r;
    {
        // Drops the three characters of "  {" and the closing brace, four in all. The two tests
        // above ensure that the line has at least those.
        std::string_view f = lines[i].substr(3, lines[i].size() - 4);
        std::array<PrintedNumber, 9> free{};
        if (!cells(f, 9, free.data())) return r;
        // The free terms are printed as one row but stored as the tenth entry of each equation's
        // row, the same layout that equation_row fills, so the two can be compared entry by entry.
        for (std::size_t e = 0; e < 9; ++e) r.cells[e][9] = free[e];
        ++i;
    }
    if (!is("") || !is("    Уравнения равновесия:") || !is("")) return r;
    for (std::size_t e = 0; e < 9; ++e, ++i)
        if (i >= lines.size() || !equation_row(lines[i], r.names, r.equations[e])) return r;
    if (!is("") || !is("    Величины искомых реакций:")) return r;
    std::array<std::string, 9> again;
    // The header above the values must repeat the first one exactly; otherwise a value could be
    // assigned to the wrong reaction.
    if (i >= lines.size() || !names_row(lines[i], again) || again != r.names) return r;
    ++i;
    if (i >= lines.size() || !cells(lines[i], 9, r.values.data())) return r;
    ++i;
    if (!is("")) return r;
    // Reached only after every part, closing empty line included, has matched.
    r.whole = true;
    return r;
}

// The letter after "в точке" (one or two blanks before it).
char point_after(std::string_view s, std::string_view key) {
    // Uses the first occurrence of key. The result is a single byte, and 0 stands for no letter
    // found.
    const std::size_t k = s.find(key);
    if (k == std::string_view::npos) return 0;
    const std::string_view rest = trimmed(s.substr(k + key.size()));
    return rest.empty() ? 0 : rest[0];
}

// The first line picks the family of the message and the second, where needed, the exact kind. A
// block that matches nothing keeps the kind it was created with. The caller must pass at least one
// line.
void classify(ProtocolError& e) {
    const std::string_view first = e.lines[0];
    const std::string_view second = e.lines.size() > 1 ? e.lines[1] : std::string_view();
    if (first == "Ошибка:") {
        if (starts(second, "неверно показаны реакции в точке")) {
            e.kind = ProtocolErrorKind::PictureKind;
            e.point = point_after(second, "в точке");
            constexpr std::string_view kBody = "тела  ";
            if (e.lines.size() > 2 && starts(e.lines[2], kBody)) e.system = e.lines[2].substr(kBody.size());
        } else if (starts(second, "реакция в точке")) {
            e.kind = ProtocolErrorKind::AbsentReaction;
            e.point = point_after(second, "в точке");
            if (e.lines.size() > 2 && e.lines[2].ends_with("  отсутствует"))
                e.system = e.lines[2].substr(0, e.lines[2].size() - std::string_view("  отсутствует").size());
        } else if (starts(second, "нет соответствия между направлениями")) {
            e.kind = ProtocolErrorKind::NestedSystems;
            if (e.lines.size() > 2) e.point = point_after(e.lines[2], "в точке");
        } else if (starts(second, "для тела") || starts(second, "для тел ")) {
            e.kind = ProtocolErrorKind::EquationLimits;
        } else if (second.find("девять уравнений равнове") != std::string_view::npos) {
            e.kind = ProtocolErrorKind::DependentEquations;
        }
    } else if (first == "Ошибка при расчленении конструкции.") {
        e.kind = ProtocolErrorKind::Bodies;
    } else if (first == "Ошибка при расчленении конструкции") {
        // Only the missing final period tells this title from the one tested just before, so both
        // comparisons must stay exact.
        e.kind = ProtocolErrorKind::Dismembering;
        e.point = point_after(second, "в точке");
    } else if (first == "Ошибка при составлении уравнений") {
        e.kind = ProtocolErrorKind::EquationCount;
    } else if (first == "Ошибка при определении коэффициента") {
        // "при неизвестной XA в уравнении  3."
        const std::vector<std::string_view> t = words(second);
        // The sample splits into six words: t[2] is "XA" and t[5] is "3.", which gives equation 3
        // once the period is dropped. If no number stands there, the equation is 0.
        if (t.size() == 6 && t[0] == "при" && t[4] == "уравнении" && t[5].ends_with(".")) {
            e.kind = ProtocolErrorKind::Coefficient;
            e.unknown = std::string(t[2]);
            e.equation = small_int(t[5].substr(0, t[5].size() - 1)).value_or(0);
        }
    } else if (first == "Ошибка при  определении  свободного") {
        const std::vector<std::string_view> t = words(second);
        if (t.size() == 4 && t[3].ends_with(".")) {
            e.kind = ProtocolErrorKind::FreeTerm;
            e.equation = small_int(t[3].substr(0, t[3].size() - 1)).value_or(0);
        }
    }
    // The slip line is looked for in every block, whatever its kind. If several lines carry one,
    // the last readable one is kept.
    for (const std::string& l : e.lines) {
        std::string_view s = l;
        if (!starts(s, w::kSlip)) continue;
        // "Введено:  T;  верно:  R;  ошибка: K."
        s.remove_prefix(w::kSlip.size());
        constexpr std::string_view kRight = ";  верно:  ", kKind = ";  ошибка: ";
        const std::size_t a = s.find(kRight);
        const std::size_t b = s.find(kKind);
        if (a == std::string_view::npos || b == std::string_view::npos || b < a) continue;
        const std::optional<double> typed = whole_number(s.substr(0, a));
        const std::optional<double> right =
            whole_number(s.substr(a + kRight.size(), b - a - kRight.size()));
        std::string_view kind = s.substr(b + kKind.size());
        if (kind.ends_with(".")) kind.remove_suffix(1);
        // Both numbers must be readable, otherwise the slip stays unset instead of holding a
        // made-up zero.
        if (typed && right) e.slip = ProtocolSlip{*typed, *right, std::string(kind)};
    }
}

// The caller has already matched the prefix that is removed here. An empty result means that the
// wording was not recognised, and the caller then lists the line as unread.
std::optional<ProtocolEnd> end_of(std::string_view s) {
    s.remove_prefix(w::kEnd.size());
    ProtocolEnd end;
    constexpr std::string_view kConcluded = "вывод: RE = ";
    constexpr std::string_view kFailed = "проверка нашла ошибки: ";
    if (s == "ученик вышел из программы.") {
        end.outcome = RunOutcome::Left;
        return end;
    }
    // An interrupted run keeps the outcome that a fresh ProtocolEnd has.
    if (s == "работа прервана.") return end;
    if (starts(s, kFailed) && s.ends_with(".")) {
        end.outcome = RunOutcome::CheckFailed;
        s.remove_prefix(kFailed.size());
        s.remove_suffix(1);
        constexpr std::string_view kCase = ", случай ";
        const std::size_t c = s.find(kCase);
        // The case suffix counts only when exactly one byte follows it. The letter is taken before
        // s is shortened, and the words left in s are then looked up as the step.
        if (c != std::string_view::npos && c + kCase.size() + 1 == s.size()) {
            end.step_case = s.back();
            s = s.substr(0, c);
        }
        end.step = check_step_of_words(s);
        // Words that name no known step make the whole line unreadable, rather than a failed check
        // with no step.
        if (end.step == CheckStep::None) return std::nullopt;
        return end;
    }
    if (starts(s, kConcluded)) {
        // "вывод: RE = A, RF = B; реакция возникает в связи X."
        s.remove_prefix(kConcluded.size());
        const std::optional<PrintedNumber> re = take_number(s);
        if (!re || !starts(s, ", RF = ")) return std::nullopt;
        // Seven is the length of ", RF = ", just matched.
        s.remove_prefix(7);
        const std::optional<PrintedNumber> rf = take_number(s);
        constexpr std::string_view kWorks = "; реакция возникает в связи ";
        if (!rf || !starts(s, kWorks)) return std::nullopt;
        s.remove_prefix(kWorks.size());
        // After the phrase there must be just one letter and the period; anything longer is
        // refused.
        if (s.size() != 2 || s[1] != '.') return std::nullopt;
        end.outcome = RunOutcome::Concluded;
        end.re = *re;
        end.rf = *rf;
        end.works = s[0];
        return end;
    }
    return std::nullopt;
}

constexpr std::string_view kVariant = "    Вариант  ";
constexpr std::string_view kChosen = "    Вывод: работает связь ";

// Walks the lines once and sorts them into runs. The run being filled, the current case letter and
// the open error block are carried from line to line, so the order in which lines arrive matters.
class Reader {
public:
    // Keeps references only: both the lines and the file must outlive the reader.
    Reader(const Lines& lines, ProtocolFile& file) : lines_(lines), file_(file) {}

    void read() {
        for (std::size_t i = 0; i < lines_.size();) {
            const std::string_view l = lines_[i];
            // Remembers where this step began, so that add_text can copy exactly the lines it
            // took. Each branch must move i by at least one line, or the loop would not end.
            const std::size_t at = i;
            if (l == kPracticeProtocolHead) {
                begin(i);
                run_->practice = true;
                // A practice head, its book line and its variant line make one run when they
                // follow each other directly. The flag tells the next of them not to begin
                // another.
                awaiting_variant_ = true;
                ++i;
            } else if (starts(l, w::kBook) && l.ends_with(".")) {
                // After a practice head the book line is its run's; else it starts a run.
                if (!awaiting_variant_) begin(i);
                awaiting_variant_ = true;
                read_book_line(*run_, l.substr(w::kBook.size(), l.size() - w::kBook.size() - 1));
                ++i;
            } else if (starts(l, kVariant) && l.ends_with(".")) {
                // The line after a practice head or a book line is its run's; any other
                // starts a run.
                if (!awaiting_variant_) begin(i);
                awaiting_variant_ = false;
                // A variant that cannot be read becomes 0; the run is still begun and read on.
                run_->variant =
                    small_int(l.substr(kVariant.size(), l.size() - kVariant.size() - 1)).value_or(0);
                ++i;
            } else if (!run_) {
                ++i;  // before any run: not a protocol's line
            } else {
                // Any other line, even an empty one, ends the wait, so a variant line after it
                // starts a new run.
                awaiting_variant_ = false;
                line(i);
            }
            add_text(at, i);
        }
    }

private:
    // "NAME  DIGEST": the digest after the last two blanks, the name before them.
    static void read_book_line(ProtocolRun& r, std::string_view words) {
        // The search goes from the right, so a name may itself hold double blanks. With no gap the
        // words are all digest and the name is left as it was.
        const std::size_t gap = words.rfind("  ");
        if (gap == std::string_view::npos) {
            r.book_digest = std::string(words);
            return;
        }
        r.book_name = std::string(words.substr(0, gap));
        r.book_digest = std::string(words.substr(gap + 2));
    }

    void begin(std::size_t i) {
        // Growing the vector can move the earlier runs, so the pointer is renewed here, the one
        // place in the reader that adds a run.
        run_ = &file_.runs.emplace_back();
        run_->line = static_cast<int>(i) + 1;
        // A run starts in case E with no error open; without this reset the state of the previous
        // run would leak into the new one.
        letter_ = 'E';
        open_error_ = false;
    }

    // Lines before the first run belong to none and are dropped. Each copied line gets a plain
    // newline, whatever its ending was in the file.
    void add_text(std::size_t from, std::size_t to) {
        if (!run_) return;
        for (std::size_t k = from; k < to; ++k) {
            run_->text += lines_[k];
            run_->text += '\n';
        }
    }

    // Any letter other than E maps to the second slot, so the index is always 0 or 1 and fits the
    // two-case arrays.
    int case_index() const { return letter_ == 'E' ? 0 : 1; }

    // The lines after a case's title (line i) that `read` takes, one item each; i is left
    // after the last of them.
    template <typename Item>
    void case_list(std::size_t& i, std::vector<Item>& items,
                   std::optional<Item> (*read)(std::string_view)) {
        // A title that comes again for the same case replaces the earlier list, so the last one
        // printed counts.
        items.clear();
        for (++i; i < lines_.size(); ++i) {
            const std::optional<Item> item = read(lines_[i]);
            // The first line that does not parse ends the list and is not consumed; it goes back
            // to the main loop to be read as something else.
            if (!item) break;
            items.push_back(*item);
        }
    }

    // One line (or block) of a run from line i; i is left after it.
    void line(std::size_t& i) {
        ProtocolRun& r = *run_;
        const std::string_view l = lines_[i];
        // An error block stays open across the empty line after it: the practice's
        // dependence panel goes on after one.
        const bool open = open_error_;
        // Any non-empty line closes the block, and the earlier state lives on in open for this
        // call only. A recognised line therefore ends the error, and only an unrecognised one is
        // joined to it.
        if (!l.empty()) open_error_ = false;
        if (l.empty() || l == "    Печать результатов. ") {
            ++i;
        } else if (starts(l, w::kHead)) {
            read_head(r, l);
            // The mode is looked for from its last marker on, or in the whole line if there is no
            // marker. A run can thus be marked as practice here even without a practice head.
            const std::string_view mode = l.substr(l.rfind(w::kMode) == std::string_view::npos ? 0 : l.rfind(w::kMode));
            if (mode.find(w::kPractice) != std::string_view::npos) r.practice = true;
            ++i;
        } else if (starts(l, w::kStudent)) {
            r.student = std::string(l.substr(w::kStudent.size()));
            ++i;
        } else if (starts(l, w::kSystems)) {
            r.systems = system_list(l.substr(w::kSystems.size()));
            ++i;
        } else if (starts(l, w::kDiagrams) && l.size() == w::kDiagrams.size() + 2) {
            // The title must be exactly two bytes longer than its prefix: the case letter and one
            // closing character.
            letter_ = l[w::kDiagrams.size()];
            case_list(i, r.diagrams[static_cast<std::size_t>(case_index())], diagram_point);
        } else if (starts(l, w::kEquations) && l.size() == w::kEquations.size() + 2) {
            letter_ = l[w::kEquations.size()];
            case_list(i, r.declared[static_cast<std::size_t>(case_index())], declared_equation);
        } else if (starts(l, "    Случай возникновения реакции в односторонней связи  ") &&
                   (l.ends_with("E.") || l.ends_with("F."))) {
            letter_ = l[l.size() - 2];
            const std::size_t begin = i;
            CaseResults res = results_block(lines_, i, letter_);
            // A block that broke off has its lines after the title listed as unread, up to but not
            // including the misfit, which the main loop reads next.
            for (std::size_t k = begin + 1; !res.whole && k < i; ++k) r.unread_lines.push_back(static_cast<int>(k) + 1);
            r.results[static_cast<std::size_t>(case_index())] = std::move(res);
            if (letter_ == 'E') letter_ = 'F';  // the errors after it are case F's
        } else if (starts(l, "Ошибка")) {
            ProtocolError e;
            e.line = static_cast<int>(i) + 1;
            // Before the list of systems has been read, an error belongs to no case, and its
            // letter is 0.
            e.case_letter = r.systems.empty() ? 0 : letter_;
            while (i < lines_.size() && !lines_[i].empty()) e.lines.emplace_back(lines_[i++]);
            // Runs when all lines of the block are collected, since the kind may depend on the
            // second and third lines. Lines joined later do not change the kind or the slip.
            classify(e);
            r.errors.push_back(std::move(e));
            open_error_ = true;
        } else if (starts(l, "Группа:  ")) {
            r.group = std::string(l.substr(std::string_view("Группа:  ").size()));
            ++i;
        } else if (starts(l, "Код успешного выполнения задачи:  ")) {
            r.code = std::string(trimmed(l.substr(std::string_view("Код успешного выполнения задачи:  ").size())));
            ++i;
        } else if (starts(l, kChosen) && l.size() > kChosen.size()) {
            r.chosen_constraint = l[kChosen.size()];
            r.conclusion_line = std::string(trimmed(l));
            ++i;
        } else if (l == "    Итоги тренировки:") {
            ++i;
            while (i < lines_.size() && !lines_[i].empty()) r.practice_summary.emplace_back(lines_[i++]);
        } else if (starts(l, w::kEnd)) {
            r.end = end_of(l);
            // A second trace is left for an end line that could not be read: without it, such a
            // run would look the same as one with no end line.
            if (!r.end) r.unread_lines.push_back(static_cast<int>(i) + 1);
            ++i;
        } else if (open && !r.errors.empty()) {
            while (i < lines_.size() && !lines_[i].empty()) r.errors.back().lines.emplace_back(lines_[i++]);
        } else {
            // Numbers are counted from 1, as an editor shows them, while i counts from 0.
            r.unread_lines.push_back(static_cast<int>(i) + 1);
            ++i;
        }
    }

    const Lines& lines_;
    // A practice head or a book line began the run, whose variant line comes next.
    bool awaiting_variant_ = false;
    ProtocolFile& file_;
    // Null until the first run begins, and afterwards the last element of file_.runs.
    ProtocolRun* run_ = nullptr;
    // The case that errors and blocks belong to at this point; it is set by the titles and moves
    // to F after the results of E.
    char letter_ = 'E';
    bool open_error_ = false;
};

}  // namespace

// The path is only recorded, not opened. Text that is empty, binary or wrongly encoded returns
// with a problem and no runs.
ProtocolFile read_protocol_text(std::string_view bytes, const std::filesystem::path& path) {
    ProtocolFile file;
    file.path = path;
    if (bytes.empty()) {
        file.problem = "is empty";
        return file;
    }
    // A zero byte is valid UTF-8, so the encoding test below would not catch it.
    if (bytes.find('\0') != std::string_view::npos) {
        file.problem = "is not a protocol of q4 (it holds binary data)";
        return file;
    }
    if (!utf8_valid(bytes)) {
        file.problem = "is not UTF-8 text (another encoding?)";
        return file;
    }
    // For "a\nb" only "a" is read and cut is true. The runs found up to there are kept, together
    // with the problem.
    const bool cut = bytes.back() != '\n';
    Lines lines;
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const std::size_t n = rest.find('\n');
        if (n == std::string_view::npos) break;  // a last line without its end is not read
        std::string_view l = rest.substr(0, n);
        // Files with CRLF endings read the same as those with LF; otherwise the exact comparisons
        // of whole lines would fail.
        if (l.ends_with('\r')) l.remove_suffix(1);
        lines.push_back(l);
        rest.remove_prefix(n + 1);
    }
    Reader(lines, file).read();
    // The lack of any run is reported ahead of a cut end, since only one problem can be held.
    if (file.runs.empty())
        file.problem = "is not a protocol of q4 (no \"Вариант\" line)";
    else if (cut)
        file.problem = "is cut off: its last line has no end";
    return file;
}

ProtocolFile read_protocol(const std::filesystem::path& path) {
    std::error_code ec;
    // This overload reports trouble through ec and the status instead of throwing.
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    // Holds the first obstacle found. While it is empty the next step may run, so a folder or a
    // missing file is never opened.
    std::string reason;
    if (!std::filesystem::exists(st))
        reason = "there is no such file";
    else if (std::filesystem::is_directory(st))
        reason = "it is a folder";
    std::optional<std::string> bytes;
    // One more byte than the largest protocol taken, to tell a larger one.
    if (reason.empty()) bytes = read_file_bytes(path, kLargestProtocol + 1);
    if (reason.empty() && !bytes) reason = "it cannot be opened or read";
    // The limit is 64 shifted left by 20 bits, so shifting it back prints 64. A file of exactly
    // that size is still accepted.
    if (bytes && bytes->size() > kLargestProtocol)
        reason = "it is larger than " + std::to_string(kLargestProtocol >> 20) + " MiB";
    // The refusal has the same shape as a file that was read, with the path, a problem and no
    // runs, so callers need to look in one place only.
    if (!reason.empty()) {
        ProtocolFile file;
        file.path = path;
        file.problem = "cannot be read: " + reason;
        return file;
    }
    return read_protocol_text(*bytes, path);
}

}  // namespace q4
