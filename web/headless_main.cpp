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
#include "script/headless_options.h"
#include "script/quote.h"
#include "script/script_file.h"
#include "web/picture_sizes.h"

namespace {

constexpr const char* kUsage =
    "usage: turnip-trek-headless.js [--clock-ms N] [SCRIPT | --recording FILE]\n"
    "  runs the driver commands of SCRIPT (standard input when SCRIPT is absent\n"
    "  or -) as turnip-trek --headless does, and FILE as a recording, which may\n"
    "  only play; --headless and --zoom N are taken and have nothing to do here\n";

std::optional<tt::HeadlessOptions> parse(const std::vector<std::string>& words, std::string& error) {
    tt::HeadlessOptions options;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const tt::OptionRead read = tt::readHeadlessOption(words, i, options, error);
        if (read == tt::OptionRead::Bad) return std::nullopt;
        if (read == tt::OptionRead::NotOurs) {
            error = "unknown option " + tt::quote(words[i]);
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto arguments = parse({argv + 1, argv + argc}, error);
    if (!arguments) {
        std::cerr << "turnip-trek: " << error << '\n' << kUsage;
        return 2;
    }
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
    if (arguments->onlyPlay) driver.onlyPlay();
    const int status = driver.run(arguments->script == "-" ? std::cin : scriptFile);
    std::cout.flush();
    return status;
}
