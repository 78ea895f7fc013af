#pragma once
// Writing pages of the variant book to a file: PDF (any number of A4 pages), SVG or PNG
// (one page), whole or not at all (platform/whole_file.hpp): a failure, a full disk
// included, leaves no file, whole or half, behind, and an earlier file of the name as it
// was.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "teacher/sheets/sheet_canvas.hpp"
#include "teacher/sheets/sheet_page.hpp"

namespace q4 {

enum class SheetFormat { Pdf, Svg, Png };

// By the file name's ending (.pdf, .svg, .png, in any case); empty for any other.
std::optional<SheetFormat> sheet_format_of(const std::string& path);

// The size of a PNG page at `dpi` dots per inch.
struct PixelSize {
    int width = 0, height = 0;
};
PixelSize png_page_size(int dpi);

struct WriteOutcome {
    bool ok = false;
    // The target was refused before anything was written: its folder cannot be written,
    // or it names a folder, a device, a FIFO or a socket.
    bool bad_target = false;
    bool in_place = false;    // written whole, but the folder could not be synced after it
    std::string fault;        // why, when not ok
};

// `pages` is not empty; SVG and PNG take one page only. `dpi` is read for PNG only.
WriteOutcome write_book_pages(const std::string& path, SheetFormat format, const std::vector<BookPage>& pages,
                              const SheetFonts& fonts, int dpi, SheetRecord* record = nullptr);

// Any other A4 PDF of the instructor's tool, written the same way: `draw` gets a canvas in
// millimetres from the top left corner of the first page and ends every page it draws
// (cairo_show_page), the last one too.
WriteOutcome write_pdf_document(const std::string& path, const std::string& title, const SheetFonts& fonts,
                                const std::function<void(SheetCanvas&)>& draw);

}  // namespace q4
