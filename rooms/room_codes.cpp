/*
 * Builds room codes and seat tokens from characters that a caller-supplied random source picks out
 * of an alphabet. It also reads a typed room code by capitalising it and checking each character
 * against the code alphabet.
 */
#include "rooms/room_codes.h"

#include "rooms/limits.h"

namespace tt::rooms {
namespace {

constexpr std::string_view kTokenAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kTokenLength = 24;

std::string randomWord(const RandomSource& random, std::string_view alphabet, int length) {
    std::string word;
    // Each character is the next random number modulo the alphabet size. A length of zero gives an
    // empty string.
    for (int i = 0; i < length; ++i) word += alphabet[random() % alphabet.size()];
    return word;
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string newRoomCode(const RandomSource& random) {
    return randomWord(random, kCodeAlphabet, kRoomCodeLength);
}

std::optional<std::string> readRoomCode(std::string_view typed) {
    // The length is checked before any character, so a code of the wrong size is refused even when
    // its letters are good.
    if (typed.size() != static_cast<std::size_t>(kRoomCodeLength)) return std::nullopt;
    std::string code;
    for (char c : typed) {
        // Lower-case letters are capitalised first, so a code typed in lower case matches the
        // capitals it was handed out in.
        const char capital = upper(c);
        if (kCodeAlphabet.find(capital) == std::string_view::npos) return std::nullopt;
        code += capital;
    }
    return code;
}

std::string newSeatToken(const RandomSource& random) {
    return randomWord(random, kTokenAlphabet, kTokenLength);
}

}  // namespace tt::rooms
