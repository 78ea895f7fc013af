#include "data/book_identity.hpp"

#include <cstdio>
#include <string_view>

#include "platform/fnv_digest.hpp"

namespace q4 {

namespace {

// The values as text: padding between the fields, whose bytes are anyone's, takes no
// part, and a double is written so that it reads back as the same double.
class BookDigest {
public:
    void add(std::string_view text) {
        h_ = fnv_digest(text, h_);
        h_ = fnv_digest("|", h_);
    }
    void add(double v) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.17g", v);
        add(std::string_view(buffer));
    }
    void add(int v) { add(static_cast<double>(v)); }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = kFnvStart;
};

}  // namespace

std::string book_identity(const std::array<BookVariant, kVariantCount>& book) {
    BookDigest d;
    for (const BookVariant& v : book) {
        for (const auto& name : v.unknowns) d.add(std::string_view(name, sizeof name));
        for (const int o : v.origin) d.add(o);
        for (const BookBody& b : v.bodies) {
            d.add(std::string_view(b.name, sizeof b.name));
            for (const BookPoint& p : b.points) {
                d.add(static_cast<int>(p.letter));
                d.add(p.kind);
                for (const int u : p.unknowns) d.add(u);
                d.add(p.x);
                d.add(p.y);
            }
            for (const BookLoad& l : b.loads)
                for (const double x : {l.x, l.y, l.fx, l.fy, l.m}) d.add(x);
            for (const double o : b.outline) d.add(o);
        }
    }
    return digest_hex(d.value());
}

std::string book_identity() { return book_identity(variant_book()); }

}  // namespace q4
