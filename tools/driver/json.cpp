// Compact JSON for the script program's output lines, and the text conversions they need.
#include "tools/driver/json.h"

#include "players/json_text.h"

#include <algorithm>
#include <cstddef>

namespace vellumio::json {

namespace {

// The caller must pass a valid code point, as nothing is checked here. U+FFFD takes the three-byte
// branch: 0xE0 | 0xF, 0x80 | 0x3F and 0x80 | 0x3D give EF BF BD.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// The length of the valid UTF-8 sequence at pos, or 0 when none starts there.
std::size_t validSequence(std::string_view bytes, std::size_t pos) {
    // Plain char may be signed, in which case a byte such as 0xC2 would be negative and fail the
    // range tests below.
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byteAt(pos);
    std::size_t length = 0;
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // Left over are bytes that can't start a sequence: continuation bytes 80 to BF, C0 and C1,
        // which could only begin overlong forms, and F5 upwards.
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        // The bounds test must come first, as it stops a sequence cut off at the end of the text
        // from being read past it.
        if (pos + i >= bytes.size() || byteAt(pos + i) < low || byteAt(pos + i) > high) {
            return 0;
        }
        // The narrowed range holds for the second byte only. ED 9F BF is valid, yet its last byte
        // would be refused if the limit of 9F stayed in force.
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

void writeString(std::string& out, const std::string& text) {
    json_text::appendString(out, text);
}

}  // namespace

// Adding through operator[] means a repeated key keeps its first position but takes the last value
// given.
Object::Object(std::initializer_list<std::pair<std::string, Value>> members) {
    for (const auto& [key, value] : members) {
        (*this)[key] = value;
    }
}

Object Object::ordered(std::initializer_list<std::pair<std::string, Value>> members) {
    Object object(members);
    object.m_ordered = true;
    return object;
}

// A linear scan keeps members in insertion order, which ordered() objects rely on when written. A
// missing key is added with a default value, so use find() for a lookup that must not change the
// object.
Value& Object::operator[](const std::string& key) {
    for (auto& [name, value] : m_members) {
        if (name == key) {
            return value;
        }
    }
    return m_members.emplace_back(key, Value()).second;
}

const Value* Object::find(const std::string& key) const {
    for (const auto& [name, value] : m_members) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

// Pointers are sorted rather than the members, so writing leaves the object's own order untouched
// and copies no values. Names compare byte by byte: "B" comes before "a", and "a10" before "a2".
void Object::write(std::string& out) const {
    std::vector<const std::pair<std::string, Value>*> members;
    members.reserve(m_members.size());
    for (const auto& member : m_members) {
        members.push_back(&member);
    }
    if (!m_ordered) {
        std::sort(members.begin(), members.end(),
                  [](const auto* a, const auto* b) { return a->first < b->first; });
    }
    out += '{';
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i != 0) {
            out += ',';
        }
        writeString(out, members[i]->first);
        out += ':';
        members[i]->second.write(out);
    }
    out += '}';
}

// Arrays and objects recurse through this method, so nesting goes as deep as the value does. The
// last branch takes whatever is left to be an Object; a new alternative in the variant needs its
// own branch above it, or std::get throws.
void Value::write(std::string& out) const {
    if (std::holds_alternative<std::monostate>(m_value)) {
        out += "null";
    } else if (const bool* b = std::get_if<bool>(&m_value)) {
        out += *b ? "true" : "false";
    } else if (const long long* n = std::get_if<long long>(&m_value)) {
        out += std::to_string(*n);
    } else if (const std::string* s = std::get_if<std::string>(&m_value)) {
        writeString(out, *s);
    } else if (const Array* a = std::get_if<Array>(&m_value)) {
        out += '[';
        for (std::size_t i = 0; i < a->size(); ++i) {
            if (i != 0) {
                out += ',';
            }
            (*a)[i].write(out);
        }
        out += ']';
    } else {
        std::get<Object>(m_value).write(out);
    }
}

std::string compact(const Value& value) {
    std::string out;
    value.write(out);
    return out;
}

std::string fromLatin1(std::string_view bytes) {
    return json_text::fromLatin1(bytes);
}

// Valid sequences are copied unchanged, so the result is always valid UTF-8. It can grow to three
// times the input's length, which makes the reserved size only a starting point.
std::string fromUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = validSequence(bytes, at);
        if (length == 0) {
            appendUtf8(out, 0xFFFD);
            // Only one byte is skipped, so a good character right after a broken sequence
            // survives: E2 82 41 becomes two replacement characters and then "A".
            ++at;
        } else {
            out.append(bytes.substr(at, length));
            at += length;
        }
    }
    return out;
}

}  // namespace vellumio::json
