// The strict JSON reader: one pass over the bytes, recursive only as deep as kMaxDepth.
#include "players/json_text.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>

namespace vellumio::json_text {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A byte as a reader would want it shown: printable ASCII in quotes, anything else in hex.
std::string shown(unsigned char c) {
    // The space falls outside the quoted range, so it comes out as 0x20 and not as an
    // empty-looking pair of quotes.
    if (c > 0x20 && c < 0x7f) {
        return std::string("'") + char(c) + "'";
    }
    constexpr char kHex[] = "0123456789abcdef";
    return std::string("0x") + kHex[c >> 4] + kHex[c & 0xf];
}

// Takes a code point up to 0x10ffff that is no surrogate; escape() sees to both before it calls.
// The lead byte holds the top bits and each later byte six more: 0x20ac goes out as e2 82 ac.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xc0 | (code >> 6));
        out += char(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += char(0xe0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3f));
        out += char(0x80 | (code & 0x3f));
    } else {
        out += char(0xf0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3f));
        out += char(0x80 | ((code >> 6) & 0x3f));
        out += char(0x80 | (code & 0x3f));
    }
}

// A recursive descent over one cursor, m_pos. value() picks a method by the first byte, and
// array() and object() call value() again for what they hold. A method that succeeds leaves the
// cursor just past what it read; one that fails returns false, which its callers hand straight up,
// so reading stops at the first problem. The text is only viewed, so its bytes must outlive the
// Reader.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    Parsed run() {
        Parsed result;
        // A byte order mark is no part of the text, though some editors put one in front.
        if (m_text.substr(0, 3) == "\xef\xbb\xbf") {
            m_pos = 3;
        }
        skipSpace();
        // value() stops right after the value, so anything but white space from there on is a
        // problem: "1 2" fails at offset 2.
        if (value(result.value, 0)) {
            skipSpace();
            if (m_pos < m_text.size()) {
                fail("more after the value: " + shown(byte()));
            }
        }
        // A failed read can leave the value half filled. It is replaced by a fresh Null, so a
        // caller gets either a whole value and an empty problem, or a problem and its offset.
        if (!m_problem.empty()) {
            result.value = Value();
            result.problem = std::move(m_problem);
            result.offset = m_problemAt;
        }
        return result;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    // Needs atEnd() to be false. The byte is unsigned so that comparisons with 0x80 and above hold
    // where char is signed.
    unsigned char byte() const { return static_cast<unsigned char>(m_text[m_pos]); }

    // Keeps only the first problem, and takes the cursor as its offset. A method that wants
    // another place named must move m_pos before it calls. The result is false in every case, so
    // callers can return it directly.
    bool fail(std::string problem) {
        if (m_problem.empty()) {
            m_problem = std::move(problem);
            m_problemAt = m_pos;
        }
        return false;
    }
    // At the end of the text there is no byte to show, and the offset is then the text's size.
    bool unexpected() {
        return atEnd() ? fail("unexpected end of text") : fail("unexpected " + shown(byte()));
    }

    // These four are the only white space JSON has; a form feed or a no-break space between tokens
    // is refused as unexpected.
    void skipSpace() {
        while (!atEnd() && (byte() == ' ' || byte() == '\t' || byte() == '\n' || byte() == '\r')) {
            ++m_pos;
        }
    }

    // The cursor advances with each matching byte, so "trux" is reported at offset 3, on the 'x'.
    // What follows the word is left for the caller to judge: in "truex" it is run() that refuses
    // the last byte.
    bool literal(std::string_view word) {
        for (const char c : word) {
            if (atEnd() || m_text[m_pos] != c) {
                return unexpected();
            }
            ++m_pos;
        }
        return true;
    }

    // The depth is the number of arrays and objects already open around this value. "out" must be
    // a freshly made Value, since "false" and "null" rely on its defaults and string() appends to
    // its text.
    bool value(Value& out, int depth) {
        if (atEnd()) {
            return unexpected();
        }
        switch (m_text[m_pos]) {
            case '{':
                // The outermost array or object has depth 1, so with kMaxDepth at 16 the
                // seventeenth level is the first refused.
                return object(out, depth + 1);
            case '[':
                return array(out, depth + 1);
            case '"':
                out.kind = Value::Kind::String;
                return string(out.text);
            case 't':
                out.kind = Value::Kind::Boolean;
                out.boolean = true;
                return literal("true");
            case 'f':
                out.kind = Value::Kind::Boolean;
                return literal("false");
            case 'n':
                return literal("null");
            default:
                // Whatever starts no other kind lands here too, so number() is what reports a
                // stray 'x' or a ']' after a comma.
                out.kind = Value::Kind::Number;
                return number(out.text);
        }
    }

    bool array(Value& out, int depth) {
        // Tested before the cursor moves, so the offset is that of the bracket that goes too deep.
        // The limit also bounds the recursion, and with it the stack.
        if (depth > kMaxDepth) {
            return fail("nested deeper than " + std::to_string(kMaxDepth));
        }
        out.kind = Value::Kind::Array;
        ++m_pos;
        skipSpace();
        // An empty array is recognised only here. After a comma the loop goes straight to value(),
        // which makes "[1,]" fail at the ']'.
        if (!atEnd() && byte() == ']') {
            ++m_pos;
            return true;
        }
        for (;;) {
            out.items.emplace_back();
            // The element is read in place. The reference from back() stays good because the
            // nested call grows only that element's own vectors, not this one.
            if (!value(out.items.back(), depth)) {
                return false;
            }
            skipSpace();
            if (atEnd() || (byte() != ',' && byte() != ']')) {
                return unexpected();
            }
            // The test above leaves only ',' or ']' here; either is stepped over, and only ']'
            // ends the array.
            if (m_text[m_pos++] == ']') {
                return true;
            }
            skipSpace();
        }
    }

    bool object(Value& out, int depth) {
        if (depth > kMaxDepth) {
            return fail("nested deeper than " + std::to_string(kMaxDepth));
        }
        out.kind = Value::Kind::Object;
        ++m_pos;
        skipSpace();
        if (!atEnd() && byte() == '}') {
            ++m_pos;
            return true;
        }
        std::set<std::string, std::less<>> keys;
        for (;;) {
            if (atEnd() || byte() != '"') {
                return unexpected();
            }
            // Kept so that a repeated key is reported at its opening quote; string() has moved the
            // cursor past it by then.
            const std::size_t keyAt = m_pos;
            Member member;
            if (!string(member.key)) {
                return false;
            }
            if (!keys.insert(member.key).second) {
                m_pos = keyAt;
                return fail("a second key \"" + member.key + "\" in one object");
            }
            skipSpace();
            if (atEnd() || byte() != ':') {
                return unexpected();
            }
            ++m_pos;
            skipSpace();
            // The member goes in before its value is read, so the value is built in place. The set
            // has its own copy of the key, which this move leaves alone.
            out.members.push_back(std::move(member));
            if (!value(out.members.back().value, depth)) {
                return false;
            }
            skipSpace();
            if (atEnd() || (byte() != ',' && byte() != '}')) {
                return unexpected();
            }
            if (m_text[m_pos++] == '}') {
                return true;
            }
            skipSpace();
        }
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    bool number(std::string& out) {
        const std::size_t start = m_pos;
        // Steps over a run of digits and gives its length. A length of 0 is how "1." and "1e" are
        // refused below.
        const auto digits = [this] {
            const std::size_t from = m_pos;
            while (!atEnd() && isDigit(m_text[m_pos])) {
                ++m_pos;
            }
            return m_pos - from;
        };
        if (!atEnd() && byte() == '-') {
            ++m_pos;
        }
        if (atEnd() || !isDigit(m_text[m_pos])) {
            return unexpected();
        }
        // A leading 0 must stand alone before the point or the exponent: "0", "-0" and "0.5" pass,
        // while "01" fails at offset 1.
        if (byte() == '0') {
            ++m_pos;
            if (!atEnd() && isDigit(m_text[m_pos])) {
                return fail("a number with a leading zero");
            }
        } else {
            digits();
        }
        if (!atEnd() && byte() == '.') {
            ++m_pos;
            if (digits() == 0) {
                return unexpected();
            }
        }
        if (!atEnd() && (byte() == 'e' || byte() == 'E')) {
            ++m_pos;
            if (!atEnd() && (byte() == '+' || byte() == '-')) {
                ++m_pos;
            }
            if (digits() == 0) {
                return unexpected();
            }
        }
        // The text is kept as written, with no conversion that could round or overflow it; "1e2"
        // stays "1e2" until wholeNumber() works it out.
        out.assign(m_text.substr(start, m_pos - start));
        return true;
    }

    // Four hex digits after "\u".
    bool hex4(std::uint32_t& code) {
        code = 0;
        // The cursor moves along with the count, so on a failure it stands on the digit at fault.
        // Four digits give at most 0xffff: "00e9" becomes 14 * 16 + 9 = 233.
        for (int i = 0; i < 4; ++i, ++m_pos) {
            if (atEnd()) {
                return unexpected();
            }
            const char c = m_text[m_pos];
            const int digit = isDigit(c)               ? c - '0'
                              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                              : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                       : -1;
            if (digit < 0) {
                return fail("a \\u escape with " + shown(byte()) + " for a hex digit");
            }
            code = code * 16 + std::uint32_t(digit);
        }
        return true;
    }

    // Starts with the cursor on the backslash, whose place is kept so that a bad surrogate is
    // reported at the start of its escape.
    bool escape(std::string& out) {
        const std::size_t at = m_pos;
        ++m_pos;  // the backslash
        if (atEnd()) {
            return unexpected();
        }
        const char c = m_text[m_pos++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                // Back onto the letter after the backslash, which is the byte the problem names.
                --m_pos;
                return fail("an unknown escape \\" + std::string(1, c));
        }
        std::uint32_t code = 0;
        if (!hex4(code)) {
            return false;
        }
        // A low surrogate may only be taken as the second half of a pair, below; one met here has
        // nothing before it to join.
        if (code >= 0xdc00 && code <= 0xdfff) {
            m_pos = at;
            return fail("a low surrogate with no high one before it");
        }
        if (code >= 0xd800 && code <= 0xdbff) {
            // A character beyond the first 65536 comes as a pair of escapes.
            std::uint32_t low = 0;
            if (m_text.substr(m_pos, 2) == "\\u") {
                m_pos += 2;
                if (!hex4(low)) {
                    return false;
                }
            }
            if (low < 0xdc00 || low > 0xdfff) {
                m_pos = at;
                return fail("a high surrogate with no low one after it");
            }
            // Each half carries ten bits. For d83d and de00 that is 0x10000 + (0x3d << 10) + 0x200
            // = 0x1f600.
            code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
        }
        appendUtf8(out, code);
        return true;
    }

    // One UTF-8 sequence of two to four bytes, the shortest for its code point and no surrogate.
    bool utf8(std::string& out) {
        const unsigned char lead = byte();
        int more = 0;
        unsigned char low = 0x80, high = 0xbf;  // the second byte's range
        // c0 and c1 are left out because they could only begin a longer form of an ASCII
        // character.
        if (lead >= 0xc2 && lead <= 0xdf) {
            more = 1;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            more = 2;
            // After e0 a second byte below a0 would be an overlong form; after ed one above 9f
            // would make a surrogate.
            low = lead == 0xe0 ? 0xa0 : 0x80;
            high = lead == 0xed ? 0x9f : 0xbf;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            more = 3;
            // After f0 a second byte below 90 would be overlong; after f4 one above 8f would pass
            // 0x10ffff, the last code point.
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        } else {
            return fail("a byte that is not UTF-8, " + shown(lead));
        }
        const std::size_t start = m_pos;
        for (int i = 1; i <= more; ++i) {
            // A sequence cut short by the end of the text is reported there, as an unexpected end,
            // and not as a bad byte.
            if (start + std::size_t(i) >= m_text.size()) {
                m_pos = m_text.size();
                return unexpected();
            }
            const auto c = static_cast<unsigned char>(m_text[start + std::size_t(i)]);
            if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xbf)) {
                // m_pos has not moved yet, so both the message and the offset are those of the
                // lead byte, even when a later byte is wrong.
                return fail("a byte that is not UTF-8, " + shown(lead));
            }
        }
        out.append(m_text.substr(start, std::size_t(more) + 1));
        m_pos = start + std::size_t(more) + 1;
        return true;
    }

    // Starts on the opening quote and appends to "out", with escapes already turned into UTF-8.
    bool string(std::string& out) {
        ++m_pos;  // the opening quote
        for (;;) {
            if (atEnd()) {
                return unexpected();
            }
            const unsigned char c = byte();
            if (c == '"') {
                ++m_pos;
                return true;
            }
            if (c == '\\') {
                if (!escape(out)) {
                    return false;
                }
            } else if (c < 0x20) {
                // A raw tab or line break inside a string is refused too; it has to be written as
                // an escape.
                return fail("a control character " + shown(c) + " in a string");
            } else if (c < 0x80) {
                out += char(c);
                ++m_pos;
            } else if (!utf8(out)) {
                return false;
            }
        }
    }

    std::string_view m_text;
    // Never goes beyond the text's size, which the substr() calls need: they throw for a start
    // past the end.
    std::size_t m_pos = 0;
    std::string m_problem;
    std::size_t m_problemAt = 0;
};

}  // namespace

// Looks through the members in order. A value that is no object has none, so the answer is null.
// The pointer leads into this Value and is good only while its members stay unchanged.
const Value* Value::find(std::string_view key) const {
    for (const Member& m : members) {
        if (m.key == key) {
            return &m.value;
        }
    }
    return nullptr;
}

Parsed parse(std::string_view text) {
    return Reader(text).run();
}

namespace {

// A number's text as its digits times a power of ten, worked out exactly: a figure that is not a
// whole number is never rounded into one.
struct DecimalFigure {
    bool negative = false;
    // Every digit written, before the point and after it.
    std::string digits;
    // The figure is the digits, read as one integer, times ten to this power: "12.50" is "1250"
    // and -2.
    std::int64_t exponent = 0;
};

// The power of ten written after the 'e' at t[i], with i moved past it. Held below a bound far
// past any figure's: beyond it, only the sign matters.
std::int64_t readExponent(std::string_view t, std::size_t& i) {
    ++i;
    const bool down = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        ++i;
    }
    std::int64_t e = 0;
    for (; i < t.size() && isDigit(t[i]); ++i) {
        // Cut back at every step, so the product never outgrows 64 bits however many digits the
        // exponent has.
        e = std::min<std::int64_t>(e * 10 + (t[i] - '0'), 100'000'000);
    }
    return down ? -e : e;
}

// A number's text (as the reader took it) as a figure.
DecimalFigure readFigure(std::string_view t) {
    DecimalFigure figure;
    figure.negative = !t.empty() && t.front() == '-';
    if (figure.negative) {
        t.remove_prefix(1);
    }
    std::size_t i = 0;
    for (; i < t.size() && isDigit(t[i]); ++i) {
        figure.digits += t[i];
    }
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && isDigit(t[i]); ++i) {
            figure.digits += t[i];
            --figure.exponent;
        }
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        // Added to what the digits after the point took off: "1.5e1" has the digits "15" and the
        // exponent -1 + 1 = 0, which is 15.
        figure.exponent += readExponent(t, i);
    }
    return figure;
}

// The figure as an int when it is a whole number in int's range, or nothing.
std::optional<int> wholeInt(const DecimalFigure& figure) {
    const std::string_view digits = figure.digits;
    const std::size_t first = digits.find_first_not_of('0');
    // With no digit but zeros the figure is 0 whatever its exponent or sign, so "0e5" and "-0.0"
    // both give 0.
    if (first == std::string_view::npos) {
        return 0;
    }
    // Zeros at the end move into the exponent, so that its sign alone tells a whole number.
    // "1.50e1" comes in as "150" and -1 and becomes "15" and 0.
    const std::size_t last = digits.find_last_not_of('0');
    const std::int64_t exponent = figure.exponent + std::int64_t(digits.size() - 1 - last);
    const std::string_view significant = digits.substr(first, last + 1 - first);
    // A negative exponent now means a nonzero digit after the point. More than ten digits cannot
    // fit an int, and refusing them here keeps the loops below short and within 64 bits.
    // "3000000000" has ten and is left to the range test.
    if (exponent < 0 || std::int64_t(significant.size()) + exponent > 10) {
        return std::nullopt;
    }
    std::int64_t n = 0;
    for (const char c : significant) {
        n = n * 10 + (c - '0');
    }
    for (std::int64_t k = 0; k < exponent; ++k) {
        n *= 10;
    }
    // The sign goes on before the range test, because int reaches one further down than up:
    // -2147483648 is accepted, 2147483648 is not.
    if (figure.negative) {
        n = -n;
    }
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return int(n);
}

}  // namespace

std::optional<int> wholeNumber(const Value* value) {
    // Null is allowed, so the result of find() can be passed in directly, whether or not the key
    // was there.
    if (value == nullptr || value->kind != Value::Kind::Number) {
        return std::nullopt;
    }
    return wholeInt(readFigure(value->text));
}

void appendString(std::string& out, std::string_view utf8) {
    constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char ch : utf8) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and would
        // pass for control characters below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xf];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

std::string fromLatin1(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // Latin-1 bytes equal their code points, so two bytes are enough for the upper half:
            // e9 becomes c3 a9.
            out += char(0xc0 | (c >> 6));
            out += char(0x80 | (c & 0x3f));
        }
    }
    return out;
}

}  // namespace vellumio::json_text
