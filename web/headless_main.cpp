// The driver under Node: `node turnip-trek-headless.js [--clock-ms N] [SCRIPT
// | --recording FILE]` runs a script as `turnip-trek --headless` does and
// prints the same.

#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "forms/game_forms.h"
#include "script/driver.h"
#include "script/numbers.h"
#include "script/quote.h"
#include "script/script_file.h"
#include "web/picture_sizes.h"

namespace {

constexpr const char* kUsage =
    "usage: turnip-trek-headless.js [--clock-ms N] [SCRIPT | --recording FILE]\n"
    "  runs the driver commands of SCRIPT (standard input when SCRIPT is absent\n"
    "  or -) as turnip-trek --headless does, and FILE as a recording, which may\n"
    "  only play; --headless and --zoom N are taken and have nothing to do here\n";

struct Arguments {
    int clockMs = tt::Game::kDefaultClockMs;
    std::string script = "-";
    bool onlyPlay = false;  // --recording FILE
};

// Walks the words once, left to right, and gives up at the first bad one, leaving its message in
// error; for example "--clock-ms 8 run.txt" gives clockMs 8 and script "run.txt", with onlyPlay
// false.
std::optional<Arguments> parse(const std::vector<std::string>& words, std::string& error) {
    Arguments arguments;
    bool haveScript = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // --headless is accepted and ignored, so arguments meant for the desktop program also work
        // here.
        if (word == "--headless") continue;
        if (word == "--clock-ms" || word == "--zoom") {
            // Both options are checked against 1 to their highest value, but only --clock-ms keeps
            // its value; a valid --zoom is read and then dropped.
            const int highest = word == "--clock-ms" ? 20 : 6;
            if (i + 1 >= words.size()) {
                error = word + " needs a value";
                return std::nullopt;
            }
            std::string why;
            const auto value = tt::parseNumber<int>(words[++i], why, 1, highest);
            if (!value) {
                error = word + " takes a whole number from 1 to " + std::to_string(highest) +
                        ", not " + tt::quote(words[i]);
                return std::nullopt;
            }
            if (word == "--clock-ms") arguments.clockMs = *value;
        } else if (word == "--recording") {
            // A following word longer than one character that starts with '-' counts as a missing
            // FILE, while "-" alone is kept and reads the recording from standard input.
            if (i + 1 >= words.size() || (words[i + 1].size() > 1 && words[i + 1][0] == '-')) {
                error = "--recording needs a FILE";
                return std::nullopt;
            }
            // A SCRIPT already given, whether plain or by an earlier --recording, makes a second
            // one an error.
            if (haveScript) {
                error = "only one SCRIPT may be given, not also " + tt::quote(words[i + 1]);
                return std::nullopt;
            }
            arguments.script = words[++i];
            arguments.onlyPlay = haveScript = true;
        } else if (word.size() > 1 && word[0] == '-') {
            error = "unknown option " + tt::quote(word);
            return std::nullopt;
        } else if (!haveScript) {
            arguments.script = word;
            haveScript = true;
        } else {
            error = "only one SCRIPT may be given, not also " + tt::quote(word);
            return std::nullopt;
        }
    }
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    // argv + 1 skips the program's own name.
    const auto arguments = parse({argv + 1, argv + argc}, error);
    if (!arguments) {
        std::cerr << "turnip-trek: " << error << '\n' << kUsage;
        // Bad arguments and a script that cannot be opened both exit with status 2 before any game
        // is made.
        return 2;
    }
    // Declared here so that the stream outlives driver.run, which reads from it.
    std::ifstream scriptFile;
    if (arguments->script != "-") {
        if (const std::string problem = tt::openScript(arguments->script, scriptFile);
            !problem.empty()) {
            std::cerr << "turnip-trek: " << problem << '\n';
            return 2;
        }
    }
    tt::Game game(tt::gameForms(), tt::web::SizedPictures::instance(), arguments->clockMs);
    game.start();
    tt::Driver driver(game, std::cout, std::cerr, arguments->script);
    // Switched on before run, so it holds for the whole script.
    if (arguments->onlyPlay) driver.onlyPlay();
    const int status = driver.run(arguments->script == "-" ? std::cin : scriptFile);
    std::cout.flush();
    return status;
}
