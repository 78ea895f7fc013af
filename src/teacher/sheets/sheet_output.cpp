/*
 * Writes book pages, or whatever a callback draws, through cairo into a WholeFile. Both writers
 * take the same path: open the target, leave early if it already holds a fault, stream a surface
 * into it through write_to, draw in millimetres, then let put_in_place commit or report. The
 * WholeFile is shared by the stream callback and the final step, so its own fault can be told
 * before cairo's more general status. The surface must be finished before the commit, because
 * cairo still has bytes to send at that point.
 */
#include "teacher/sheets/sheet_output.hpp"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/whole_file.hpp"

namespace q4 {

namespace {

// PDF and SVG surfaces are measured in points, 72 to the inch of 25.4 mm: a length of 25.4 mm
// becomes 72 units.
constexpr double kPointsPerMm = 72.0 / 25.4;

// cairo's create functions hand back an object even when they fail, with the error kept inside it.
// That is why pointers are not tested for null below and the status is read after drawing instead.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// cairo's write callback: the first failed write is kept by the file, and cairo stops
// at the error it is given.
cairo_status_t write_to(void* closure, const unsigned char* data, unsigned int length) {
    WholeFile* f = static_cast<WholeFile*>(closure);
    return f->write({reinterpret_cast<const char*>(data), length}) ? CAIRO_STATUS_SUCCESS
                                                                     : CAIRO_STATUS_WRITE_ERROR;
}

// The scale is set inside a save and restore for each page; without them the second page would be
// scaled twice. `raster` selects what an image needs: a painted background, and no page ends.
void draw_pages(cairo_t* cr, double units_per_mm, const std::vector<BookPage>& pages, const SheetFonts& fonts,
                SheetRecord* record, bool raster) {
    SheetCanvas canvas{cr, fonts, record};
    for (const BookPage& p : pages) {
        cairo_save(cr);
        if (raster) {
            // A new RGB24 image is all zeros, which is black, so the paper has to be painted
            // before the black drawing goes on it.
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
        }
        cairo_scale(cr, units_per_mm, units_per_mm);
        cairo_set_source_rgb(cr, 0, 0, 0);
        draw_book_page(canvas, p);
        cairo_restore(cr);
        if (!raster) cairo_show_page(cr);
    }
}

std::string status_text(cairo_status_t s) { return cairo_status_to_string(s); }

// Covers faults found on opening, before a surface exists. A fault of any kind other than Refused
// still gives ok = false with its reason, but leaves bad_target false.
WriteOutcome refused(const WholeFile& file) {
    WriteOutcome out;
    out.bad_target = file.fault().kind == FileFault::Kind::Refused;
    out.fault = file.fault().reason;
    return out;
}

// A failed write is told with the file's reason; cairo only knows that its stream
// failed. Pages that failed to draw are not put in place either.
WriteOutcome put_in_place(WholeFile& file, cairo_status_t status) {
    WriteOutcome out;
    // Only a drawing error with no file fault ends here, and it returns without a commit. When the
    // file has a fault, control goes on to the commit branch, which reports the file's reason.
    if (file.fault().kind == FileFault::Kind::None && status != CAIRO_STATUS_SUCCESS) {
        out.fault = "cannot draw the pages: " + status_text(status);
        return out;
    }
    if (!file.commit()) {
        out.bad_target = file.fault().kind == FileFault::Kind::Refused;
        // ok stays false for an unsynced file although it is already in place, so a caller must
        // read in_place to tell this case from a failure that left nothing.
        out.in_place = file.fault().kind == FileFault::Kind::Unsynced;
        out.fault = file.fault().reason;
        return out;
    }
    out.ok = true;
    return out;
}

}  // namespace

std::optional<SheetFormat> sheet_format_of(const std::string& path) {
    // The extension keeps its dot: "book.PDF" gives ".PDF", then ".pdf" after the loop. A name
    // without an extension gives an empty string and so nullopt.
    std::string ext = std::filesystem::path(path).extension().string();
    // std::tolower is undefined for negative values other than EOF, and bytes of non-ASCII names
    // are negative where char is signed; hence the cast.
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ext == ".pdf") return SheetFormat::Pdf;
    if (ext == ".svg") return SheetFormat::Svg;
    if (ext == ".png") return SheetFormat::Png;
    return std::nullopt;
}

// Rounds to the nearest pixel: a width of 210 mm at 300 dpi is 2480.3 and becomes 2480.
PixelSize png_page_size(int dpi) {
    return {static_cast<int>(std::lround(kPageWidthMm / 25.4 * dpi)),
            static_cast<int>(std::lround(kPageHeightMm / 25.4 * dpi))};
}

WriteOutcome write_book_pages(const std::string& path, SheetFormat format, const std::vector<BookPage>& pages,
                              const SheetFonts& fonts, int dpi, SheetRecord* record) {
    // Declared before the surfaces so that it outlives them: they keep its address as the closure
    // of their stream.
    WholeFile file(path);
    if (file.fault().kind != FileFault::Kind::None) return refused(file);
    const double w_pt = kPageWidthMm * kPointsPerMm, h_pt = kPageHeightMm * kPointsPerMm;
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    if (format == SheetFormat::Png) {
        const PixelSize size = png_page_size(dpi);
        Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
        Context cr(cairo_create(s.get()));
        draw_pages(cr.get(), dpi / 25.4, {pages.front()}, fonts, record, true);
        status = cairo_status(cr.get());
        // The image is encoded only if drawing succeeded; otherwise the drawing error is kept and
        // nothing is streamed.
        if (status == CAIRO_STATUS_SUCCESS)
            status = cairo_surface_write_to_png_stream(s.get(), write_to, &file);
    } else {
        Surface s(format == SheetFormat::Pdf
                      ? cairo_pdf_surface_create_for_stream(write_to, &file, w_pt, h_pt)
                      : cairo_svg_surface_create_for_stream(write_to, &file, w_pt, h_pt));
        // The metadata calls accept PDF surfaces only, so SVG must skip them.
        if (format == SheetFormat::Pdf) {
            const std::string title = pages.size() == 1 ? "Задание Q-4, вариант " + std::to_string(pages.front().variant)
                                                        : std::string("Задание Q-4, варианты");
            cairo_pdf_surface_set_metadata(s.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
            cairo_pdf_surface_set_metadata(s.get(), CAIRO_PDF_METADATA_CREATOR, "q4-teacher");
        }
        Context cr(cairo_create(s.get()));
        draw_pages(cr.get(), kPointsPerMm,
                   format == SheetFormat::Pdf ? pages : std::vector<BookPage>{pages.front()}, fonts, record, false);
        status = cairo_status(cr.get());
        // The status is copied first, since the context that holds it goes away here, before its
        // surface is finished.
        cr.reset();
        // Finishing sends the rest of the document through write_to, so a full disk may show only
        // now. The surface status is therefore read afterwards, and it replaces the context's
        // status only if that was a success, which keeps the first error.
        cairo_surface_finish(s.get());
        if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(s.get());
    }
    return put_in_place(file, status);
}

WriteOutcome write_pdf_document(const std::string& path, const std::string& title, const SheetFonts& fonts,
                                const std::function<void(SheetCanvas&)>& draw) {
    WholeFile file(path);
    if (file.fault().kind != FileFault::Kind::None) return refused(file);
    Surface s(cairo_pdf_surface_create_for_stream(write_to, &file, kPageWidthMm * kPointsPerMm,
                                                  kPageHeightMm * kPointsPerMm));
    cairo_pdf_surface_set_metadata(s.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(s.get(), CAIRO_PDF_METADATA_CREATOR, "q4-teacher");
    Context cr(cairo_create(s.get()));
    // The scale is set once for the whole document; cairo_show_page does not reset it, so later
    // pages drawn by the callback are in millimetres too.
    cairo_scale(cr.get(), kPointsPerMm, kPointsPerMm);
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    SheetCanvas canvas{cr.get(), fonts, nullptr};
    draw(canvas);
    cairo_status_t status = cairo_status(cr.get());
    cr.reset();
    cairo_surface_finish(s.get());
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(s.get());
    return put_in_place(file, status);
}

}  // namespace q4
