/*
 * Reads the headless driver's command-line arguments into `HeadlessOptions`, one argument per
 * call. The caller steps `i` through the list and calls readHeadlessOption for each; a call that
 * takes a value moves `i` onto it. Numbered options are checked against the ranges in limits.h,
 * file options through fileOfOption, and a bare argument becomes the SCRIPT, of which only one may
 * be given. An unknown argument starting with '-' comes back NotOurs, for another reader to take.
 */
#include "script/headless_options.h"

#include "script/limits.h"
#include "script/numbers.h"
#include "script/quote.h"

namespace tt {
namespace {

std::optional<int> numberOf(const std::vector<std::string>& arguments, std::size_t& i, int lowest,
                            int highest, std::string& error) {
    const std::string& option = arguments[i];
    if (i + 1 >= arguments.size()) {
        error = option + " needs a value";
        return std::nullopt;
    }
    // `i` moves onto the value even when it fails to parse. The parser's own message in `why` is
    // dropped for one naming the option and its range: `--zoom 9` gives "--zoom takes a whole
    // number from 1 to 6, not" and then the quoted text.
    const std::string& text = arguments[++i];
    std::string why;
    auto value = parseNumber<int>(text, why, lowest, highest);
    if (!value)
        error = option + " takes a whole number from " + std::to_string(lowest) + " to " +
                std::to_string(highest) + ", not " + quote(text);
    return value;
}

// `--recording FILE` and a bare SCRIPT fill the same slot, so giving both is refused as well.
bool takeScript(HeadlessOptions& options, const std::string& script, std::string& error) {
    if (options.haveScript) {
        error = "only one SCRIPT may be given, not also " + quote(script);
        return false;
    }
    options.script = script;
    options.haveScript = true;
    return true;
}

}  // namespace

std::optional<std::string> fileOfOption(const std::vector<std::string>& arguments, std::size_t& i,
                                        std::string& error) {
    const std::string& option = arguments[i];
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        error = option + " needs a FILE";
        return std::nullopt;
    }
    // An option where the file name belongs is a forgotten name, not a file.
    if (arguments[i + 1].size() > 1 && arguments[i + 1][0] == '-') {
        error = option + " needs a FILE, not the option " + quote(arguments[i + 1]);
        return std::nullopt;
    }
    return arguments[++i];
}

OptionRead readHeadlessOption(const std::vector<std::string>& arguments, std::size_t& i,
                              HeadlessOptions& options, std::string& error) {
    const std::string& argument = arguments[i];
    if (argument == "--headless") {
        options.headless = true;
    } else if (argument == "--clock-ms") {
        const auto value = numberOf(arguments, i, kShortestClockMs, kLongestClockMs, error);
        if (!value) return OptionRead::Bad;
        options.clockMs = *value;
    } else if (argument == "--zoom") {
        const auto value = numberOf(arguments, i, kLowestZoom, kHighestZoom, error);
        if (!value) return OptionRead::Bad;
        options.zoom = *value;
    } else if (argument == "--recording") {
        const auto file = fileOfOption(arguments, i, error);
        if (!file || !takeScript(options, *file, error)) return OptionRead::Bad;
        options.onlyPlay = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
        return OptionRead::NotOurs;
    } else if (!takeScript(options, argument, error)) {
        return OptionRead::Bad;
    }
    return OptionRead::Taken;
}

}  // namespace tt
