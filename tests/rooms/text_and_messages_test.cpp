// What a client writes, cleaned; the messages, encoded and read back; the
// room codes.

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "rooms/clean_text.h"
#include "rooms/hero_pictures.h"
#include "rooms/messages.h"
#include "rooms/room_codes.h"

namespace tt::rooms {
namespace {

// cleanText trims blanks at both ends and drops control characters, invisible characters and bytes
// that are not valid UTF-8. It caps the text by characters, not bytes. The cut comes before
// trimming, so "ab   cd   " at 5 first keeps "ab   " and then becomes "ab".
TEST(CleanText, KeepsWhatCanBeShownAndCutsByCharacters) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string kept;
    };
    const Case cases[] = {
        {"Ana", 16, "Ana"},
        {"  Ana \t", 16, "Ana"},
        {"A\r\nna", 16, "Ana"},
        {"\xE2\x80\xAE" "Ana\xE2\x80\xAC", 16, "Ana"},        // right-to-left override, pop
        {"A\xE2\x80\x8B" "na\xEF\xBB\xBF", 16, "Ana"},         // zero-width space, byte-order mark
        {"\xE2\x81\xA6" "Ana\xE2\x81\xA9", 16, "Ana"},         // isolates
        {"A\xC2\x85na\xC2\x9B", 16, "Ana"},                    // C1 controls
        {std::string("A\0na", 4), 16, "Ana"},
        {"A\xFFna\xC0\xAF", 16, "Ana"},                        // not UTF-8, an overlong slash
        {"\xED\xA0\x80x", 16, "x"},                            // a surrogate
        {"\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9t"},                 // cut by characters, not bytes
        {"\xF0\x9F\xA5\x95 carrot", 3, "\xF0\x9F\xA5\x95 c"},
        {"ab   cd   ", 5, "ab"},                               // cut, then blanks at the end go
        {"\xE2\x80\x8B\t ", 16, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(cleanText(c.text, c.max), c.kept) << c.text;
}

// The fixed seed makes each run draw the same codes. Each of the 2000 codes has six characters, no
// look-alikes, and reads back unchanged through readRoomCode. More than 1990 must be distinct,
// which allows a few chance repeats. Two seat tokens drawn one after the other differ.
TEST(RoomCodes, AreSixCharactersWithoutLookAlikes) {
    std::mt19937_64 generator{7};
    const RandomSource random = [&] { return generator(); };
    std::set<std::string> codes;
    for (int i = 0; i < 2000; ++i) {
        const std::string code = newRoomCode(random);
        ASSERT_EQ(code.size(), 6u);
        EXPECT_EQ(code.find_first_of("0O1IL"), std::string::npos) << code;
        EXPECT_EQ(readRoomCode(code), code);
        codes.insert(code);
    }
    EXPECT_GT(codes.size(), 1990u);
    EXPECT_NE(newSeatToken(random), newSeatToken(random));
}

// readRoomCode takes exactly six allowed characters in either case and returns them in capitals.
// It gives none for a wrong length, a look-alike, a blank, an empty string or a multi-byte
// character.
TEST(RoomCodes, ReadAsTypedInAnyCase) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"abc234", "ABC234"}, {"ABC234", "ABC234"}, {"ABC23", std::nullopt}, {"ABC2345", std::nullopt},
        {"ABC0DE", std::nullopt}, {"ABCIDE", std::nullopt}, {"ABC DE", std::nullopt}, {"", std::nullopt},
        {"\xC3\xA9" "BCDE", std::nullopt},
    };
    for (const auto& [typed, code] : cases) EXPECT_EQ(readRoomCode(typed), code) << typed;
}

// Names are matched exactly: other sprite names, a name differing only in case, and a trailing
// blank are all rejected.
TEST(HeroPictures, OnlyTheHeroesOfTheSpriteBank) {
    for (const char* name : {"EmberRight", "FennelLeft", "PipClimb2", "CloverLift", "RookThrowLeft", "VoltWalkRight"})
        EXPECT_TRUE(isHeroPicture(name)) << name;
    for (const char* name : {"", "MaskerLeft1", "BigVeggie", "Door", "Ground", "emberright", "EmberRight "})
        EXPECT_FALSE(isHeroPicture(name)) << name;
}

// Left is held to -390..3825 and top to -480..2370. Infinity goes to the matching edge, and NaN
// goes to the lower edge.
TEST(HeroPictures, PlacesAreHeldNearTheField) {
    EXPECT_EQ(clampLeft(1200), 1200);
    EXPECT_EQ(clampLeft(1e9), 3825);
    EXPECT_EQ(clampTop(-1e9), -480);
    EXPECT_EQ(clampTop(std::numeric_limits<double>::infinity()), 2370);
    EXPECT_EQ(clampLeft(std::numeric_limits<double>::quiet_NaN()), -390);
}

// The round trip is judged by encoding again, so equal messages must encode to identical text. The
// messages cover missing optional room and token, quotes in a say line, and a four-byte character.
TEST(Messages, EveryMessageReadsBackAsItWasWritten) {
    const Presence presence{"PipLeft", 1230.5, -40, true, "hi \"there\""};
    for (const ClientMessage& message : std::vector<ClientMessage>{
             Hello{1, "Ana", "ABC234", "token"}, Hello{1, "Bo", std::nullopt, std::nullopt}, presence,
             Chat{"hello \xF0\x9F\xA5\x95"}, Leave{}, Ping{}}) {
        const auto back = decodeClient(encode(message));
        ASSERT_TRUE(back) << encode(message);
        EXPECT_EQ(encode(*back), encode(message));
    }
    for (const ServerMessage& message : std::vector<ServerMessage>{
             Welcome{"ABC234", "Ana 2", "t", {{"Ana", false}}, {{"Ana", "hi"}}, true},
             TheirPresence{"Ana", presence}, ChatLine{"Ana", "hi"}, Joined{"Bo", true}, Dropped{"Bo"},
             Left{"Bo"}, Refused{"room full"}, Pong{}}) {
        const auto back = decodeServer(encode(message));
        ASSERT_TRUE(back) << encode(message);
        EXPECT_EQ(encode(*back), encode(message));
    }
}

// decodeClient gives none for a wrong field type, a missing required field, a version that is not
// a whole number, invalid UTF-8 in a string, and unclosed JSON. A null optional field and unknown
// extra fields are accepted.
TEST(Messages, AClientMessageOfAnyOtherShapeIsNone) {
    for (const char* frame : {
             "", "null", "[]", "\"hello\"", "{}", "{\"type\":1}", "{\"type\":\"shout\"}",
             "{\"type\":\"hello\",\"version\":\"1\",\"name\":\"A\"}",
             "{\"type\":\"hello\",\"version\":1.5,\"name\":\"A\"}",
             "{\"type\":\"hello\",\"version\":1}",
             "{\"type\":\"hello\",\"version\":1,\"name\":\"A\",\"room\":7}",
             "{\"type\":\"presence\",\"picture\":\"PipLeft\",\"left\":\"1\",\"top\":0,\"field\":true,\"say\":\"\"}",
             "{\"type\":\"presence\",\"picture\":\"PipLeft\",\"left\":1,\"top\":0,\"field\":1,\"say\":\"\"}",
             "{\"type\":\"presence\",\"picture\":\"PipLeft\",\"left\":1,\"top\":0,\"field\":true,\"say\":5}",
             "{\"type\":\"chat\"}", "{\"type\":\"chat\",\"text\":[\"a\"]}",
             "{\"type\":\"chat\",\"text\":\"\xFF\"}", "{\"type\":\"chat\",\"text\":\"a\"",
         })
        EXPECT_FALSE(decodeClient(frame)) << frame;
    EXPECT_TRUE(decodeClient("{\"type\":\"hello\",\"version\":1,\"name\":\"A\",\"room\":null,\"x\":[]}"));
}

// An empty say line is left out when encoding, and a presence without it reads back with an empty
// say.
TEST(Messages, AnEmptySayLineIsLeftOutOfAPresence) {
    const std::string quiet = encode(Presence{"PipLeft", 1, 2, true, ""});
    EXPECT_EQ(quiet.find("say"), std::string::npos) << quiet;
    const auto back = decodeClient(quiet);
    ASSERT_TRUE(back && std::holds_alternative<Presence>(*back));
    EXPECT_EQ(std::get<Presence>(*back).say, "");
}

}  // namespace
}  // namespace tt::rooms
