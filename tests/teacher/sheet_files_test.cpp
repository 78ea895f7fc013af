// The sheet command end to end: every variant written in every format and read back by
// the tools a reader would use (pdftoppm, pdftotext, pdfinfo, an XML parser, the PNG
// header), the book's page counts and texts, and the requests that must write nothing.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/book_view.hpp"
#include "data/variant_book.hpp"
#include "support/teacher_run.hpp"
#include "support/temp_dir.hpp"
#include "teacher/answers.hpp"
#include "teacher/commands.hpp"
#include "teacher/sheets/sheet_fonts.hpp"

namespace q4 {
namespace {

using testing::TempDir;

using Result = testing::TeacherRun;

struct Shell {
    int status;
    std::string out;
};

Shell shell(const std::string& command) {
    Shell r{-1, {}};
    std::FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0) r.out.append(buffer.data(), n);
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

int pdf_pages(const std::filesystem::path& pdf) {
    const Shell info = shell("pdfinfo " + quoted(pdf) + " 2>/dev/null");
    const std::size_t at = info.out.find("Pages:");
    return info.status == 0 && at != std::string::npos ? std::stoi(info.out.substr(at + 6)) : -1;
}

// Width and height from the PNG header, 0 x 0 when it is not a PNG.
std::pair<int, int> png_size(const std::filesystem::path& png) {
    const std::string bytes = testing::read_file(png);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    const auto be32 = [&bytes](std::size_t at) {
        int v = 0;
        for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
        return v;
    };
    return {be32(16), be32(20)};
}

std::vector<std::string> pdf_page_texts(const std::filesystem::path& pdf) {
    const Shell text = shell("pdftotext " + quoted(pdf) + " - 2>/dev/null");
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t ff = text.out.find('\f'); ff != std::string::npos; ff = text.out.find('\f', start)) {
        pages.push_back(text.out.substr(start, ff - start));
        start = ff + 1;
    }
    return pages;
}

// A magnitude as a reader finds it on the page: up to four decimals, no trailing zeros.
std::string printed(double v) {
    std::ostringstream s;
    s << std::round(v * 1e4) / 1e4;
    return s.str();
}

TEST(SheetFiles, EveryVariantInEveryFormat) {
    TempDir dir;
    for (int v = 1; v <= kVariantCount; ++v) {
        const std::string n = std::to_string(v);
        for (const std::string ext : {".pdf", ".svg"}) {
            const Result r = testing::teacher_run(
                {"sheet", "--variant", n, "--out", (dir / ("v" + n + ext)).string()});
            ASSERT_EQ(r.status, 0) << r.err;
        }
        const Result r = testing::teacher_run(
            {"sheet", "--variant", n, "--out", (dir / ("v" + n + ".png")).string(), "--dpi", "40"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "wrote " + (dir / ("v" + n + ".png")).string() + ": 1 page\n");
    }
    // Every PDF is one page that pdftoppm turns into a picture.
    const Shell ppm = shell("cd " + quoted(dir.path()) +
                            " && for f in v*.pdf; do pdftoppm -r 12 -png -singlefile \"$f\" \"pic-${f%.pdf}\" "
                            "|| echo \"failed $f\"; done");
    EXPECT_EQ(ppm.status, 0);
    EXPECT_EQ(ppm.out, "");
    for (int v = 1; v <= kVariantCount; ++v) {
        const std::string n = std::to_string(v);
        EXPECT_EQ(png_size(dir / ("pic-v" + n + ".png")), std::make_pair(100, 141)) << "variant " << v;
        EXPECT_EQ(png_size(dir / ("v" + n + ".png")), std::make_pair(331, 468)) << "variant " << v;
    }
    EXPECT_EQ(pdf_pages(dir / "v7.pdf"), 1);
    // Every SVG parses as XML and is an svg document.
    const Shell svg = shell("cd " + quoted(dir.path()) +
                            " && python3 -c \"import glob, xml.etree.ElementTree as E\n"
                            "for f in sorted(glob.glob('v*.svg')):\n"
                            "    r = E.parse(f).getroot()\n"
                            "    print(f, r.tag.endswith('svg'), len(list(r.iter())) > 100)\"");
    EXPECT_EQ(svg.status, 0);
    std::size_t good = 0;
    for (std::size_t at = svg.out.find("True True"); at != std::string::npos; at = svg.out.find("True True", at + 1))
        ++good;
    EXPECT_EQ(good, 30u) << svg.out;
}

TEST(SheetFiles, ThePngSizeIsTheRequestedOne) {
    TempDir dir;
    const std::string a = (dir / "a.png").string(), b = (dir / "b.PNG").string();
    ASSERT_EQ(testing::teacher_run({"sheet", "--variant", "3", "--out", a}).status, 0);
    EXPECT_EQ(png_size(dir / "a.png"), std::make_pair(1240, 1754));  // A4 at 150 dpi
    const Result fine =
        testing::teacher_run({"sheet", "--variant", "3", "--out", b, "--dpi", "300"});
    ASSERT_EQ(fine.status, 0);
    EXPECT_EQ(png_size(dir / "b.PNG"), std::make_pair(2480, 3508));
}

// The book: a page per variant, then with the answers a second page after each. Each sheet
// names its variant and every load's magnitude; each answer page the RE and RF that
// q4-teacher answers prints.
TEST(SheetFiles, TheBookAndItsAnswers) {
    TempDir dir;
    const std::string book = (dir / "book.pdf").string();
    ASSERT_EQ(testing::teacher_run({"sheet", "--all", "--out", book}).status, 0);
    const Result with =
        testing::teacher_run({"sheet", "--all", "--answers", "--out", (dir / "key.pdf").string()});
    ASSERT_EQ(with.status, 0) << with.err;
    EXPECT_EQ(with.out, "wrote " + (dir / "key.pdf").string() + ": 60 pages\n");
    EXPECT_EQ(pdf_pages(dir / "book.pdf"), 30);
    EXPECT_EQ(pdf_pages(dir / "key.pdf"), 60);

    const std::vector<std::string> sheets = pdf_page_texts(dir / "book.pdf");
    const std::vector<std::string> keyed = pdf_page_texts(dir / "key.pdf");
    ASSERT_EQ(sheets.size(), 30u);
    ASSERT_EQ(keyed.size(), 60u);
    for (int v = 1; v <= kVariantCount; ++v) {
        const std::string& page = sheets[static_cast<std::size_t>(v - 1)];
        const std::string title = "Вариант " + std::to_string(v) + "\n";
        EXPECT_NE(page.find(title), std::string::npos) << "variant " << v;
        EXPECT_EQ(keyed[static_cast<std::size_t>(2 * v - 2)], page) << "variant " << v;
        for (const auto& body : testing::view_variant(v))
            for (const auto& l : body.loads) {
                const std::string value = l.fx == 0 && l.fy == 0 ? "M = " + printed(std::fabs(l.m)) + " кН·м"
                                                                 : "= " + printed(std::hypot(l.fx, l.fy)) + " кН";
                EXPECT_NE(page.find(value), std::string::npos) << "variant " << v << ": " << value;
            }
        // The answers page carries the numbers of the answer table, as printed there.
        const std::string& answers = keyed[static_cast<std::size_t>(2 * v - 1)];
        EXPECT_NE(answers.find(title), std::string::npos) << "variant " << v;
        std::istringstream row(answers_table(v).substr(answers_table(v).find('\n') + 1));
        int number = 0;
        std::string re, rf;
        char works = 0;
        row >> number >> re >> rf >> works;
        EXPECT_NE(answers.find("RE = " + re + " кН"), std::string::npos) << answers;
        EXPECT_NE(answers.find("RF = " + rf + " кН"), std::string::npos) << answers;
        EXPECT_NE(answers.find(std::string("Работает связь ") + works), std::string::npos) << answers;
    }
}

TEST(SheetFiles, BadRequestsWriteNothing) {
    TempDir dir;
    testing::write_file(dir / "plain", "x");
    std::filesystem::create_directory(dir / "folder.pdf");
    const std::string d = dir.path().string();
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    const std::vector<Case> cases = {
        {{"--variant", "0", "--out", d + "/a.pdf"}, "from 1 to 30"},
        {{"--variant", "31", "--out", d + "/a.pdf"}, "from 1 to 30"},
        {{"--variant", "7x", "--out", d + "/a.pdf"}, "from 1 to 30"},
        {{"--variant", "1", "--out", d + "/a.jpg"}, "must end in .pdf, .svg or .png"},
        {{"--variant", "1", "--out", d + "/a"}, "must end in .pdf, .svg or .png"},
        {{"--all", "--out", d + "/a.png"}, "only a .pdf file holds"},
        {{"--variant", "1", "--answers", "--out", d + "/a.svg"}, "only a .pdf file holds"},
        {{"--variant", "1", "--out", d + "/a.pdf", "--dpi", "150"}, "for .png files only"},
        {{"--variant", "1", "--out", d + "/a.png", "--dpi", "10"}, "from 30 to 600"},
        {{"--variant", "1", "--all", "--out", d + "/a.pdf"}, "either --variant N or --all"},
        {{"--out", d + "/a.pdf"}, "either --variant N or --all"},
        {{"--variant", "1"}, "--out FILE is needed"},
        {{"--variant", "1", "--out"}, "needs a value"},
        {{"--variant", "1", "--out", d + "/a.pdf", "--colour"}, "unknown argument"},
        {{"--variant", "1", "--out", d + "/missing/a.pdf"}, "cannot write in the folder"},
        {{"--variant", "1", "--out", d + "/plain/a.pdf"}, "cannot write in the folder"},
        {{"--variant", "1", "--out", d + "/folder.pdf"}, "is a folder"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"sheet"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = testing::teacher_run(args);
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << line << "\n" << r.err;
        EXPECT_NE(r.err.find("nothing written"), std::string::npos) << line;
        EXPECT_EQ(r.out, "") << line;
    }
    // Only what the test made is there: no output, no temporary file.
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"folder.pdf", "plain"}));
}

// Without the font the page would lose its Russian: the command says so and writes nothing.
// A family that fontconfig only replaces by another one counts as missing.
TEST(SheetFiles, NoFontNoFile) {
    const FontLookup other = find_sheet_fonts("Q4 No Such Family");
    EXPECT_FALSE(other.fonts);
    EXPECT_NE(other.fault.find("\"Q4 No Such Family\" is not installed"), std::string::npos) << other.fault;
    EXPECT_TRUE(find_sheet_fonts().fonts);

    TempDir dir;
    testing::write_file(dir / "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    const Shell r = shell("FONTCONFIG_FILE=" + quoted(dir / "fonts.conf") + " " + Q4_TEACHER_BINARY +
                          " sheet --variant 1 --out " + quoted(dir / "a.pdf") + " 2>&1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("no font with the Cyrillic letters"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("fonts-dejavu-core"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "a.pdf"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace q4
