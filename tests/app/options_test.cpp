// The command line: every option and its errors, and the help text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "desktop/key_help.h"

namespace tt {
namespace {

TEST(Options, CommandLine) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;  // empty: accepted
    };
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
        {{"--headless", "--replay", "session.txt"},
         "--record and --replay are for the windows; --headless runs a recording as its SCRIPT"},
        {{"--record", "a.txt", "--replay", "b.txt"}, "--record and --replay cannot be used together"},
        // Every error stays one line, whatever the value holds.
        {{"--zoom", "1\n2"}, "--zoom takes a whole number from 1 to 6, not '1\\n2'"},
        {{"--fa\r\nst"}, "unknown option '--fa\\r\\nst'"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = parseOptions(c.arguments, error);
        EXPECT_EQ(options.has_value(), c.error.empty());
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    const auto headless = parseOptions({"--headless", "--clock-ms", "20", "-"}, error);
    ASSERT_TRUE(headless);
    EXPECT_TRUE(headless->headless);
    EXPECT_EQ(headless->clockMs, 20);
    EXPECT_EQ(headless->script, "-");
    EXPECT_TRUE(headless->gamepad);
    EXPECT_TRUE(headless->sound);
    // Without --zoom the windows find the zoom that fits the screen.
    EXPECT_FALSE(headless->zoom);
    const auto noPads = parseOptions({"--no-gamepad", "--no-sound", "--zoom", "2"}, error);
    ASSERT_TRUE(noPads);
    EXPECT_FALSE(noPads->gamepad);
    EXPECT_FALSE(noPads->sound);
    EXPECT_EQ(noPads->zoom, 2);
}

TEST(CommandLine, HelpListsEveryKeyOfTheWindows) {
    const std::string help = helpText();
    EXPECT_EQ(help.rfind(kUsage, 0), 0u);
    for (const auto& key : kKeyHelp) EXPECT_NE(help.find(key.keys), std::string::npos) << key.keys;
    for (const auto& key : kWindowKeyHelp)
        EXPECT_NE(help.find(key.keys), std::string::npos) << key.keys;
}

}  // namespace
}  // namespace tt
