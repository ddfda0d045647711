/*
 * Cleans text one character at a time. decode reads one UTF-8 sequence, invisible checks the code
 * point against the table of ranges, and blank spots the three kinds of space trimmed at the ends.
 * cleanText skips bytes that don't decode, invisible characters and leading blanks. It counts kept
 * characters up to the limit and finally cuts trailing blanks. charCount counts code points by
 * counting bytes that aren't continuation bytes.
 */
#include "rooms/clean_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace tt::rooms {
namespace {

// Control and formatting characters: C0 and DEL, C1, and the format
// characters (soft hyphen, bidirectional marks, embeddings and isolates,
// zero-width joiners and spaces, the byte-order mark, tags).
constexpr std::array<std::pair<char32_t, char32_t>, 20> kInvisible{{
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x0600, 0x0605},
    {0x061C, 0x061C}, {0x06DD, 0x06DD}, {0x070F, 0x070F}, {0x08E2, 0x08E2},
    {0x180E, 0x180E}, {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x206F},
    {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE007F},
}};

bool invisible(char32_t c) {
    return std::any_of(kInvisible.begin(), kInvisible.end(),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

struct Decoded {
    char32_t code;
    std::size_t length;
};

// One UTF-8 sequence at the front of `text`, or nothing when it is not one
// (overlong forms, surrogates and values past U+10FFFF included).
std::optional<Decoded> decode(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return Decoded{lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    // The lead byte's high bits give the length and its low bits start the value; least is the
    // smallest value that length may encode, so C0 80 (value 0 in two bytes) is rejected as
    // overlong.
    if ((lead & 0xE0) == 0xC0) { length = 2; code = lead & 0x1F; least = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; code = lead & 0x0F; least = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; code = lead & 0x07; least = 0x10000; }
    else return std::nullopt;
    // A sequence cut short by the end of the text fails here, before any byte past the end is
    // read.
    if (text.size() < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return Decoded{code, length};
}

bool blank(char32_t c) { return c == U' ' || c == 0x00A0 || c == 0x3000; }

}  // namespace

std::string cleanText(std::string_view text, std::size_t maxChars) {
    std::string kept;
    std::size_t chars = 0;
    std::size_t lastNonBlankEnd = 0;
    while (!text.empty()) {
        const auto decoded = decode(text);
        // A byte that starts no valid sequence is skipped alone, so decoding picks up again at the
        // next byte.
        const std::size_t length = decoded ? decoded->length : 1;
        if (decoded && !invisible(decoded->code) && !(kept.empty() && blank(decoded->code))) {
            // Only kept characters count, and blanks count too before being trimmed: with maxChars
            // 3, "ab  c" keeps "a", "b", " ", stops at the second space, and trims to "ab".
            if (chars == maxChars) break;
            kept.append(text.substr(0, length));
            ++chars;
            if (!blank(decoded->code)) lastNonBlankEnd = kept.size();
        }
        text.remove_prefix(length);
    }
    kept.resize(lastNonBlankEnd);
    return kept;
}

// Counts each byte whose top two bits aren't 10, one per lead byte: "é" (C3 A9) counts once.
std::size_t charCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace tt::rooms
