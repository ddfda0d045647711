// The command line: every option and its errors, and the help text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "desktop/keys/key_bindings.h"

namespace tt {
namespace {

// Each argument list is parsed on its own and must give exactly the expected error text; an empty
// expected error means the parse must succeed.
TEST(Options, CommandLine) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;  // empty: accepted
    };
    // The cases include edge values for --clock-ms (1 to 20) and --zoom (1 to 6), a FILE that
    // looks like an option and is refused unless written as a path such as "./--no-gamepad", "-"
    // taken as a FILE, and values holding newlines, whose errors show them escaped so each error
    // stays one line.
    const Case cases[] = {
        {{}, ""},
        {{"--headless", "--clock-ms", "20", "script.txt"}, ""},
        {{"--zoom", "6", "--clock-ms", "1"}, ""},
        {{"--clock-ms", "0"}, "--clock-ms takes a whole number from 1 to 20, not '0'"},
        {{"--clock-ms", "21"}, "--clock-ms takes a whole number from 1 to 20, not '21'"},
        {{"--zoom", "2.5"}, "--zoom takes a whole number from 1 to 6, not '2.5'"},
        {{"--zoom"}, "--zoom needs a value"},
        {{"--fast"}, "unknown option '--fast'"},
        {{"script.txt"}, "a SCRIPT is only read with --headless"},
        {{"--headless", "a", "b"}, "only one SCRIPT may be given, not also 'b'"},
        {{"--record", "session.txt", "--zoom", "2"}, ""},
        {{"--replay", "session.txt"}, ""},
        {{"--record"}, "--record needs a FILE"},
        {{"--record", "--no-gamepad"}, "--record needs a FILE, not the option '--no-gamepad'"},
        {{"--replay", "-"}, ""},
        {{"--record", "./--no-gamepad", "--force"}, ""},
        {{"--force"}, "--force goes with --record"},
        {{"--replay", "a.txt", "--force"}, "--force goes with --record"},
        {{"--headless", "--replay", "session.txt"},
         "--record and --replay are for the windows; --headless --recording FILE replays a recording"},
        {{"--headless", "--recording", "sent.txt"}, ""},
        {{"--headless", "--server", "127.0.0.1:8460", "--room", "trk234", "--name", "Ana"}, ""},
        {{"--headless", "--server", "a.example:8460,[::1]:8461"}, ""},
        {{"--headless", "--server", "127.0.0.1"}, "--server takes HOST:PORT (or several, with commas), not '127.0.0.1'"},
        {{"--headless", "--server", "a:1,b:0"}, "--server takes HOST:PORT (or several, with commas), not 'b:0'"},
        {{"--headless", "--server", "a:1,"}, "--server takes HOST:PORT (or several, with commas), not ''"},
        {{"--headless", "--server", "a:1", "--room", "ABC0OI"}, "--room takes a room's six-character code, not 'ABC0OI'"},
        {{"--headless", "--server", "a:1", "--name", "\t "}, "--name takes a name that has something to show, not '\\t '"},
        {{"--headless", "--room", "TRK234"}, "--room and --name go with --server"},
        {{"--server", "a:1", "--room", "TRK234"}, ""},
        {{"--server", "a:1", "--replay", "x"}, "--server does not go with a replay: a replay plays alone"},
        {{"--replay-last", "--server", "a:1"}, "--server does not go with a replay: a replay plays alone"},
        {{"--headless", "--server", "a:1", "--recording", "x"}, "--server goes with a SCRIPT, not --recording"},
        {{"--recording", "sent.txt"}, "--recording goes with --headless; --replay plays a recording in the windows"},
        {{"--headless", "--recording"}, "--recording needs a FILE"},
        {{"--headless", "--recording", "--zoom"}, "--recording needs a FILE, not the option '--zoom'"},
        {{"--headless", "a.txt", "--recording", "b.txt"}, "only one SCRIPT may be given, not also 'b.txt'"},
        {{"--headless", "--recording", "a.txt", "b.txt"}, "only one SCRIPT may be given, not also 'b.txt'"},
        {{"--record", "a.txt", "--replay", "b.txt"}, "--record and --replay cannot be used together"},
        // Every error stays one line, whatever the value holds.
        {{"--zoom", "1\n2"}, "--zoom takes a whole number from 1 to 6, not '1\\n2'"},
        {{"--fa\r\nst"}, "unknown option '--fa\\r\\nst'"},
    };
    // A fresh error string for each case, so an accepted case also proves that parseOptions wrote
    // nothing into it.
    for (const Case& c : cases) {
        std::string error;
        const auto options = parseOptions(c.arguments, error);
        // Acceptance and an empty error must agree: an option set with an error, or a failure with
        // no message, fails here.
        EXPECT_EQ(options.has_value(), c.error.empty());
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // "-" is accepted as the SCRIPT name and kept as given.
    const auto headless = parseOptions({"--headless", "--clock-ms", "20", "-"}, error);
    ASSERT_TRUE(headless);
    EXPECT_TRUE(headless->headless);
    EXPECT_EQ(headless->clockMs, 20);
    EXPECT_EQ(headless->script, "-");
    // Game controllers and sound are on unless --no-gamepad or --no-sound turns them off.
    EXPECT_TRUE(headless->gamepad);
    EXPECT_TRUE(headless->sound);
    // Without --zoom the windows find the zoom that fits the screen.
    EXPECT_FALSE(headless->zoom);
    EXPECT_FALSE(headless->onlyPlay);
    // --recording FILE keeps its file in the script field and marks the run as onlyPlay.
    const auto sent = parseOptions({"--headless", "--recording", "sent.txt"}, error);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->script, "sent.txt");
    EXPECT_TRUE(sent->onlyPlay);
    // The zoom given on the command line is kept as 2, alongside both sound and controllers turned
    // off.
    const auto noPads = parseOptions({"--no-gamepad", "--no-sound", "--zoom", "2"}, error);
    ASSERT_TRUE(noPads);
    EXPECT_FALSE(noPads->gamepad);
    EXPECT_FALSE(noPads->sound);
    EXPECT_EQ(noPads->zoom, 2);
}

// The keys as bound: the classic ones, and the left hand's once chosen.
TEST(CommandLine, HelpListsEveryKeyAsItIsBound) {
    const std::string classic = helpText(presetBindings(KeyPreset::Classic));
    // rfind from position 0 can only match at 0, so this checks that the help text begins with the
    // usage text.
    EXPECT_EQ(classic.rfind(kUsage, 0), 0u);
    // Each entry has leading and trailing spaces so it matches a whole key column: "  F1 " is not
    // satisfied by "  F11, Alt+Return ", which "  F1" alone would be.
    for (const char* line : {"  Left / Right ", "  Z ", "  Up / Down ", "  Space ", "  F1 ", "  P, Pause ",
                             "  M ", "  F11, Alt+Return ", "  Esc ", "  H ", "  F12 ", "  Ctrl+= / Ctrl+- ",
                             "  Ctrl+0 ", "  F2 "})
        EXPECT_NE(classic.find(line), std::string::npos) << line << "\n" << classic;
    // The left-hand preset moves the arrows to A/D and W/S, puts Z beside Space, and binds E; a
    // failure prints the whole help text to show what was listed.
    const std::string leftHand = helpText(presetBindings(KeyPreset::LeftHand));
    for (const char* line : {"  A / D ", "  W / S ", "  Space, Z ", "  E "})
        EXPECT_NE(leftHand.find(line), std::string::npos) << line << "\n" << leftHand;
}

}  // namespace
}  // namespace tt
