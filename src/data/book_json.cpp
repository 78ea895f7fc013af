/*
 * Writes a variant book as JSON text and reads a book file back. The writers share variants_array,
 * and the digest is taken over the text it returns. read_book checks the values through ranged,
 * whole and sized while it fills the book, then writes the variants out again to compare digests.
 * Input that fails a check ends in a BookError whose text names the place.
 */
#include "data/book_json.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "data/json_number.hpp"
#include "data/json_value.hpp"
#include "data/variant_db.hpp"
#include "platform/fnv_digest.hpp"

namespace q4 {

namespace {

// Adds no escapes, so s must not contain a quotation mark, a backslash or a control character.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string points_json(int v, int body, const VariantBook& book) {
    std::string out = "[";
    for (int slot = 1; slot <= DbPointCount(v, body, book); ++slot) {
        const UnknownList u = DbPointUnknowns(v, body, slot, book);
        const Pair xy = DbPointXY(v, body, slot, book);
        std::string list;
        // The first element is the count, the numbers follow it: 2, 3, 4 is written as [3, 4].
        for (int k = 1; k <= u.at(1); ++k) list += (k > 1 ? ", " : "") + std::to_string(u.at(k + 1));
        // The std::string makes the following + a concatenation; two plain literals cannot be
        // added.
        out += std::string(slot > 1 ? ", " : "") + "{\"letter\": " +
               quoted(std::string(1, DbPointLetter(v, body, slot, book))) +
               ", \"kind\": " + std::to_string(DbPointKind(v, body, slot, book)) +
               ", \"unknowns\": [" + list + "], \"x\": " + json_number(xy.at(1)) +
               ", \"y\": " + json_number(xy.at(2)) + "}";
    }
    return out + "]";
}

std::string loads_json(int v, int body, const VariantBook& book) {
    std::string out = "[";
    for (int slot = 1; slot <= DbLoadCount(v, body, book); ++slot) {
        const Pair xy = DbLoadXY(v, body, slot, book);
        const Triple f = DbLoadValue(v, body, slot, book);
        out += std::string(slot > 1 ? ", " : "") + "{\"x\": " + json_number(xy.at(1)) +
               ", \"y\": " + json_number(xy.at(2)) + ", \"fx\": " + json_number(f.at(1)) +
               ", \"fy\": " + json_number(f.at(2)) + ", \"m\": " + json_number(f.at(3)) + "}";
    }
    return out + "]";
}

std::string outline_json(int v, int body, const VariantBook& book) {
    const Outline program = DbBodyOutline(v, body, book);
    std::string out = "[";
    for (int k = 1; k <= 15; ++k) {
        out += (k > 1 ? ", " : "") + json_number(program.at(k));
        // The closing -6 is written before the loop stops, since read_body demands it as the last
        // entry; the slots after it are left out. Values 10, 0, -6, 0 give [10, 0, -6].
        if (std::fabs(program.at(k) + 6) < 0.01) break;
    }
    return out + "]";
}

// The layout is part of the digest: changing even one blank here changes the digest of every book,
// and read_book would then refuse files written earlier.
std::string variants_array(const VariantBook& book) {
    std::string out = "[\n";
    for (int v = 1; v <= book.count(); ++v) {
        std::string unknowns;
        for (int i = 1; i <= 10; ++i)
            unknowns += (i > 1 ? ", " : "") + quoted(DbUnknownName(v, i, book));
        const Table1<int, 2> origin = DbSchemeOrigin(v, book);
        out += "{\"variant\": " + std::to_string(v) + ",\n \"unknowns\": [" + unknowns +
               "],\n \"scheme_origin\": [" + std::to_string(origin.at(1)) + ", " +
               std::to_string(origin.at(2)) + "],\n \"bodies\": [\n";
        for (int body = 1; body <= 3; ++body) {
            out += "   {\"name\": " + quoted(DbBodyName(v, body, book)) + ",\n    \"points\": " +
                   points_json(v, body, book) + ",\n    \"loads\":  " + loads_json(v, body, book) +
                   ",\n    \"outline\": " + outline_json(v, body, book) + "}" +
                   (body < 3 ? ",\n" : "]}");
        }
        out += v < book.count() ? ",\n" : "\n";
    }
    return out + "]";
}

// --- reading ----------------------------------------------------------------------------

double ranged(const JsonValue& v, const std::string& what, double lo, double hi) {
    const double x = v.number(what);
    // Both bounds are allowed. The condition is a negated "inside" rather than an "outside" so
    // that NaN, for which every comparison is false, is refused too.
    if (!(x >= lo && x <= hi))
        throw BookError(what + " is " + json_number(x) + ", outside " + json_number(lo) + ".." +
                        json_number(hi));
    return x;
}

// The range is tested before the conversion, so the value fits an int: 3.0 becomes 3, while 2.5 is
// refused.
int whole(const JsonValue& v, const std::string& what, int lo, int hi) {
    const double x = ranged(v, what, lo, hi);
    if (x != std::floor(x)) throw BookError(what + " is " + json_number(x) + ", not a whole number");
    return static_cast<int>(x);
}

// Both limits are inclusive, and equal ones demand an exact count. Callers write the entries into
// fixed arrays by index without a further test, so hi must not exceed the room there. The result
// refers into the parsed document, which must outlive it.
const std::vector<JsonValue>& sized(const JsonValue& v, const std::string& what, std::size_t lo,
                                    std::size_t hi) {
    const auto& items = v.array(what);
    if (items.size() < lo || items.size() > hi)
        throw BookError(what + " holds " + std::to_string(items.size()) + " entries, not " +
                        std::to_string(lo) + ".." + std::to_string(hi));
    return items;
}

// True for an empty string, so callers test the length themselves.
bool capitals(const std::string& s) {
    for (const char c : s)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

// These are the kinds for which actions_at of the answer key has a branch. 6..11 lie within the
// range read_point allows and are sorted out only by this test.
bool known_kind(int kind) { return (kind >= 1 && kind <= 5) || (kind >= 12 && kind <= 15); }

void read_point(const JsonValue& j, const std::string& what, BookPoint& p) {
    const std::string& letter = j.member("letter", what).string(what + " letter");
    if (letter.size() != 1 || !capitals(letter))
        throw BookError(what + " letter \"" + letter + "\" is not one capital letter");
    p.letter = letter[0];
    p.kind = whole(j.member("kind", what), what + " kind", 1, 15);
    if (!known_kind(p.kind)) throw BookError(what + " kind " + std::to_string(p.kind) + " is unknown");
    // A point may have no unknowns at all; slots beyond those listed are not touched.
    const auto& unknowns = sized(j.member("unknowns", what), what + " unknowns", 0, 3);
    for (std::size_t k = 0; k < unknowns.size(); ++k)
        p.unknowns[k] = whole(unknowns[k], what + " unknown", 1, 10);
    p.x = ranged(j.member("x", what), what + " x", -100, 100);
    p.y = ranged(j.member("y", what), what + " y", -100, 100);
}

void read_body(const JsonValue& j, const std::string& what, int body, BookBody& b) {
    const std::string& name = j.member("name", what).string(what + " name");
    // The size must stay below that of the array to leave room for a closing zero.
    if (name.empty() || name.size() >= sizeof b.name || !capitals(name))
        throw BookError(what + " name \"" + name + "\" is not 1..7 capital letters");
    // No terminator is copied, so the bytes after the name must already be zero in b.
    std::memcpy(b.name, name.data(), name.size());
    // Body 3 may have one point more than the others. The lower limit also ensures the first
    // point, which equilibrium_equations takes as moment centre.
    const auto& points = sized(j.member("points", what), what + " points", 2, body == 3 ? 6 : 5);
    for (std::size_t i = 0; i < points.size(); ++i)
        read_point(points[i], what + " point " + std::to_string(i + 1), b.points[i]);
    const auto& loads = sized(j.member("loads", what), what + " loads", 0, 5);
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const std::string w = what + " load " + std::to_string(i + 1);
        BookLoad& l = b.loads[i];
        l.x = ranged(loads[i].member("x", w), w + " x", -100, 100);
        l.y = ranged(loads[i].member("y", w), w + " y", -100, 100);
        l.fx = ranged(loads[i].member("fx", w), w + " fx", -1000, 1000);
        l.fy = ranged(loads[i].member("fy", w), w + " fy", -1000, 1000);
        l.m = ranged(loads[i].member("m", w), w + " m", -1000, 1000);
        // One component is enough: fx = 0, fy = 0, m = 5 passes as a pure moment.
        if (l.fx == 0 && l.fy == 0 && l.m == 0) throw BookError(w + " is zero");
    }
    const auto& outline = sized(j.member("outline", what), what + " outline", 1, 15);
    for (std::size_t k = 0; k < outline.size(); ++k)
        b.outline[k] = ranged(outline[k], what + " outline", -6, 100);
    // sized has ensured at least one entry, so the index cannot wrap below zero. The shortest
    // outline accepted is -6 alone.
    if (b.outline[outline.size() - 1] != -6) throw BookError(what + " outline does not end with -6");
}

BookVariant read_variant(const JsonValue& j, int v) {
    // The nested readers extend this text, so a message reads like "variant 2 body 3 point 1 kind
    // 7 is unknown".
    const std::string what = "variant " + std::to_string(v);
    // The number must equal the position in the file, so variants run 1, 2, 3 without gaps; a
    // second entry numbered 3 is refused.
    if (whole(j.member("variant", what), what + " number", 1, kVariantCount) != v)
        throw BookError(what + " is numbered out of order");
    BookVariant out;
    const auto& names = sized(j.member("unknowns", what), what + " unknowns", 10, 10);
    for (int i = 0; i < 10; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i)].string(what + " unknown");
        if (i >= 8) {
            // The two names are compared but not copied. They are fixed because the answer key
            // ties unknown 9 to case E and unknown 10 to case F.
            if (name != (i == 8 ? "RE" : "RF")) throw BookError(what + " unknowns 9 and 10 are not RE, RF");
            continue;
        }
        if (name.empty() || name.size() > 3) throw BookError(what + " unknown \"" + name + "\" is not 1..3 characters");
        std::memcpy(out.unknowns[i], name.data(), name.size());
    }
    const auto& origin = sized(j.member("scheme_origin", what), what + " scheme origin", 2, 2);
    out.origin[0] = whole(origin[0], what + " scheme origin x", 0, 639);
    out.origin[1] = whole(origin[1], what + " scheme origin y", 0, 199);
    const auto& bodies = sized(j.member("bodies", what), what + " bodies", 3, 3);
    for (int b = 0; b < 3; ++b)
        read_body(bodies[static_cast<std::size_t>(b)], what + " body " + std::to_string(b + 1), b + 1,
                  out.bodies[static_cast<std::size_t>(b)]);
    return out;
}

}  // namespace

std::string variants_json(const VariantBook& book) {
    return "{\"variants\": " + variants_array(book) + "}\n";
}

// Covers the variants alone: books that differ only in seed, generator or name have the same
// digest.
std::string book_digest(const VariantBook& book) {
    return digest_hex(fnv_digest(variants_array(book)));
}

std::string book_file_text(const VariantBook& book) {
    // Built once, so that the digest in the head belongs to exactly the text that follows it.
    const std::string variants = variants_array(book);
    return "{\"book\": {\"seed\": " + std::to_string(book.seed) + ", \"generator\": " +
           quoted(book.generator) + ", \"digest\": " + quoted(digest_hex(fnv_digest(variants))) +
           "},\n \"variants\": " + variants + "}\n";
}

VariantBook read_book(std::string_view text, const std::string& name) {
    VariantBook book;
    book.name = name;
    try {
        const JsonValue doc = JsonValue::parse(text);
        const JsonValue& head = doc.member("book", "the book file");
        // The upper limit is 2^53 - 1. Up to there a double holds each whole number exactly, so
        // the conversion below loses nothing; whole() would not do, as it returns an int.
        const double seed = ranged(head.member("seed", "the book's head"), "the seed", 0, 9007199254740991.0);
        if (seed != std::floor(seed)) throw BookError("the seed is not a whole number");
        book.seed = static_cast<std::uint64_t>(seed);
        book.generator = head.member("generator", "the book's head").string("the generator");
        const std::string& digest = head.member("digest", "the book's head").string("the digest");
        const auto& variants = sized(doc.member("variants", "the book file"), "the book", 1, kVariantCount);
        for (std::size_t v = 0; v < variants.size(); ++v)
            book.variants.push_back(read_variant(variants[v], static_cast<int>(v) + 1));
        // Computed from the values read and not from the file's own text, so blanks, the order of
        // members or 2.0 in place of 2 make no difference, while a changed value does.
        book.digest = book_digest(book);
        if (digest != book.digest)
            throw BookError("its digest " + digest + " is not that of its variants (" + book.digest +
                            "): the file was changed after it was made");
    } catch (const JsonError& e) {
        // Errors of the JSON layer are turned into BookError with their text kept, so a caller has
        // one type to catch for a bad file.
        throw BookError(e.what());
    }
    return book;
}

}  // namespace q4
