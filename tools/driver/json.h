// JSON values as the script program prints them: compact, an object's keys sorted unless it is
// made ordered, strings held as UTF-8 and escaped the way the protocol's readers already see them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vellumio::json {

class Value;
using Array = std::vector<Value>;

// Members in the order set; written sorted by key, or in that order when made ordered.
class Object {
public:
    Object() = default;
    Object(std::initializer_list<std::pair<std::string, Value>> members);
    static Object ordered(std::initializer_list<std::pair<std::string, Value>> members);

    // The member named key, made null if there is none.
    Value& operator[](const std::string& key);
    const Value* find(const std::string& key) const;
    bool contains(const std::string& key) const { return find(key) != nullptr; }

    void write(std::string& out) const;

private:
    std::vector<std::pair<std::string, Value>> m_members;
    bool m_ordered = false;
};

class Value {
public:
    Value() = default;
    Value(bool b) : m_value(b) {}
    Value(int n) : m_value(static_cast<long long>(n)) {}
    Value(long long n) : m_value(n) {}
    // Text in UTF-8; see fromLatin1 and fromUtf8 for bytes that may not be.
    Value(std::string text) : m_value(std::move(text)) {}
    Value(const char* text) : m_value(std::string(text)) {}
    Value(Array array) : m_value(std::move(array)) {}
    Value(Object object) : m_value(std::move(object)) {}

    void write(std::string& out) const;

private:
    std::variant<std::monostate, bool, long long, std::string, Array, Object> m_value;
};

// The value as one compact line.
std::string compact(const Value& value);

// Bytes read as Latin-1, one character each, in UTF-8.
std::string fromLatin1(std::string_view bytes);
// Bytes read as UTF-8: each byte that does not begin a whole, shortest, non-surrogate sequence up
// to U+10FFFF stands for one U+FFFD, and reading goes on at the byte after it.
std::string fromUtf8(std::string_view bytes);

}  // namespace vellumio::json
