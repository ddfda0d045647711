#include "script/quote.h"

#include <array>

namespace tt {
namespace {

void appendHex(std::string& out, unsigned char byte) {
    constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                        '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    out += "\\x";
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0xf]);
}

// How many bytes the UTF-8 character at the start of `text` takes; 0 when
// it is no well-formed character (a stray continuation byte, a cut or
// overlong sequence, a surrogate or a code point past U+10FFFF).
std::size_t characterLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first < 0x80) return 1;
    std::size_t length = 0;
    char32_t code = 0;
    if (first >= 0xc2 && first <= 0xdf) {
        length = 2;
        code = first & 0x1f;
    } else if (first >= 0xe0 && first <= 0xef) {
        length = 3;
        code = first & 0x0f;
    } else if (first >= 0xf0 && first <= 0xf4) {
        length = 4;
        code = first & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    if (overlong || surrogate || code > 0x10ffff) return 0;
    return length;
}

// The marks that reorder the text around them (U+061C, U+200E, U+200F,
// U+202A to U+202E, U+2066 to U+2069) or hide in it (U+FEFF): a message could
// show a word backwards or hide a part of it.
bool invisibleMark(std::string_view character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    if (character.size() == 2) return byte(0) == 0xd8 && byte(1) == 0x9c;
    if (character.size() != 3) return false;
    if (byte(0) == 0xef) return byte(1) == 0xbb && byte(2) == 0xbf;
    if (byte(0) != 0xe2) return false;
    if (byte(1) == 0x80) return byte(2) == 0x8e || byte(2) == 0x8f || (byte(2) >= 0xaa && byte(2) <= 0xae);
    return byte(1) == 0x81 && byte(2) >= 0xa6 && byte(2) <= 0xa9;
}

// One character as it may stand in a message: control characters (C0, DEL
// and C1), which a terminal would act on, the marks that reorder or hide
// text, and bytes that are no character are written as escapes.
void appendCharacter(std::string& out, std::string_view character) {
    const auto first = static_cast<unsigned char>(character[0]);
    switch (first) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    const bool c0 = first < 0x20 || first == 0x7f;
    const bool c1 = first == 0xc2 && static_cast<unsigned char>(character[1]) < 0xa0;
    if (!c0 && !c1 && !invisibleMark(character)) {
        out += character;
        return;
    }
    for (const char byte : character) appendHex(out, static_cast<unsigned char>(byte));
}

}  // namespace

std::string escaped(std::string_view text) {
    std::string out;
    std::size_t characters = 0;
    while (!text.empty()) {
        if (characters++ == kQuotedCharacters) {
            out += "...";
            break;
        }
        const std::size_t length = characterLength(text);
        if (length == 0) {
            appendHex(out, static_cast<unsigned char>(text[0]));
            text.remove_prefix(1);
            continue;
        }
        appendCharacter(out, text.substr(0, length));
        text.remove_prefix(length);
    }
    return out;
}

std::string quote(std::string_view text) { return "'" + escaped(text) + "'"; }

}  // namespace tt
