// How error messages quote what a script or the command line wrote.

#include <gtest/gtest.h>

#include "script/quote.h"

namespace tt {
namespace {

TEST(Quote, KeepsEveryMessageOnOneShortLine) {
    const std::string sixty(60, 'a');
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"", "''"},
        {"Image9", "'Image9'"},
        {"two\nlines\r\tand\x01\x1f\x7f", "'two\\nlines\\r\\tand\\x01\\x1f\\x7f'"},
        {sixty, "'" + sixty + "'"},
        {sixty + "b", "'" + sixty + "...'"},
        {std::string(10'000'000, 'w'), "'" + std::string(60, 'w') + "...'"},
        // Characters, not bytes, are counted, and none is cut in two.
        {std::string(59, 'a') + "\xc3\xa9\xc3\xa9", "'" + std::string(59, 'a') + "\xc3\xa9...'"},
        {"\xe6\xbc\xa2", "'\xe6\xbc\xa2'"},
        // A terminal's orders: escape and the C1 controls (CSI is U+009B).
        {"\x1b[2J\xc2\x9b" "31m\xc2\x85", "'\\x1b[2J\\xc2\\x9b31m\\xc2\\x85'"},
        {"\xc2\xa0no-break", "'\xc2\xa0no-break'"},
        // Bytes that are no UTF-8 character: stray, cut, overlong, surrogate.
        {"a\x80" "b\xff", "'a\\x80b\\xff'"},
        {"\xe6\xbc", "'\\xe6\\xbc'"},
        {"\xc0\xaf\xe0\x80\xaf", "'\\xc0\\xaf\\xe0\\x80\\xaf'"},
        {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
        {"\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},
        {"\xf0\x9f\xa5\x95", "'\xf0\x9f\xa5\x95'"},
        // Marks that turn the text around or hide in it, and their neighbours,
        // which are plain characters.
        {"txt.\xe2\x80\xaegnp", "'txt.\\xe2\\x80\\xaegnp'"},
        {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad", "'\\xe2\\x80\\xaa\\xe2\\x80\\xab\\xe2\\x80\\xac\\xe2\\x80\\xad'"},
        {"\xe2\x81\xa6\xe2\x81\xa9\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c", "'\\xe2\\x81\\xa6\\xe2\\x81\\xa9\\xe2\\x80\\x8e\\xe2\\x80\\x8f\\xd8\\x9c'"},
        {"a\xef\xbb\xbf" "b", "'a\\xef\\xbb\\xbf" "b'"},
        {"\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\xb0\xef\xbb\xbc\xd8\x9b",
         "'\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\xb0\xef\xbb\xbc\xd8\x9b'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        EXPECT_EQ(quote(c.text), c.expected);
    }
}

}  // namespace
}  // namespace tt
