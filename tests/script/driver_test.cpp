// The driver's command language: what scripts print, and how bad lines stop
// a run without changing anything.

#include <gtest/gtest.h>

#include <algorithm>

#include "forms/game_forms.h"
#include "script/expectations.h"
#include "level/start_layout.h"
#include "tests/core/game_fixture.h"

namespace tt {
namespace {

using testing::ScriptRun;

// Fixes the script's name as "play.txt", so every error the tests expect starts with "play.txt:"
// and then the line number.
ScriptRun runScript(Game& game, std::string_view script) {
    return testing::runScript(game, script, "play.txt");
}

// Tests that run on the fixture's `game` share its started state within one test; cases that must
// not see each other's changes build a fresh Game and call start() themselves.
class DriverTest : public testing::GameTest {};

// `print` writes one TARGET=VALUE line per word. Numbers come out in their shortest form (360, and
// 1230.5 as given), flags as True/False, and an unset direction as nothing after the '='.
TEST_F(DriverTest, PrintsValuesInTheirShortestForms) {
    const ScriptRun run = runScript(game, R"(# comments and blank lines are skipped

print Main.State Play.State Main.Character.Caption
click Main.Command1
  tick
print Play.You.Left Play.Way.Caption Play.Object.Visible Play.LoadTimer.Enabled
print Play.WalkRight.Interval Energy PickedPlant EnemyWay Play.Width Play.Them.Picture
set Play.You.Left 1230.5
set PickedPlant 1
set EnemyWay Left
print Play.You.Left PickedPlant EnemyWay GX.State Settings.SpeedBar.Value
set Play.You.Picture None
print Play.You.Picture Main.mnuExit.Caption
)");
    // Status 0 means every line ran and nothing failed.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The first two lines come from before the click. Everything from Play.You.Left on is read
    // after `click Main.Command1` and one tick, and the last two blocks echo the values `set` just
    // wrote.
    EXPECT_EQ(run.out,
              "Main.State=shown\nPlay.State=unloaded\nMain.Character.Caption=Ember\n"
              "Play.You.Left=360\nPlay.Way.Caption=Right\nPlay.Object.Visible=False\n"
              "Play.LoadTimer.Enabled=False\n"
              "Play.WalkRight.Interval=20\nEnergy=4\nPickedPlant=Empty\nEnemyWay=\n"
              "Play.Width=3945\nPlay.Them.Picture=FennelLeft\n"
              "Play.You.Left=1230.5\nPickedPlant=1\nEnemyWay=Left\nGX.State=hidden\n"
              "Settings.SpeedBar.Value=1\n"
              "Play.You.Picture=None\nMain.mnuExit.Caption=E&xit\n");
}

// Each bad line sits between two prints, so the output shows whether anything ran after it and the
// error shows which line stopped the run.
TEST_F(DriverTest, StopsAtTheFirstBadLineWithItsNumber) {
    struct Case {
        std::string_view line;
        std::string_view error;
    };
    // Covers unknown commands and names, numbers out of range or malformed, and wrong word counts.
    // A missing number reads as the empty word (for example, "click Main 140" reports bad number
    // '').
    const Case cases[] = {
        {"jump", "unknown command 'jump'"},
        {"tick -1", "number -1 is outside 0..1000000000"},
        {"tick 2x", "bad number '2x'"},
        {"tick 1 2", "bad number '1 2'"},
        {"click Nowhere.Image1", "unknown form 'Nowhere'"},
        {"click Main.Image9", "form Main has no object 'Image9'"},
        {"click Main", "expected FORM.OBJECT, not 'Main'"},
        {"click Main 140", "bad number ''"},
        {"click Main 140 x", "bad number 'x'"},
        {"click Main 140 130 1", "too many words; usage: click FORM X Y"},
        {"key Play 300", "number 300 is outside 0..255"},
        {"key Play", "bad number ''"},
        {"type Main.Command1 hello", "Main.Command1 is not a text box"},
        {"scroll Settings.SpeedBar ten", "bad number 'ten'"},
        {"close Main now", "too many words; usage: close FORM"},
        {"print", "print needs at least one TARGET"},
        {"print Speed", "unknown play variable 'Speed'"},
        {"print Main.You.Top", "form Main has no object 'You'"},
        {"print Main.Command1.Picture", "'Command1' has no property 'Picture'"},
        {"print Main.Height", "expected FORM.State, FORM.Width or FORM.OBJECT.PROPERTY, not 'Main.Height'"},
        {"set Play.You.Top 5", "form Play is not loaded"},
        {"set Main.Image2.Width 5", "an image's Width follows its picture"},
        {"set Main.Image2.Left 1e99", "bad number '1e99'"},
        {"set Main.Image2.Left nan", "bad number 'nan'"},
        {"set Main.Image2.Visible yes", "expected True or False, not 'yes'"},
        {"set Main.Image2.Picture NoSuchPicture", "no picture named 'NoSuchPicture'"},
        {"set Energy 40000", "number 40000 is outside -32768..32767"},
        {"set Energy", "set needs a value: set TARGET VALUE"},
        {"set Main.State shown", "State cannot be set"},
        {"screenshot Main", "screenshot needs a FILE"},
        {"clock 0", "number 0 is outside 1..20"},
        {"clock 21", "number 21 is outside 1..20"},
        {"clock", "bad number ''"},
        {"expect", "expect needs at least one TARGET=VALUE"},
        {"expect Energy", "expected TARGET=VALUE, not 'Energy'"},
        {"expect Main.State=shown =4", "expected TARGET=VALUE, not '=4'"},
        {"expect Speed=1", "unknown play variable 'Speed'"},
    };
    // Each case gets its own Game, so a bad line that did change state could not hide behind an
    // earlier case's state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Game fresh(gameForms(), testing::LayoutPictures::instance());
        fresh.start();
        const ScriptRun run = runScript(fresh, "print Main.State\n" + std::string(c.line) +
                                             "\nprint Energy\n");
        // Status 2 marks a bad line. It is kept apart from 1, which a failed `expect` gives.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "Main.State=shown\n");  // nothing after the bad line ran
        EXPECT_EQ(run.err, "play.txt:2: " + std::string(c.error) + "\n");
        // Even rejected `set` lines such as "set Energy 40000" or "set Main.Image2.Left nan" leave
        // the caption and Energy as start() made them.
        EXPECT_EQ(fresh[start::Character].caption, "Ember");
        EXPECT_EQ(fresh.vars().Energy, 0);
    }
}

// `clock` is accepted only while no tick has run. Even `tick 0` counts as the first tick.
TEST_F(DriverTest, TheClockPeriodIsSetOnlyBeforeTheFirstTick) {
    const ScriptRun early = runScript(game, "clock 5\ntick 4\n");
    EXPECT_EQ(early.status, 0);
    // At clock 5, now() moves 5'000 per tick, so four ticks give 20'000.
    EXPECT_EQ(game.now(), 4 * 5'000);

    Game fresh(gameForms(), testing::LayoutPictures::instance());
    fresh.start();
    // `tick 0` advances nothing, yet it still makes the later `clock` a bad line.
    const ScriptRun late = runScript(fresh, "tick 0\nclock 5\n");
    EXPECT_EQ(late.status, 2);
    EXPECT_EQ(late.err, "play.txt:2: clock comes before the first tick\n");
    // The refused `clock` leaves the period at the default.
    EXPECT_EQ(fresh.clockPeriodMs(), Game::kDefaultClockMs);
}

TEST_F(DriverTest, ExpectReportsEveryDifferenceWithStatusOne) {
    const ScriptRun run = runScript(game, R"(expect Main.State=shown Play.State=unloaded EnemyWay=
click Main.Command1
expect Play.State=shown Play.You.Left=360 Play.Way.Caption=Left Energy=9
print Energy
)");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "play.txt:3: expected Play.Way.Caption=Left, got Right; expected Energy=9, got 4\n");
}

// Five differences are named and the rest counted, so one long `expect`
// cannot make a message of megabytes.
TEST_F(DriverTest, ExpectNamesFiveDifferencesAndCountsTheRest) {
    // The five differences the message spells out, in the order they appear on the line.
    const std::string named =
        "expected Energy=1, got 4; expected Energy=2, got 4; expected Energy=3, got 4; "
        "expected Energy=5, got 4; expected Energy=6, got 4";
    // Five differences give no tail; six add "and 1 more difference"; 100'000 are reported as five
    // named plus 99995 counted.
    const struct {
        int differences;
        std::string err;
    } cases[] = {
        {5, named},
        {6, named + "; and 1 more difference"},
        {100'000, named + "; and 99995 more differences"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.differences);
        std::string line = "expect Energy=4";
        // The first five added values are 1, 2, 3, 5 and 6. After those, 7 + i % 9 gives values
        // from 7 to 15 (i = 5 gives 12), so every added word differs from 4.
        const int wrong[] = {1, 2, 3, 5, 6};
        for (int i = 0; i < c.differences; ++i)
            line += " Energy=" + std::to_string(i < 5 ? wrong[i] : 7 + i % 9);
        Game fresh(gameForms(), testing::LayoutPictures::instance());
        fresh.start();
        const ScriptRun run = runScript(fresh, "click Main.Command1\n" + line + " Energy=4\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "play.txt:2: " + c.err + "\n");
    }
}

// The whole line is read before anything is compared, so a bad word is a bad
// line whether the state matches or not; and the words a mismatch repeats
// are cut short and escaped, never passed raw to a terminal.
TEST_F(DriverTest, ExpectReadsItsWholeLineAndEchoesWordsSafely) {
    // Holds escape and control bytes that must show up escaped in any message.
    const std::string escape = "\x1b]0;owned\x07\xc2\x9b" "2J";
    const struct {
        std::string line;
        int status;
        std::string err;
    } cases[] = {
        {"expect Energy=0 bogus", 2, "play.txt:1: expected TARGET=VALUE, not 'bogus'\n"},
        {"expect Energy=5 bogus", 2, "play.txt:1: expected TARGET=VALUE, not 'bogus'\n"},
        {"expect Energy=5 Nowhere.State=shown", 2, "play.txt:1: unknown form 'Nowhere'\n"},
        {"expect Main.Character.Caption=" + escape + std::string(900'000, 'x'), 1,
         "play.txt:1: expected Main.Character.Caption=\\x1b]0;owned\\x07\\xc2\\x9b2J" +
             std::string(60 - 23 - 13, 'x') + "..., got Ember\n"},
        {"expect " + escape, 2, "play.txt:1: expected TARGET=VALUE, not '\\x1b]0;owned\\x07\\xc2\\x9b2J'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        const ScriptRun run = runScript(game, c.line + "\n");
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
    }
    // The value the game reports back after "got" is escaped too, not only the word the script
    // wrote.
    game[start::Character].caption = escape;
    EXPECT_EQ(runScript(game, "expect Main.Character.Caption=Ember\n").err,
              "play.txt:1: expected Main.Character.Caption=Ember, got \\x1b]0;owned\\x07\\xc2\\x9b2J\n");
}

// A file that starts as a recording does is read as one: it may play and
// check, and nothing else; and it must check where it arrived.
TEST_F(DriverTest, ARecordingOnlyPlaysAndMustEndWithItsCheck) {
    const std::string header =
        "# turnip-trek recording 2\n"
        "# Turnip Trek 2 0.1.0, clock period 16 ms, recorded 2026-12-12T10:00:00Z\n"
        "# Replay with: turnip-trek --headless --recording FILE, or turnip-trek --replay FILE\n"
        "clock 16\n";
    // recordingHeader must write exactly these four lines for these arguments.
    EXPECT_EQ(header, recordingHeader("0.1.0", 16, "2026-12-12T10:00:00Z"));
    const struct {
        std::string body;
        int status;
        std::string out;
        // Inside a recording, a failed check names its tick ("at tick 3"). A recording with no
        // `expect` fails with status 1 and no line number. Once the game ends after a check, the
        // rest is skipped and the run counts as matched.
        std::string err;
    } cases[] = {
        {"click Main.Image4\ntick 3\nexpect Main.Character.Caption=Clover\n", 0, "", ""},
        {"click Main.Image4\ntick 3\nexpect Main.Character.Caption=Rook\n", 1, "",
         "play.txt:7: at tick 3: expected Main.Character.Caption=Rook, got Clover\n"},
        {"screenshot Main /tmp/x.png\n", 2, "", "play.txt:5: a recording may not hold 'screenshot'\n"},
        {"tick\nset Energy 9\nexpect Energy=9\n", 2, "", "play.txt:6: a recording may not hold 'set'\n"},
        {"print Energy\n", 2, "", "play.txt:5: a recording may not hold 'print'\n"},
        {"walk\n", 2, "", "play.txt:5: unknown command 'walk'\n"},
        // Cut short: by a kill, a crash or a full disk, or a game that ended
        // before the check.
        {"click Main.Image4\ntick 3\n", 1, "",
         "play.txt: the recording ended without an expect line, so it shows nothing\n"},
        {"# the game ended here\n", 1, "",
         "play.txt: the recording ended without an expect line, so it shows nothing\n"},
        {"tick\nclick Main.mnuExit\nexpect Energy=0\n", 1, "ended\n",
         "play.txt: the recording reached the end of the game without an expect line, so it "
         "shows nothing\n"},
        {"expect Main.State=shown\nclick Main.mnuExit\n", 0, "ended\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Each body also runs with a UTF-8 byte-order mark before the header. The same status,
        // output and line numbers must come back.
        for (const std::string& start : {header, "\xef\xbb\xbf" + header}) {
            Game fresh(gameForms(), testing::LayoutPictures::instance());
            fresh.start();
            const ScriptRun run = runScript(fresh, start + c.body);
            EXPECT_EQ(run.status, c.status);
            EXPECT_EQ(run.out, c.out);
            EXPECT_EQ(run.err, c.err);
        }
    }
    // A recording in the first format, which named no format, still plays as
    // one; a format newer than the game's is refused.
    const struct {
        std::string first;
        int status;
        std::string err;
    } formats[] = {
        {"# Turnip Trek 2 0.1.0, clock period 16 ms, recorded 2026-12-12T10:00:00Z", 1,
         "play.txt:4: at tick 3: expected Main.Character.Caption=Rook, got Clover\n"},
        {"# turnip-trek recording 1", 1,
         "play.txt:4: at tick 3: expected Main.Character.Caption=Rook, got Clover\n"},
        {"# turnip-trek recording 3", 2,
         "play.txt:1: a recording in format '3', which this game cannot read (it reads 2 and older)\n"},
        {"# turnip-trek recording two", 2,
         "play.txt:1: a recording in format 'two', which this game cannot read (it reads 2 and older)\n"},
    };
    for (const auto& format : formats) {
        SCOPED_TRACE(format.first);
        Game fresh(gameForms(), testing::LayoutPictures::instance());
        fresh.start();
        const ScriptRun run = runScript(
            fresh, format.first + "\nclick Main.Image4\ntick 3\nexpect Main.Character.Caption=Rook\n");
        EXPECT_EQ(run.status, format.status);
        EXPECT_EQ(run.err, format.err);
    }
    // The same lines without the header are a plain script, which may do all.
    const ScriptRun plain = runScript(game, "clock 16\nset Energy 9\nprint Energy\n");
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, "Energy=9\n");
}

// A file someone sent is run as a recording whatever its first line says:
// no header, a header that is almost the real one, or one after a blank
// line still only plays.
TEST_F(DriverTest, AReceivedFileOnlyPlaysWhateverItsFirstLine) {
    const std::string firsts[] = {
        "",
        "clock 16",
        "# Turnip Trek 2 0.1.0, clock period 16 ms",
        "\n# turnip-trek recording 2",
        "# hello",
    };
    const struct {
        std::string body;
        int status;
        int line;  // of the body; 0 for the end of the file
        std::string err;
    } cases[] = {
        {"set Energy 9\nexpect Energy=9\n", 2, 1, "a recording may not hold 'set'"},
        {"print Energy\n", 2, 1, "a recording may not hold 'print'"},
        {"screenshot Main /tmp/x.png\n", 2, 1, "a recording may not hold 'screenshot'"},
        {"tick 3\n", 1, 0, "the recording ended without an expect line, so it shows nothing"},
        {"click Main.Image4\ntick 3\nexpect Main.Character.Caption=Rook\n", 1, 3,
         "at tick 3: expected Main.Character.Caption=Rook, got Clover"},
        {"click Main.Image4\ntick 3\nexpect Main.Character.Caption=Clover\n", 0, 0, ""},
    };
    for (const std::string& first : firsts) {
        const std::string head = first.empty() ? "" : first + "\n";
        const auto headLines = static_cast<int>(std::count(head.begin(), head.end(), '\n'));
        for (const auto& c : cases) {
            SCOPED_TRACE(head + c.body);
            Game fresh(gameForms(), testing::LayoutPictures::instance());
            fresh.start();
            // The final true makes the run a recording no matter what the first line says.
            const ScriptRun run = testing::runScript(fresh, head + c.body, "play.txt", true);
            EXPECT_EQ(run.status, c.status);
            EXPECT_EQ(run.out, "");
            const std::string where =
                c.line == 0 ? "play.txt: " : "play.txt:" + std::to_string(headLines + c.line) + ": ";
            EXPECT_EQ(run.err, c.err.empty() ? "" : where + c.err + "\n");
        }
    }
    // An empty file checks nothing either.
    EXPECT_EQ(testing::runScript(game, "", "play.txt", true).status, 1);
}

// Every kind of value but text takes the blanks after it as any command's
// line does.
TEST_F(DriverTest, SetDropsTrailingBlanksFromAllButText) {
    // "Empty \t", "False ", "None " and the number are read without their trailing blanks.
    // EnemyWay keeps the blank, as the expected "EnemyWay=Left " shows.
    const ScriptRun run = runScript(game, "set PickedPlant 3\nset PickedPlant Empty \t\n"
                                          "set Main.Image2.Visible False \nset Main.Image2.Picture None \n"
                                          "set EnemyWay Left \n"
                                          "print PickedPlant Main.Image2.Visible Main.Image2.Picture EnemyWay\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "PickedPlant=Empty\nMain.Image2.Visible=False\nMain.Image2.Picture=None\n"
                       "EnemyWay=Left \n");
}

// A recording ends with the state it arrived at: the same input arrives
// there again, and one tick more does not.
TEST_F(DriverTest, TheStateAPlayArrivesAtChecksItself) {
    // Picks a character, presses GO!, and then holds and releases two keys between ticks.
    const std::string played =
        "click Main.Image4\nclick Main.Command1\ntick 40\nkey Play 39\ntick 9\nkey Play 90\ntick 5\n";
    ASSERT_EQ(runScript(game, played).status, 0);
    // stateExpectation turns the state the play reached into one expect line. The leading spaces
    // make sure each name begins a word of it.
    const std::string expectation = stateExpectation(game);
    EXPECT_NE(expectation.find(" Play.You.Left="), std::string::npos);
    EXPECT_NE(expectation.find(" JumpStep="), std::string::npos);
    EXPECT_NE(expectation.find(" Say.State=shown"), std::string::npos);

    // Replaying the same input must match (0). One more tick must move some checked value, so the
    // check fails (1).
    for (const auto& [script, status] : {std::pair{played, 0}, {played + "tick\n", 1}}) {
        Game again(gameForms(), testing::LayoutPictures::instance());
        again.start();
        // The expectation goes last, in the way a recording ends with its check.
        const ScriptRun run = runScript(again, script + expectation + "\n");
        EXPECT_EQ(run.status, status) << run.err;
    }
}

// What a script file may hold besides commands: a byte-order mark, CRLF line
// ends, blanks after a number; and what it may not: a carriage return
// elsewhere, a line of more than 1 MiB. A huge word is quoted cut short.
TEST_F(DriverTest, ScriptTextIsReadAsEditorsWriteIt) {
    struct Case {
        std::string script;
        int status;
        std::string out;
        std::string err;
    };
    // Far longer than the 60 characters a quoted word keeps.
    const std::string longWord(500'000, 'x');
    const Case cases[] = {
        {"\xef\xbb\xbfprint Energy\r\nset Energy 5 \r\nprint Energy\n", 0,
         "Energy=0\nEnergy=5\n", ""},
        {"set Main.Character.Caption two  \nset Main.Image2.Left 15\t\n"
         "print Main.Character.Caption Main.Image2.Left\n",
         0, "Main.Character.Caption=two  \nMain.Image2.Left=15\n", ""},
        {"print Energy\rprint Energy\n", 2, "", "play.txt:1: a carriage return inside the line\n"},
        {"print Energy\n\r\n\r\r\n", 2, "Energy=0\n",
         "play.txt:3: a carriage return inside the line\n"},
        {"print Energy\n" + std::string((1 << 20) + 1, ' ') + "\n", 2, "Energy=0\n",
         "play.txt:2: line is longer than 1 MiB\n"},
        {std::string(1 << 20, ' ') + "\nprint Energy", 0, "Energy=0\n", ""},
        {"click Main." + longWord + "\n", 2, "",
         "play.txt:1: form Main has no object '" + std::string(60, 'x') + "...'\n"},
        {"set Energy " + std::string(100'000, '0') + "32768\n", 2, "",
         "play.txt:1: number 32768 is outside -32768..32767\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 60));
        Game fresh(gameForms(), testing::LayoutPictures::instance());
        fresh.start();
        const ScriptRun run = runScript(fresh, c.script);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

// Play and Say are never shown here, so the click, key, close and type all do nothing and both
// forms stay unloaded.
TEST_F(DriverTest, InputToAFormThatIsNotShownIsIgnored) {
    const ScriptRun run = runScript(game, "click Play.mnuSettings\nkey Play 39\nclose Play\n"
                                    "type Say.txtSend hi\nprint Play.State Say.State\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Play.State=unloaded\nSay.State=unloaded\n");
}

// File / Exit ends the game. The driver writes "ended" and stops reading, so the print and the
// bogus line are never seen, and the status stays 0.
TEST_F(DriverTest, TheEndOfTheGameEndsTheScript) {
    const ScriptRun run = runScript(game, "click Main.mnuExit\nprint Main.State\nbogus line\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "ended\n");
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace tt
