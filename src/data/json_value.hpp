#pragma once
// A JSON document read into a tree of values: what a variant book file holds. Strict:
// the whole text must be one value, with nothing but white space around it, nested at
// most 32 deep, within 4 MB. Strings are kept as their UTF-8 bytes.

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace q4 {

// A text that is not JSON: the message says what is wrong and at which byte.
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Type type() const { return type_; }
    bool is(Type t) const { return type_ == t; }

    // Each throws JsonError naming `what` when the value is of another type.
    double number(const std::string& what) const;
    const std::string& string(const std::string& what) const;
    const std::vector<JsonValue>& array(const std::string& what) const;
    // The member `key` of an object; throws JsonError when this is no object or has none.
    const JsonValue& member(const std::string& key, const std::string& what) const;
    bool has(const std::string& key) const;

    static JsonValue parse(std::string_view text);

private:
    friend class JsonReader;
    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<JsonValue> items_;
    std::map<std::string, JsonValue> members_;
};

}  // namespace q4
