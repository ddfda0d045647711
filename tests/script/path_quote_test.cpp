// How messages name a file: whole while it is short enough, its start and
// its end beyond that, and never a byte that would act on a terminal.

#include <gtest/gtest.h>

#include "script/path_quote.h"

namespace tt {
namespace {

TEST(QuotePath, ShowsAPathWholeEnoughToFindIt) {
    const std::string deep = "/home/player/" + std::string(200, 'd') + "/session-20260101.txt";
    const struct {
        std::string path;
        std::string expected;
    } cases[] = {
        {"", "''"},
        {"/proc/nope/x.txt", "'/proc/nope/x.txt'"},
        // Longer than a quoted word, still whole.
        {std::string(150, 'p'), "'" + std::string(150, 'p') + "'"},
        {deep, "'/home/player/" + std::string(47, 'd') + "..." + std::string(75, 'd') + "/session-20260101.txt'"},
        {"/tmp/a\nb\x1b[2J\xff", "'/tmp/a\\nb\\x1b[2J\\xff'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 40));
        EXPECT_EQ(quotePath(c.path), c.expected);
    }
}

TEST(QuotePath, NeverCutsACharacterInTwo) {
    // Two-byte characters all the way: every cut falls between them.
    std::string path;
    for (int i = 0; i < 200; ++i) path += "\xc3\xa9";
    const std::string quoted = quotePath(path);
    const std::size_t dots = quoted.find("...");
    ASSERT_NE(dots, std::string::npos);
    EXPECT_EQ((dots - 1) % 2, 0u);
    EXPECT_EQ((quoted.size() - dots - 4) % 2, 0u);
    EXPECT_EQ(quoted.find('\\'), std::string::npos) << "no character was taken for a stray byte";
}

}  // namespace
}  // namespace tt
