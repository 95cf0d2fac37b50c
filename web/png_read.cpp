// A small inflater (stored, fixed and dynamic Huffman blocks) and the PNG reading over it.
#include "web/png_read.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vellumio {

namespace {

// Decodes PNG files of one kind, 8-bit RGB without interlace, into a PixelImage. readRgbPng walks
// the chunks, joins the compressed data and hands it to inflateZlib, then undoes the row filters.
// inflateZlib reads block after block through one BitReader, whose position carries over from
// block to block, and appends to one output string that later blocks may copy from. Huffman
// tables, either fixed or read by dynamicCodes, drive inflateBlock. Bad input that is detected
// comes back as an empty optional or a default PixelImage, not as an exception.
class BitReader {
public:
    explicit BitReader(std::string_view bytes) : m_bytes(bytes) {}
    // The next n bits, least significant first; sets failed past the end.
    unsigned bits(int n) {
        unsigned value = 0;
        // The first bit read becomes the lowest: 1, 1, 0 gives 3. With n of 0 nothing is consumed
        // and the result is 0, which the length and distance codes without extra bits rely on.
        for (int i = 0; i < n; ++i) {
            if (m_pos >= m_bytes.size()) {
                // Stays set once set, so a caller can make several reads and test it once
                // afterwards. The 0 returned here is no real data.
                failed = true;
                return 0;
            }
            const unsigned bit = (static_cast<unsigned char>(m_bytes[m_pos]) >> m_bit) & 1u;
            value |= bit << i;
            if (++m_bit == 8) {
                m_bit = 0;
                ++m_pos;
            }
        }
        return value;
    }
    // Drops what is left of a partly read byte. On a byte boundary it does nothing, so no whole
    // byte is lost.
    void toByte() {
        if (m_bit != 0) {
            m_bit = 0;
            ++m_pos;
        }
    }
    std::size_t pos() const { return m_pos; }
    // Moves by whole bytes without a bounds check; the caller compares with the size of the data
    // first.
    void skip(std::size_t n) { m_pos += n; }
    std::string_view bytes() const { return m_bytes; }
    bool failed = false;

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
    int m_bit = 0;
};

// A canonical Huffman code: how many codes of each length, and the symbols in code order.
struct Huffman {
    std::array<int, 16> counts{};
    std::vector<int> symbols;

    // Needs each length in 0 to 15. Lengths 2, 1, 3, 3 for symbols 0 to 3 give counts of 1, 1 and
    // 2 for lengths 1, 2 and 3, and the symbol order 1, 0, 2, 3, which stands for the codes 0, 10,
    // 110 and 111.
    bool build(const int* lengths, int n) {
        counts.fill(0);
        for (int i = 0; i < n; ++i) {
            ++counts[std::size_t(lengths[i])];
        }
        // Length 0 means that the symbol has no code. Left in, these would push up the offset of
        // every real length.
        counts[0] = 0;
        std::array<int, 16> offsets{};
        for (std::size_t len = 1; len < 16; ++len) {
            offsets[len] = offsets[len - 1] + counts[len - 1];
        }
        symbols.assign(std::size_t(n), 0);
        // Going through the symbols in rising order keeps those of equal length sorted, as a
        // canonical code requires.
        for (int i = 0; i < n; ++i) {
            if (lengths[i] != 0) {
                symbols[std::size_t(offsets[std::size_t(lengths[i])]++)] = i;
            }
        }
        return true;
    }

    // Huffman codes arrive with their highest bit first, so each bit is added at the low end. Here
    // first is the lowest code of the current length and index is its place in symbols. With the
    // codes 0, 10, 110 and 111, the bits 1, 1, 0 miss at lengths 1 and 2; at length 3 code and
    // first are both 6 and index is 2, giving symbols[2].
    int decode(BitReader& in) const {
        int code = 0;
        int first = 0;
        int index = 0;
        for (std::size_t len = 1; len < 16; ++len) {
            code |= int(in.bits(1));
            const int count = counts[len];
            if (code - first < count) {
                return symbols[std::size_t(index + code - first)];
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
            if (in.failed) {
                return -1;
            }
        }
        return -1;
    }
};

constexpr int kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                             33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                             1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                              6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

bool inflateBlock(BitReader& in, std::string& out, const Huffman& lit, const Huffman& dist) {
    for (;;) {
        const int symbol = lit.decode(in);
        // Both tests are needed: past the end the reader supplies a 0 bit, which can still
        // complete a code and yield a symbol.
        if (symbol < 0 || in.failed) {
            return false;
        }
        if (symbol < 256) {
            out += char(symbol);
        } else if (symbol == 256) {
            return true;
        } else {
            const std::size_t li = std::size_t(symbol - 257);
            // The fixed code has 288 symbols, but only 257 to 285 name a length, so 286 and 287
            // are refused here.
            if (li >= std::size(kLengthBase)) {
                return false;
            }
            // Symbol 266 has index 9: base 13 and one extra bit, so a length of 13 or 14.
            const int length = kLengthBase[li] + int(in.bits(kLengthExtra[li]));
            const int ds = dist.decode(in);
            if (ds < 0 || ds >= 30) {
                return false;
            }
            const auto di = std::size_t(ds);
            const std::size_t back = std::size_t(kDistBase[di]) + in.bits(kDistExtra[di]);
            // A distance may not reach back before the start of the output. This also catches
            // input that ran out in any of the reads since the symbol.
            if (in.failed || back > out.size()) {
                return false;
            }
            // Copied byte by byte because the source may overlap what is being written: with "ab"
            // in the output, distance 2 and length 5 append "ababa".
            for (int i = 0; i < length; ++i) {
                out += out[out.size() - back];
            }
        }
    }
}

bool dynamicCodes(BitReader& in, Huffman& lit, Huffman& dist) {
    const int nlen = int(in.bits(5)) + 257;
    const int ndist = int(in.bits(5)) + 1;
    const int ncode = int(in.bits(4)) + 4;
    // The code lengths are sent in this order, and those left off the end stay 0 from the
    // initialisation.
    constexpr int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    int lengths[320] = {};
    for (int i = 0; i < ncode; ++i) {
        lengths[kOrder[i]] = int(in.bits(3));
    }
    Huffman lencode;
    lencode.build(lengths, 19);
    int index = 0;
    // Literal and distance lengths form one sequence, so a repeat may run across from the first
    // set into the second. The array is reused: lencode is already built, and at least 258 entries
    // are written, covering the 19 used for it.
    while (index < nlen + ndist) {
        const int symbol = lencode.decode(in);
        if (symbol < 0 || in.failed) {
            return false;
        }
        if (symbol < 16) {
            lengths[index++] = symbol;
            continue;
        }
        int repeat = 0;
        int value = 0;
        // Symbol 16 repeats the previous length 3 to 6 times, so it can't come first. Symbol 17
        // writes 3 to 10 zeros and symbol 18 writes 11 to 138.
        if (symbol == 16) {
            if (index == 0) {
                return false;
            }
            value = lengths[index - 1];
            repeat = 3 + int(in.bits(2));
        } else if (symbol == 17) {
            repeat = 3 + int(in.bits(3));
        } else {
            repeat = 11 + int(in.bits(7));
        }
        if (index + repeat > nlen + ndist) {
            return false;
        }
        while (repeat-- > 0) {
            lengths[index++] = value;
        }
    }
    lit.build(lengths, nlen);
    dist.build(lengths + nlen, ndist);
    return !in.failed;
}

std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return v;
}

// Picks whichever of left, above and upper left is nearest to a + b - c, with ties going in that
// order. For a 10, b 20 and c 12 the estimate is 18, the distances are 8, 2 and 6, and the result
// is 20. The estimate can fall outside 0 to 255, hence plain ints.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

}  // namespace

std::optional<std::string> inflateZlib(std::string_view stream) {
    // The low four bits must be 8, for deflate, and the two bytes read as one big-endian number
    // must divide by 31: 0x78 0x9C is 30876, or 31 * 996.
    if (stream.size() < 2 || (static_cast<unsigned char>(stream[0]) & 0x0F) != 8 ||
        ((static_cast<unsigned char>(stream[0]) << 8) | static_cast<unsigned char>(stream[1])) %
                31 !=
            0) {
        return std::nullopt;
    }
    BitReader in(stream.substr(2));
    std::string out;
    for (bool last = false; !last;) {
        last = in.bits(1) != 0;
        const unsigned type = in.bits(2);
        if (in.failed) {
            return std::nullopt;
        }
        if (type == 0) {
            // A stored block's length starts on a byte boundary, so the rest of the byte holding
            // the block header is passed over.
            in.toByte();
            const std::string_view b = in.bytes();
            if (in.pos() + 4 > b.size()) {
                return std::nullopt;
            }
            const std::size_t len = static_cast<unsigned char>(b[in.pos()]) |
                                    std::size_t(static_cast<unsigned char>(b[in.pos() + 1])) << 8;
            in.skip(4);
            if (in.pos() + len > b.size()) {
                return std::nullopt;
            }
            out.append(b.substr(in.pos(), len));
            in.skip(len);
        } else if (type == 1) {
            // Built on first use and then shared. All 288 lengths are needed although the last two
            // symbols are refused later: they take up 8-bit codes, and without them the 9-bit
            // codes would start at 396 instead of 400.
            static const auto fixed = [] {
                std::pair<Huffman, Huffman> codes;
                int lengths[288];
                for (int i = 0; i < 288; ++i) {
                    lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
                }
                codes.first.build(lengths, 288);
                int dists[30];
                std::fill(std::begin(dists), std::end(dists), 5);
                codes.second.build(dists, 30);
                return codes;
            }();
            if (!inflateBlock(in, out, fixed.first, fixed.second)) {
                return std::nullopt;
            }
        } else if (type == 2) {
            Huffman lit;
            Huffman dist;
            if (!dynamicCodes(in, lit, dist) || !inflateBlock(in, out, lit, dist)) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    return out;
}

PixelImage readRgbPng(std::string_view file) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (file.substr(0, 8) != kSignature) {
        return PixelImage();
    }
    std::size_t at = 8;
    int width = 0;
    int height = 0;
    std::string data;
    // The 12 bytes are a chunk's length, type and checksum around its body. bigEndian doesn't
    // check bounds, so this condition has to hold before it is called.
    while (at + 12 <= file.size()) {
        const std::uint32_t length = bigEndian(file, at);
        const std::string_view type = file.substr(at + 4, 4);
        if (at + 12 + length > file.size()) {
            return PixelImage();
        }
        const std::string_view body = file.substr(at + 8, length);
        if (type == "IHDR") {
            // Width, height, then bit depth 8, colour type 2 (RGB), and no interlace.
            if (length != 13 || body[8] != 8 || body[9] != 2 || body[12] != 0) {
                return PixelImage();
            }
            width = int(bigEndian(body, 0));
            height = int(bigEndian(body, 4));
        } else if (type == "IDAT") {
            // One compressed stream may be cut anywhere into several chunks, so the pieces are
            // joined before inflating.
            data.append(body);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    const std::optional<std::string> raw = inflateZlib(data);
    // Each row also carries a leading filter byte, so 2 by 3 pixels need (6 + 1) * 3 = 21 bytes.
    const std::size_t rowBytes = std::size_t(width) * 3;
    if (width <= 0 || height <= 0 || !raw || raw->size() < (rowBytes + 1) * std::size_t(height)) {
        return PixelImage();
    }
    // The row above the first counts as zeros, so every filter works there without a special case.
    std::vector<int> previous(rowBytes, 0);
    std::vector<int> row(rowBytes, 0);
    PixelImage image(width, height);
    for (int y = 0; y < height; ++y) {
        const char* line = raw->data() + (rowBytes + 1) * std::size_t(y);
        const int filter = static_cast<unsigned char>(line[0]);
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int x = static_cast<unsigned char>(line[i + 1]);
            // The left neighbour is three bytes back, the same channel of the previous pixel, and
            // is taken from the values already restored in this row.
            const int a = i >= 3 ? row[i - 3] : 0;
            const int b = previous[i];
            const int c = i >= 3 ? previous[i - 3] : 0;
            int predicted = 0;
            switch (filter) {
                case 0:
                    break;
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = paeth(a, b, c);
                    break;
                default:
                    return PixelImage();
            }
            // Sums wrap at 256, as the filters are defined: 250 with a prediction of 10 gives 4.
            row[i] = (x + predicted) & 0xFF;
        }
        for (int px = 0; px < width; ++px) {
            const std::size_t i = std::size_t(px) * 3;
            image.setPixel(px, y, 0xFF000000u | rgb(row[i], row[i + 1], row[i + 2]));
        }
        // The finished row becomes the one above. The old buffer needs no clearing, since each
        // entry is rewritten before it is read.
        previous.swap(row);
    }
    return image;
}

}  // namespace vellumio
