// The moments of play named after each clock tick, from driver scripts: the
// cues are read from the game alone, so a script that plays a moment must
// name it on the tick it happens, and only then.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "cues/cue_watcher.h"
#include "forms/game_forms.h"
#include "shell/game.h"
#include "tests/core/layout_pictures.h"
#include "tests/core/script_run.h"

namespace tt::testing {
namespace {

// Runs a script, looking at the game after every tick; returns the ticks
// that named moments, as "TICK:Cue" separated by blanks. Input names what it
// did at the next tick, as in the windows.
std::string cuesOf(std::string_view script) {
    Game game(gameForms(), LayoutPictures::instance());
    game.start();
    CueWatcher watcher;
    std::string heard;
    int tick = 0;
    std::istringstream lines{std::string(script)};
    for (std::string line; std::getline(lines, line);) {
        int count = 0;
        if (std::istringstream words(line); line.starts_with("tick") && (words.ignore(4) >> count)) {
            for (int i = 0; i < count; ++i) {
                game.tick();
                ++tick;
                for (Cue cue : watcher.look(game))
                    heard += (heard.empty() ? "" : " ") + std::to_string(tick) + ":" +
                             std::string(cueSound(cue).name);
            }
        } else {
            const ScriptRun run = runScript(game, line);
            EXPECT_EQ(run.err, "") << line;
        }
    }
    return heard;
}

// GO! with the enemy held still on the hill, so that only the hero acts.
constexpr std::string_view kPlaying =
    "click Main.Command1\n"
    "set Play.En1.Enabled False\n"
    "tick 1\n";

struct Scene {
    std::string_view what;
    std::string script;
    std::string_view cues;
};

TEST(CueWatcher, NamesEachMomentOnItsTick) {
    const std::string playing{kPlaying};
    const Scene scenes[] = {
        {"GO!", "click Main.Command1\ntick 3", "1:Go"},
        {"a jump from the ground, 20 ticks up and down",
         playing + "key Play 90\ntick 30", "1:Go 2:Jump 21:LandOnGround"},
        {"a fall onto Log", playing + "set Play.You.Left 2200\nset Play.You.Top 600\ntick 10",
         "1:Go 7:LandOnLog"},
        {"a fall onto Log2", playing + "set Play.You.Left 800\nset Play.You.Top 200\ntick 10",
         "1:Go 7:LandOnLog"},
        {"a fall onto the hill", playing + "set Play.You.Left 3000\nset Play.You.Top 200\ntick 10",
         "1:Go 7:LandOnHill"},
        {"a fall onto the enemy", playing + "set Play.You.Left 3120\nset Play.You.Top 0\ntick 10",
         "1:Go 7:LandOnEnemy"},
        {"a jump from the enemy lands on it again",
         playing + "set Play.You.Left 3120\nset Play.You.Top 0\ntick 10\nkey Play 90\ntick 30",
         "1:Go 7:LandOnEnemy 12:Jump 32:LandOnEnemy"},
        {"two steps up the vine and one down, then off it at the foot",
         playing + "key Play 38\ntick 1\nkey Play 38\ntick 1\nkey Play 40\ntick 1\n"
                   "key Play 40\ntick 1\nkey Play 40\ntick 1",
         "1:Go 2:ClimbStep 3:ClimbStep 4:ClimbStep 5:ClimbStep"},
        {"a pull at Plant1, a throw and the vegetable's landing",
         playing + "set Play.You.Left 2400\nkey Play 32\ntick 20\nkey Play 32\ntick 40",
         "1:Go 17:PlantPulled 23:VegetableThrown 55:VegetableLanded"},
        {"the enemy lifted, thrown and landed; the hero, no longer on it, drops onto the hill",
         playing + "set Play.You.Left 3120\nset Play.You.Top 0\ntick 10\nkey Play 32\ntick 20\n"
                   "key Play 32\ntick 40",
         "1:Go 7:LandOnEnemy 27:EnemyLifted 32:EnemyThrown 33:LandOnHill 62:EnemyLanded"},
        {"the enemy walks into the hero twice",
         "click Main.Command1\ntick 1\nset Play.You.Left 1000\nset Play.Enemy1.Left 1190\n"
         "set Play.Enemy1.Top 1800\ntick 80",
         "1:Go 3:Hurt 61:Hurt"},
        {"SAY with a new line, the same line again, then an empty one",
         playing + "type Say.txtSend hello\nclick Say.cmdSay\ntick 1\nclick Say.cmdSay\ntick 1\n"
                   "type Say.txtSend \nclick Say.cmdSay\ntick 1",
         "1:Go 2:Say 4:Say"},
    };
    for (const Scene& scene : scenes) EXPECT_EQ(cuesOf(scene.script), scene.cues) << scene.what;
}

TEST(CueWatcher, IsSilentWhileThePlayFieldIsNotShown) {
    // Closed, the field is loaded again hidden and runs on: the enemy walks
    // into the hero there unheard, and the next GO! is one cue.
    EXPECT_EQ(cuesOf("click Main.Command1\ntick 1\nclose Play\nset Play.You.Left 1000\n"
                     "set Play.Enemy1.Left 1190\nset Play.Enemy1.Top 1800\ntick 10\n"
                     "expect Energy=3\nclick Main.Command1\ntick 5"),
              "1:Go 12:Go");
    EXPECT_EQ(cuesOf("click Main.Image4\ntick 5"), "");
}

}  // namespace
}  // namespace tt::testing
