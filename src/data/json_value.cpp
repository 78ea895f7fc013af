/*
 * Turns a JSON text into a tree of JsonValue nodes and hands their contents out with a type check.
 * JsonValue::parse bounds the size and gives the text to a JsonReader, whose value function calls
 * itself for nested arrays and objects. The reading functions share one cursor, pos_, which moves
 * forward and never back; a mismatch throws, so no half-built tree gets out. The accessors take a
 * phrase from the caller that names the value in the error message.
 */
#include "data/json_value.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace q4 {

namespace {

// The outermost value has depth 0, so a value inside 32 arrays or objects is read and one inside
// 33 is refused. The bound keeps the recursion of value from using up the stack.
constexpr int kMaxDepth = 32;
constexpr std::size_t kMaxText = 4u << 20;

const char* type_name(JsonValue::Type t) {
    switch (t) {
        case JsonValue::Type::Null: return "null";
        case JsonValue::Type::Bool: return "true or false";
        case JsonValue::Type::Number: return "a number";
        case JsonValue::Type::String: return "a string";
        case JsonValue::Type::Array: return "an array";
        default: return "an object";
    }
}

[[noreturn]] void wrong_type(const JsonValue& v, JsonValue::Type wanted, const std::string& what) {
    throw JsonError(what + " is " + type_name(v.type()) + ", not " + type_name(wanted));
}

}  // namespace

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    JsonValue document() {
        JsonValue v = value(0);
        // value stops right after its last byte, so white space is skipped before the end is
        // tested: "1 2" fails at byte 3.
        skip_space();
        if (pos_ != text_.size()) fail("more text after the end of the document");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw JsonError("not JSON: " + why + " at byte " + std::to_string(pos_ + 1));
    }

    void skip_space() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    bool take(char c) {
        skip_space();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void expect(char c) {
        if (!take(c)) fail(std::string("'") + c + "' expected");
    }

    bool word(std::string_view w) {
        if (text_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    }

    JsonValue value(int depth) {
        if (depth > kMaxDepth) fail("nested too deep");
        skip_space();
        if (pos_ >= text_.size()) fail("a value expected");
        JsonValue v;
        const char c = text_[pos_];
        if (c == '{') {
            ++pos_;
            v.type_ = JsonValue::Type::Object;
            // The empty object leaves here because the loop demands a name each time round; for
            // the same reason {"a":1,} is refused.
            if (take('}')) return v;
            do {
                skip_space();
                if (pos_ >= text_.size() || text_[pos_] != '"') fail("a member name expected");
                std::string key = string_text();
                expect(':');
                // emplace keeps an existing member and reports false, so a repeated name is an
                // error instead of one value silently winning.
                if (!v.members_.emplace(key, value(depth + 1)).second) fail("\"" + key + "\" twice");
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            ++pos_;
            v.type_ = JsonValue::Type::Array;
            if (take(']')) return v;
            do v.items_.push_back(value(depth + 1));
            while (take(','));
            expect(']');
        } else if (c == '"') {
            v.type_ = JsonValue::Type::String;
            v.string_ = string_text();
        } else if (word("true")) {
            v.type_ = JsonValue::Type::Bool;
            v.bool_ = true;
        } else if (word("false")) {
            v.type_ = JsonValue::Type::Bool;
        } else if (word("null")) {
            v.type_ = JsonValue::Type::Null;
        } else {
            // Whatever is left is tried as a number, so a stray letter also ends as "a value
            // expected".
            v.type_ = JsonValue::Type::Number;
            v.number_ = number_text();
        }
        return v;
    }

    std::string string_text() {
        ++pos_;  // the opening quote
        std::string out;
        while (true) {
            if (pos_ >= text_.size()) fail("a string without its end");
            const char c = text_[pos_++];
            if (c == '"') return out;
            // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed,
            // and be refused here.
            if (static_cast<unsigned char>(c) < 0x20) fail("a control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) fail("a string without its end");
            const char e = text_[pos_++];
            switch (e) {
                case '"': case '\\': case '/': out += e; break;
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                default: fail("an escape this reader does not take");  // \u among them
            }
        }
    }

    double number_text() {
        // The JSON grammar, checked before strtod (which takes more: hex, inf, nan).
        const std::size_t start = pos_;
        auto digits = [&] {
            const std::size_t from = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
            return pos_ > from;
        };
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        // A leading 0 stands alone: in 012 the number ends after the 0, and the caller then fails
        // on the 1.
        if (pos_ < text_.size() && text_[pos_] == '0')
            ++pos_;
        else if (!digits())
            fail("a value expected");
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (!digits()) fail("digits expected after the point");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (!digits()) fail("digits expected in the exponent");
        }
        // strtod needs a terminating zero, which a string_view does not promise.
        const std::string literal(text_.substr(start, pos_ - start));
        // strtod sets errno but does not clear it. ERANGE may also come for numbers too small, so
        // the infinity test lets 1e-400 through and refuses 1e400.
        errno = 0;
        const double value = std::strtod(literal.c_str(), nullptr);
        if (errno == ERANGE && std::isinf(value)) fail("a number too large");
        return value;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

JsonValue JsonValue::parse(std::string_view text) {
    if (text.size() > kMaxText) throw JsonError("not JSON: larger than 4 MB");
    return JsonReader(text).document();
}

double JsonValue::number(const std::string& what) const {
    if (type_ != Type::Number) wrong_type(*this, Type::Number, what);
    return number_;
}

// The reference points into this value and must not outlive it; array and member give such
// references too.
const std::string& JsonValue::string(const std::string& what) const {
    if (type_ != Type::String) wrong_type(*this, Type::String, what);
    return string_;
}

const std::vector<JsonValue>& JsonValue::array(const std::string& what) const {
    if (type_ != Type::Array) wrong_type(*this, Type::Array, what);
    return items_;
}

// False, not an exception, for a value that is no object, so a field can be tested for before
// member is called.
bool JsonValue::has(const std::string& key) const {
    return type_ == Type::Object && members_.count(key) != 0;
}

const JsonValue& JsonValue::member(const std::string& key, const std::string& what) const {
    if (type_ != Type::Object) wrong_type(*this, Type::Object, what);
    const auto it = members_.find(key);
    if (it == members_.end()) throw JsonError(what + " has no \"" + key + "\"");
    return it->second;
}

}  // namespace q4
