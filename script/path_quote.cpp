#include "script/path_quote.h"

#include <algorithm>

#include "script/quote.h"

namespace tt {
namespace {

constexpr std::size_t kStartBytes = 60;
constexpr std::size_t kEndBytes = 96;

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xc0) == 0x80; }

// Moves a cut forward or back off the middle of a UTF-8 character.
std::size_t cutBefore(std::string_view text, std::size_t at) {
    while (at > 0 && at < text.size() && continuesCharacter(text[at])) --at;
    return at;
}
std::size_t cutAfter(std::string_view text, std::size_t at) {
    while (at < text.size() && continuesCharacter(text[at])) ++at;
    return at;
}

// The whole text escaped: escaped() shortens what it is given, so the text
// goes to it in pieces too short to be cut.
std::string escapedWhole(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        std::size_t piece = cutBefore(text, std::min(text.size(), kQuotedCharacters));
        if (piece == 0) piece = std::min(text.size(), kQuotedCharacters);
        out += escaped(text.substr(0, piece));
        text.remove_prefix(piece);
    }
    return out;
}

}  // namespace

std::string quotePath(std::string_view path) {
    if (path.size() <= kWholePathBytes) return "'" + escapedWhole(path) + "'";
    const std::size_t startEnds = cutBefore(path, kStartBytes);
    const std::size_t endStarts = cutAfter(path, path.size() - kEndBytes);
    return "'" + escapedWhole(path.substr(0, startEnds)) + "..." + escapedWhole(path.substr(endStarts)) + "'";
}

}  // namespace tt
