#include "teacher/sheets/sheet_fonts.hpp"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cstring>

// fontconfig loses a small block while it reads its configuration, once per process (seen
// with 2.14). It is not ours to free, and its stack ends inside the library (built without
// frame pointers), so the leak checker is told to pass over blocks that fontconfig itself
// allocated; the patterns the sheets make are all held by owners that release them.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace q4 {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

bool has_family(FcPattern* p, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (family == reinterpret_cast<const char*>(name)) return true;
    return false;
}

// A few letters of both cases and the signs the texts use.
bool has_our_letters(FcPattern* p) {
    FcCharSet* set = nullptr;
    if (FcPatternGetCharSet(p, FC_CHARSET, 0, &set) != FcResultMatch) return false;
    for (FcChar32 c : {0x0410u, 0x042Fu, 0x0430u, 0x044Fu, 0x0401u, 0x0451u, 0x00B7u, 0x00B0u})
        if (!FcCharSetHasChar(set, c)) return false;
    return true;
}

struct Face {
    cairo_font_face_t* face = nullptr;
    std::string file;
};

Face match(const std::string& family, int weight, std::string& fault) {
    Pattern pattern(FcPatternCreate());
    if (!pattern) {
        fault = "fontconfig cannot make a pattern";
        return {};
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(nullptr, pattern.get(), &result));
    if (!found || result != FcResultMatch) {
        fault = "fontconfig finds no font at all";
        return {};
    }
    if (!has_family(found.get(), family)) {
        FcChar8* other = nullptr;
        FcPatternGetString(found.get(), FC_FAMILY, 0, &other);
        fault = "the font \"" + family + "\" is not installed (fontconfig offers \"" +
                (other ? reinterpret_cast<const char*>(other) : "?") + "\" instead)";
        return {};
    }
    if (!has_our_letters(found.get())) {
        fault = "the font \"" + family + "\" has no Cyrillic letters";
        return {};
    }
    Face f;
    FcChar8* file = nullptr;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) == FcResultMatch)
        f.file = reinterpret_cast<const char*>(file);
    f.face = cairo_ft_font_face_create_for_pattern(found.get());
    if (cairo_font_face_status(f.face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(f.face);
        fault = "cairo cannot use the font " + f.file;
        return {};
    }
    return f;
}

}  // namespace

SheetFonts::SheetFonts(cairo_font_face_t* regular, cairo_font_face_t* bold)
    : regular_(regular), bold_(bold) {}

SheetFonts::~SheetFonts() {
    cairo_font_face_destroy(regular_);
    cairo_font_face_destroy(bold_);
}

FontLookup find_sheet_fonts(const std::string& family) {
    FontLookup out;
    if (!FcInit()) {
        out.fault = "fontconfig cannot start";
        return out;
    }
    Face regular = match(family, FC_WEIGHT_REGULAR, out.fault);
    if (!regular.face) return out;
    Face bold = match(family, FC_WEIGHT_BOLD, out.fault);
    if (!bold.face) {
        cairo_font_face_destroy(regular.face);
        return out;
    }
    out.fonts = std::make_unique<SheetFonts>(regular.face, bold.face);
    return out;
}

}  // namespace q4
