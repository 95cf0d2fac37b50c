// A small strict reader of JSON text, for files the game writes and reads back: it takes what the
// JSON grammar allows and refuses the rest, nesting deeper than the game ever writes, and an
// object that names a key twice.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellumio::json_text {

struct Member;

struct Value {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    // A string's characters in UTF-8, or a number as it is written.
    std::string text;
    std::vector<Value> items;
    // An object's members in the order written; no key comes twice.
    std::vector<Member> members;

    bool isString() const { return kind == Kind::String; }
    bool isBoolean() const { return kind == Kind::Boolean; }
    bool isArray() const { return kind == Kind::Array; }
    bool isObject() const { return kind == Kind::Object; }
    // The member of an object with this key, or null (also for a value that is no object).
    const Value* find(std::string_view key) const;
};

struct Member {
    std::string key;
    Value value;
};

// Arrays and objects nested deeper than this are refused.
inline constexpr int kMaxDepth = 16;

// What a text gave: a value, or a problem and the offset of the byte where it was found.
struct Parsed {
    Value value;
    std::string problem;
    std::size_t offset = 0;
};

// Reads one JSON value taking the whole text, which is UTF-8, optionally after a byte order mark.
Parsed parse(std::string_view text);

// The number exactly as written when it is a whole number in the range of int ("1.0" and "1e2"
// are; "0.5" and "3000000000" are not), or nothing, also for a value that is no number.
std::optional<int> wholeNumber(const Value* value);

// Appends text (UTF-8) as a JSON string, as Qt's JSON writer writes one: quotes, backslashes and
// control characters escaped (\b \f \n \r \t, the rest as lowercase \u00xx), every other
// byte as it is.
void appendString(std::string& out, std::string_view utf8);

// Bytes read as Latin-1, one character each, in UTF-8.
std::string fromLatin1(std::string_view bytes);

}  // namespace vellumio::json_text
