#include "teacher/sheets/sheet_command.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/variant_book.hpp"
#include "mainflow/book_file.hpp"
#include "teacher/sheets/sheet_fonts.hpp"
#include "teacher/sheets/sheet_output.hpp"
#include "teacher/shown_text.hpp"
#include "teacher/whole_number.hpp"

namespace q4 {

namespace {

constexpr int kDefaultDpi = 150;
constexpr int kMinDpi = 30, kMaxDpi = 600;

int refuse(std::ostream& err, const std::string& why) {
    err << "q4-teacher sheet: " << why << "; nothing written\n";
    return 2;
}

struct Request {
    std::optional<int> variant;
    bool all = false;
    bool answers = false;
    std::string out;
    std::optional<int> dpi;
    std::string book;
};

}  // namespace

int sheet_command(CommandArgs args, std::ostream& out, std::ostream& err) {
    Request r;
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool valued = a == "--variant" || a == "--out" || a == "--dpi" || a == "--book";
        const bool flag = a == "--all" || a == "--answers";
        if (valued && i + 1 >= args.size()) return refuse(err, a + " needs a value");
        // Which of two values was meant cannot be told.
        if ((valued || flag) && std::find(seen.begin(), seen.end(), a) != seen.end())
            return refuse(err, a + " is given twice");
        seen.push_back(a);
        if (a == "--variant") {
            r.variant = whole_number(args[++i], 1, kVariantCount);
            if (!r.variant)
                return refuse(
                    err, "the variant must be a number from 1 to 30, not " + shown_text(args[i]));
        } else if (a == "--out") {
            r.out = args[++i];
        } else if (a == "--book") {
            r.book = args[++i];
        } else if (a == "--dpi") {
            r.dpi = whole_number(args[++i], kMinDpi, kMaxDpi);
            if (!r.dpi)
                return refuse(
                    err, "--dpi must be a whole number from 30 to 600, not " + shown_text(args[i]));
        } else if (a == "--all") {
            r.all = true;
        } else if (a == "--answers") {
            r.answers = true;
        } else {
            return refuse(err, "unknown argument " + shown_text(a));
        }
    }
    if (r.all == r.variant.has_value()) return refuse(err, "give either --variant N or --all");
    if (r.out.empty()) return refuse(err, "--out FILE is needed");
    const std::optional<SheetFormat> format = sheet_format_of(r.out);
    if (!format)
        return refuse(err, "the file " + shown_text(r.out) + " must end in .pdf, .svg or .png");
    if (*format != SheetFormat::Pdf && (r.all || r.answers))
        return refuse(err, std::string(r.all ? "--all" : "--answers") +
                               " makes several pages, which only a .pdf file holds");
    if (r.dpi && *format != SheetFormat::Png) return refuse(err, "--dpi is for .png files only");

    std::shared_ptr<const VariantBook> book;
    if (!r.book.empty()) {
        try {
            book = load_book_file(r.book, false);
        } catch (const BookError& e) {
            return refuse(err, "the book " + shown_text(r.book) + " cannot be used: " + e.what());
        }
        if (r.variant && *r.variant > book->count())
            return refuse(err, "the book holds " + std::to_string(book->count()) + " variants");
    }
    const VariantBook& pages_book = book ? *book : built_in_book();

    const FontLookup font = find_sheet_fonts();
    if (!font.fonts) {
        err << "q4-teacher sheet: no font with the Cyrillic letters: " << font.fault
            << "; install the font \"" << kSheetFamily << "\" (Debian: fonts-dejavu-core); nothing written\n";
        return 1;
    }
    std::vector<BookPage> pages;
    const int first = r.all ? 1 : *r.variant, last = r.all ? pages_book.count() : *r.variant;
    for (int v = first; v <= last; ++v) {
        pages.push_back({v, PageKind::Sheet, &pages_book});
        if (r.answers) pages.push_back({v, PageKind::Answers, &pages_book});
    }
    const WriteOutcome w = write_book_pages(r.out, *format, pages, *font.fonts, r.dpi.value_or(kDefaultDpi));
    if (!w.ok) {
        err << "q4-teacher sheet: " << w.fault << (w.in_place ? "\n" : "; nothing written\n");
        return w.bad_target ? kTargetRefused : 1;
    }
    out << "wrote " << r.out << ": " << pages.size() << (pages.size() == 1 ? " page\n" : " pages\n");
    return 0;
}

}  // namespace q4
