#include "platform/terminal/kitty_image.hpp"

namespace q4 {

namespace {

// Base64 characters per escape string; a multiple of 4, so every chunk but the last
// decodes on its own.
constexpr std::size_t kChunk = 4096;

}  // namespace

std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += rest == 2 ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string kitty_image(std::string_view png, int id, int cols, int rows) {
    const std::string data = base64(png);
    std::string out;
    out.reserve(data.size() + data.size() / kChunk * 16 + 96);
    for (std::size_t pos = 0; pos < data.size() || pos == 0; pos += kChunk) {
        const bool last = pos + kChunk >= data.size();
        out += "\x1b_G";
        if (pos == 0) {
            out += "a=T,f=100,q=2,C=1,i=" + std::to_string(id) + ",p=1,c=" + std::to_string(cols) +
                   ",r=" + std::to_string(rows) + ",";
        }
        out += last ? "m=0;" : "m=1;";
        out.append(data, pos, kChunk);
        out += "\x1b\\";
        if (data.empty()) break;
    }
    return out;
}

std::string kitty_delete(int id) { return "\x1b_Ga=d,d=I,q=2,i=" + std::to_string(id) + "\x1b\\"; }

std::string kitty_query() { return "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"; }

}  // namespace q4
