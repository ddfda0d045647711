// Recording a session played in the windows, and replaying one there: what
// the recording holds, that it replays headless to the same state, and that
// a replay holds the player's own input back until it has come to its end.

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "desktop/session_recorder.h"
#include "desktop/window_replay.h"
#include "forms/game_forms.h"
#include "level/start_layout.h"
#include "tests/core/script_run.h"
#include "tests/widgets/window_fixture.h"

namespace tt::testing {
namespace {

// Reads the whole file into a string; if it cannot be opened, nothing is read and the result is
// empty.
std::string contents(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replays a script on a fresh, started game with no windows through the script driver, under the
// name "session".
ScriptRun runHeadless(const std::string& script) {
    Game game(gameForms(), EmbeddedPictures::instance());
    game.start();
    return runScript(game, script, "session");
}

// Each test records to, or replays from, session.txt in a folder of its own.
class Recording : public WindowTest {
protected:
    std::string file() const { return QDir(folder.path()).filePath("session.txt").toStdString(); }
    QTemporaryDir folder;
};

TEST_F(Recording, EveryKindOfInputIsWrittenAndReplaysToTheSameEnd) {
    std::string error;
    auto recorder = SessionRecorder::open(game, file(), "1.2.3", error);
    ASSERT_TRUE(recorder) << error;
    // Attaching the recorder as the player input's log is what makes the windows' input reach the
    // file.
    windows.playerInput().setLog(recorder.get());

    clickObject(FormId::Main, "Image4");
    tick(3);
    pressGo();
    tick(40);
    QTest::keyClick(window(FormId::Play).clientArea(), Qt::Key_Right);
    QTest::keyClick(window(FormId::Play).clientArea(), Qt::Key_Z);
    tick(12);
    QTest::keyClicks(window(FormId::Say).textBox("txtSend"), "hi");
    chooseMenu(FormId::Play, "mnuSettings");
    window(FormId::Settings).scrollBar("SpeedBar")->setValue(4);
    window(FormId::Settings).button("cmdOK")->click();
    tick(7);
    window(FormId::Play).close();
    tick(2);
    chooseMenu(FormId::Main, "mnuExit");
    ASSERT_TRUE(ended);
    ASSERT_TRUE(recorder->finish(error)) << error;

    const std::string text = contents(file());
    // The header starts with the name, the version given to open and the clock period; only that
    // prefix is checked, as the rest varies by run.
    EXPECT_EQ(text.rfind("# Turnip Trek 2 1.2.3, clock period 16 ms, recorded ", 0), 0u) << text;
    // The body starts at the clock line, past the header.
    const std::string body = text.substr(text.find("\nclock 16\n"));
    // Each tick(n) is one tick line and each input one line naming its form and object; the state
    // check follows the last tick.
    const std::string input = "\nclock 16\nclick Main.Image4\ntick 3\nclick Main.Command1\ntick 40\n"
                              "key Play 39\nkey Play 90\ntick 12\n"
                              "type Say.txtSend hi\nclick Play.mnuSettings\n"
                              "scroll Settings.SpeedBar 4\nclick Settings.cmdOK\ntick 7\nclose Play\n"
                              "tick 2\nexpect Energy=";
    EXPECT_EQ(body.substr(0, input.size()), input) << text;
    // The check comes before the input that ends the game, which comes last.
    EXPECT_NE(body.find(" Play.State=hidden"), std::string::npos) << text;
    // Searching back from before the trailing newline finds the start of the final line, which
    // must be the exit click.
    EXPECT_EQ(body.substr(body.rfind('\n', body.size() - 2)), "\nclick Main.mnuExit\n");

    // Headless replay ends the game with status 0, so every check in the recording matched.
    const ScriptRun replayed = runHeadless(text);
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, "ended\n");
}

TEST_F(Recording, AFileThatCannotBeWrittenIsRefused) {
    std::string error;
    const std::string missing = QDir(folder.path()).filePath("no/such/folder/x").toStdString();
    EXPECT_FALSE(SessionRecorder::open(game, missing, "1", error));
    EXPECT_EQ(error, "cannot write the recording '" + missing + "'");
}

TEST_F(Recording, TheSessionSoFarEndsWithItsStateAndTheTicksSinceTheLastInput) {
    std::string error;
    auto recorder = SessionRecorder::open(game, file(), "1", error);
    ASSERT_TRUE(recorder) << error;
    windows.playerInput().setLog(recorder.get());
    clickObject(FormId::Main, "Image3");
    tick(5);
    // flush writes the input so far with the ticks since it; after finish, the two later ticks get
    // a line of their own, then the state check.
    recorder->flush();
    EXPECT_NE(contents(file()).find("click Main.Image3\ntick 5\n"), std::string::npos);
    tick(2);
    ASSERT_TRUE(recorder->finish(error));
    const std::string text = contents(file());
    EXPECT_NE(text.find("tick 5\ntick 2\nexpect "), std::string::npos) << text;
    EXPECT_EQ(runHeadless(text).status, 0);
}

// Typing is written as the text it settled on before the next tick or other
// input, so a long text costs its length once, not once a keystroke.
TEST_F(Recording, TypingIsWrittenOnceItSettles) {
    std::string error;
    auto recorder = SessionRecorder::open(game, file(), "1", error);
    ASSERT_TRUE(recorder) << error;
    windows.playerInput().setLog(recorder.get());
    pressGo();
    tick(40);
    QLineEdit* box = window(FormId::Say).textBox("txtSend");
    const QString text(2000, QChar('w'));
    QTest::keyClicks(box, text);
    // The tick settles the 2000 typed characters into one type line; the later typing is settled
    // by the menu click and then by finish.
    tick();
    QTest::keyClicks(box, "ab");
    chooseMenu(FormId::Play, "mnuSettings");
    QTest::keyClicks(box, "c");
    ASSERT_TRUE(recorder->finish(error)) << error;
    const std::string written = contents(file());
    const std::string wws(2000, 'w');
    EXPECT_NE(written.find("\ntype Say.txtSend " + wws + "\ntick 1\ntype Say.txtSend " + wws +
                           "ab\nclick Play.mnuSettings\ntype Say.txtSend " + wws + "abc\nexpect "),
              std::string::npos);
    // Three type lines of about 2000 bytes each stay under 12000 bytes; a line per keystroke, some
    // 19 bytes each for 2000 keys, would be near 38000.
    EXPECT_LT(written.size(), 12'000u);
    EXPECT_EQ(runHeadless(written).status, 0);
}

// The most bytes this process may write to a file, as a full disk would
// allow; the signal a longer write raises is ignored, so it fails instead.
class FileSizeLimit {
public:
    // Keeps the old limit and SIGXFSZ handler, ignores the signal and lowers only the soft limit,
    // so a longer write fails with an error instead of ending the process; the destructor restores
    // both.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    rlimit before_{};
    void (*signal_)(int) = nullptr;
};

TEST_F(Recording, AFullDiskIsSaidAtOnceWithItsReasonAndTheGamePlaysOn) {
    std::string error;
    auto recorder = SessionRecorder::open(game, file(), "1", error);
    ASSERT_TRUE(recorder) << error;
    windows.playerInput().setLog(recorder.get());
    std::vector<std::string> heard;
    recorder->onFailed([&heard](const std::string& problem) { heard.push_back(problem); });
    {
        // The limit leaves 40 bytes past the header, so some of the twenty flushed rounds of click
        // and tick must fail.
        const FileSizeLimit full(QFileInfo(QString::fromStdString(file())).size() + 40);
        for (int i = 0; i < 20; ++i) {
            clickObject(FormId::Main, i % 2 ? "Image3" : "Image4");
            tick();
            recorder->flush();
        }
        EXPECT_FALSE(recorder->finish(error));
    }
    // However many flushes fail, onFailed hears the reason once, and finish's error repeats it
    // with the file's name.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard.front(), "File too large");
    EXPECT_EQ(error, "could not write all of the recording '" + file() + "': File too large");
    // Input still works after the failure: the play field shows.
    pressGo();
    EXPECT_EQ(game.state(FormId::Play), FormState::Shown);
}

TEST_F(Recording, ARecordingRefusedAtItsStartLeavesNoFile) {
    std::string error;
    {
        // A limit of zero bytes makes open fail, and it must not leave a file behind.
        const FileSizeLimit full(0);
        EXPECT_FALSE(SessionRecorder::open(game, file(), "1", error));
    }
    EXPECT_EQ(error, "cannot write the recording '" + file() + "'");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(file())));
}

class Replay : public Recording {
protected:
    // Writes the script, then returns either open's error or the report; the player's click
    // between begin and the steps is held back, and each step is followed by a sync so the windows
    // show it.
    std::string replay(const std::string& script, int ticks) {
        { std::ofstream(file()) << script; }
        std::ostringstream report;
        std::string error;
        auto replay = WindowReplay::open(game, windows.playerInput(), file(), report, error);
        if (!replay) return error;
        replay->begin();
        // The player's own click is held back while the replay plays.
        clickObject(FormId::Main, "Image1");
        for (int i = 0; i < ticks; ++i) {
            replay->step();
            windows.sync();
        }
        replay->finish();
        return report.str();
    }
};

TEST_F(Replay, SaysWhetherTheStateMatchedAndThenGivesThePlayerControl) {
    const struct {
        std::string check;
        std::string report;
    } cases[] = {
        {"Main.Character.Caption=Clover", "replay: the state matched the recording\n"},
        {"Main.Character.Caption=Rook",
         "replay: the state differs from the recording: " + file() +
             ":4: expected Main.Character.Caption=Rook, got Clover\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.check);
        game[start::Character].caption = "Ember";
        const std::string report =
            replay("clock 16\nclick Main.Image4\ntick 3\nexpect " + c.check + "\nclick Main.mnuExit\n", 6);
        EXPECT_EQ(report, c.report);
        // The exit click after the check is not replayed, and afterwards the player's own Image1
        // click takes effect.
        EXPECT_FALSE(ended);  // the input after the last check is not replayed
        clickObject(FormId::Main, "Image1");
        EXPECT_EQ(game[start::Character].caption, "Fennel");
    }
}

// The windows read a recording through the driver's own reader and
// commands, as headless does: the same line ends, numbers, limits and rules.
TEST_F(Replay, ReadsEveryLineAsTheDriverDoes) {
    // Covers CRLF line ends, a number beyond 0..1000000000, a clock after a tick, a line of
    // 1048577 characters, a control character shown escaped, and a set command, which a recording
    // may not hold.
    const std::string header = "# Turnip Trek 2 1, clock period 16 ms, recorded today\r\n";
    const struct {
        std::string script;
        std::string report;
    } cases[] = {
        {header + "clock 16\r\nclick Main.Image4\r\ntick 3\r\nexpect Main.Character.Caption=Clover "
                  "Say.State=unloaded\r\n",
         "replay: the state matched the recording\n"},
        {"clock 16\ntick 9223372036854775807\nexpect Main.State=shown\n",
         "replay: " + file() + ":2: number 9223372036854775807 is outside 0..1000000000\n"},
        {"clock 16\ntick 2\nclock 5\n", "replay: " + file() + ":3: clock comes before the first tick\n"},
        {"clock 16\n" + std::string((1 << 20) + 1, 'x') + "\n",
         "replay: " + file() + ":2: line is longer than 1 MiB\n"},
        {"tick\x1b[2J\n", "replay: " + file() + ":1: unknown command 'tick\\x1b[2J'\n"},
        {header + "clock 16\nset Energy 9\nexpect Energy=9\n",
         "replay: " + file() + ":3: a recording may not hold 'set'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 80));
        EXPECT_EQ(replay(c.script, 6), c.report);
        // No refused recording leaves the clock period changed from 16.
        EXPECT_EQ(game.clockPeriodMs(), 16);
    }
}

TEST_F(Replay, ARecordingCutShortSaysSo) {
    // A recording with no expect line replays its input, which leaves Clover, but has nothing to
    // compare.
    EXPECT_EQ(replay("clock 16\nclick Main.Image4\ntick 2\n", 5),
              "replay: the recording ended with no state to compare\n");
    EXPECT_EQ(game[start::Character].caption, "Clover");
    // Only 5 steps are given for a 50-tick recording, so finish reports the end coming before the
    // check.
    EXPECT_EQ(replay("clock 16\ntick 50\nexpect Main.State=shown\n", 5),
              "replay: the program ended before the end of the recording\n");
    // An unknown command is reported with its line within the first step.
    EXPECT_EQ(replay("clock 16\nwalk\n", 1), "replay: " + file() + ":2: unknown command 'walk'\n");
}

}  // namespace
}  // namespace tt::testing
