#pragma once
// The typeface of the sheets, found through fontconfig: the family asked for (DejaVu Sans
// on a set-up machine) in its regular and bold faces, checked to be that family and to
// hold the Cyrillic letters. Another family that fontconfig offers in its place is refused:
// a page in a substitute font could lose its Russian texts.

#include <cairo.h>

#include <memory>
#include <string>

namespace q4 {

inline constexpr const char* kSheetFamily = "DejaVu Sans";

class SheetFonts {
public:
    SheetFonts(cairo_font_face_t* regular, cairo_font_face_t* bold);
    ~SheetFonts();
    SheetFonts(const SheetFonts&) = delete;
    SheetFonts& operator=(const SheetFonts&) = delete;

    cairo_font_face_t* regular() const { return regular_; }
    cairo_font_face_t* bold() const { return bold_; }

private:
    cairo_font_face_t* regular_;
    cairo_font_face_t* bold_;
};

struct FontLookup {
    std::unique_ptr<SheetFonts> fonts;  // empty when refused
    std::string fault;                  // why, for the message
};

FontLookup find_sheet_fonts(const std::string& family = kSheetFamily);

}  // namespace q4
