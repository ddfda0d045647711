// Recording a session played in the windows, and replaying one there: what
// the recording holds, that it replays headless to the same state, and that
// a replay holds the player's own input back until it has come to its end.

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>

#include "desktop/game_clock.h"
#include "desktop/keys/key_bindings.h"
#include "desktop/replay_controls.h"
#include "desktop/files/session_recorder.h"
#include "script/expectations.h"
#include "desktop/files/window_replay.h"
#include "forms/game_forms.h"
#include "level/start_layout.h"
#include "tests/core/script_run.h"
#include "tests/desktop/window_fixture.h"
#include "web/page_api.h"

namespace tt::testing {
namespace {

std::string contents(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The recording with each `expect` line cut to its command word.
std::string withChecksCut(const std::string& text) {
    std::istringstream lines(text);
    std::string cut;
    for (std::string line; std::getline(lines, line);)
        cut += (line.starts_with("expect ") ? "expect" : line) + "\n";
    return cut;
}

ScriptRun runHeadless(const std::string& script) {
    Game game(gameForms(), EmbeddedPictures::instance());
    game.start();
    return runScript(game, script, "session");
}

class Recording : public WindowTest {
protected:
    std::string file() const { return QDir(folder.path()).filePath("session.txt").toStdString(); }
    QTemporaryDir folder;
};

TEST_F(Recording, EveryKindOfInputIsWrittenAndReplaysToTheSameEnd) {
    std::string error;
    auto recorder = SessionRecorder::open(game, file(), "1.2.3", error);
    ASSERT_TRUE(recorder) << error;
    windows.playerInput().addLog(recorder.get());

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
    EXPECT_EQ(text.rfind("# turnip-trek recording 2\n# Turnip Trek 2 1.2.3, clock period 16 ms, recorded ", 0),
              0u)
        << text;
    // The state is checked before the play field closes and before the game
    // ends, while the state of the play is still there to check.
    const std::string body = text.substr(text.find("\nclock 16\n"));
    EXPECT_EQ(withChecksCut(body),
              "\nclock 16\nclick Main.Image4\ntick 3\nclick Main.Command1\ntick 40\n"
              "key Play 39\nkey Play 90\ntick 12\n"
              "type Say.txtSend hi\nclick Play.mnuSettings\n"
              "scroll Settings.SpeedBar 4\nclick Settings.cmdOK\ntick 7\nexpect\nclose Play\n"
              "tick 2\nexpect\nclick Main.mnuExit\n")
        << text;
    EXPECT_NE(body.find(" Play.State=shown GX.State=hidden Settings.State=hidden Say.State=shown\nclose Play\n"),
              std::string::npos)
        << text;
    EXPECT_NE(body.find(" Play.State=hidden"), std::string::npos) << text;

    const ScriptRun replayed = runHeadless(text);
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, "ended\n");
}

// The page records through the same session layer: the same inputs at the
// same ticks, played in the windows and through the page's C API, make the
// same recording line for line, all but the line with the date.
TEST_F(Recording, ThePageWritesTheSameRecordingForTheSameInputs) {
    std::string error;
    auto recorder = SessionRecorder::open(game, file(), TT_VERSION, error);
    ASSERT_TRUE(recorder) << error;
    windows.playerInput().addLog(recorder.get());
    tt_start(16, "today");
    const auto id = [](FormId form) { return static_cast<int>(form); };
    const auto both = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            tick();
            recorder->afterTicks();
            tt_tick();
        }
    };

    clickObject(FormId::Main, "Image4");
    // The middle of Image4, in pixels.
    tt_click_at(id(FormId::Main), (2040 + 135) / 15, (1800 + 225) / 15);
    both(3);
    pressGo();
    tt_click(id(FormId::Main), "Command1");
    both(40);
    QTest::keyClick(window(FormId::Play).clientArea(), Qt::Key_Right);
    tt_key(id(FormId::Play), 39);
    both(50);
    QTest::keyClicks(window(FormId::Say).textBox("txtSend"), "hi");
    tt_type(id(FormId::Say), 0, "h");
    tt_type(id(FormId::Say), 0, "hi");
    chooseMenu(FormId::Play, "mnuSettings");
    tt_click(id(FormId::Play), "mnuSettings");
    window(FormId::Settings).scrollBar("SpeedBar")->setValue(4);
    tt_scroll(id(FormId::Settings), 0, 4);
    window(FormId::Settings).button("cmdOK")->click();
    tt_click(id(FormId::Settings), "cmdOK");
    both(7);
    window(FormId::Play).close();
    tt_close(id(FormId::Play));
    both(2);
    chooseMenu(FormId::Main, "mnuExit");
    tt_click(id(FormId::Main), "mnuExit");
    ASSERT_TRUE(ended);
    ASSERT_TRUE(recorder->finish(error)) << error;

    const auto lines = [](const std::string& text) {
        std::vector<std::string> kept;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.find(", recorded ") == std::string::npos) kept.push_back(line);
        return kept;
    };
    const std::string desktop = contents(file());
    const std::string page = tt_recording();
    EXPECT_EQ(lines(page), lines(desktop)) << page << "\n----\n" << desktop;
    EXPECT_NE(page.find("\nexpect "), std::string::npos) << page;
}

TEST_F(Recording, AFileThatCannotBeWrittenIsRefused) {
    std::string error;
    const std::string missing = QDir(folder.path()).filePath("no/such/folder/x").toStdString();
    EXPECT_FALSE(SessionRecorder::open(game, missing, "1", error));
    EXPECT_EQ(error, "cannot write the recording '" + missing + "': No such file or directory");
}

TEST_F(Recording, TheSessionSoFarEndsWithItsStateAndTheTicksSinceTheLastInput) {
    std::string error;
    auto recorder = SessionRecorder::open(game, file(), "1", error);
    ASSERT_TRUE(recorder) << error;
    windows.playerInput().addLog(recorder.get());
    clickObject(FormId::Main, "Image3");
    tick(5);
    recorder->flush();
    EXPECT_NE(contents(file()).find("click Main.Image3\ntick 5\n"), std::string::npos);
    tick(2);
    ASSERT_TRUE(recorder->finish(error));
    const std::string text = contents(file());
    EXPECT_NE(text.find("tick 5\ntick 2\nexpect "), std::string::npos) << text;
    EXPECT_EQ(runHeadless(text).status, 0);
}

// Every second of game time the state is checked, so a replay that goes
// another way fails near where it left the recording, and says when.
TEST_F(Recording, TheStateIsCheckedEverySecondSoAMovedInputFailsThere) {
    std::string error;
    auto recorder = SessionRecorder::open(game, file(), "1", error);
    ASSERT_TRUE(recorder) << error;
    windows.playerInput().addLog(recorder.get());
    const auto play = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            tick();
            recorder->afterTicks();
        }
    };
    pressGo();
    play(50);
    QTest::keyClick(window(FormId::Play).clientArea(), Qt::Key_Z);
    play(150);
    ASSERT_TRUE(recorder->finish(error));
    const std::string text = contents(file());
    // 63 ticks of 16 ms are the first to make a second.
    EXPECT_NE(withChecksCut(text).find("click Main.Command1\ntick 50\nkey Play 90\ntick 13\nexpect\n"
                                       "tick 63\nexpect\ntick 63\nexpect\ntick 11\nexpect\n"),
              std::string::npos)
        << text;

    // The jump is under way at the check, which names all that differs;
    // the jump left out, or moved by one tick after the check, still
    // changes what input the game took when.
    const struct {
        std::string played;
        std::string failure;
    } changes[] = {
        {"tick 51\nkey Play 90\ntick 12\n",
         "session:9: at tick 63: expected JumpStep=13, got 12; expected InputTrail=[0-9a-f]{8}, got "
         "[0-9a-f]{8}; expected Play.You.Top=1150, got 1070\n"},
        {"tick 50\ntick 13\n", "session:8: at tick 63: expected JumpStep=13, got 0; .*\n"},
        {"tick 50\nkey Play 90\ntick 13\n", ""},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.played);
        const ScriptRun replayed = runHeadless(
            std::regex_replace(text, std::regex("tick 50\nkey Play 90\ntick 13\n"), change.played));
        EXPECT_EQ(replayed.status, change.failure.empty() ? 0 : 1);
        EXPECT_TRUE(std::regex_match(replayed.err, std::regex(change.failure))) << replayed.err;
    }
}

// With the left hand's keys the game is given its own codes, held keys
// repeat, a key of the game's bound to nothing gives nothing, and the
// recording replays headless as any other.
TEST_F(Recording, BoundKeysReachTheGameAsItsOwnCodes) {
    std::string error;
    auto recorder = SessionRecorder::open(game, file(), "1", error);
    ASSERT_TRUE(recorder) << error;
    windows.playerInput().addLog(recorder.get());
    KeyBindings leftHand = presetBindings(KeyPreset::LeftHand);
    leftHand.bind(KeyAction::Jump, 1, pressedKey(24, Qt::Key_Q, {}));  // Z is bound to nothing now
    windows.keys().setBindings(leftHand);
    pressGo();
    tick(40);
    const auto press = [this](std::uint32_t scanCode, int key, bool repeat = false) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, scanCode, 0, 0, QString(), repeat);
        QApplication::sendEvent(window(FormId::Play).clientArea(), &event);
        tick(12);
    };
    press(38, Qt::Key_A);        // walk left
    press(38, Qt::Key_A, true);  // held
    press(40, Qt::Key_D);        // walk right
    press(25, Qt::Key_W);        // climb up
    press(65, Qt::Key_Space);    // jump
    press(26, Qt::Key_E);        // act
    press(52, Qt::Key_Z);        // nothing
    press(24, Qt::Key_Q);        // jump
    press(113, Qt::Key_Left);    // walk left, the alternate
    press(30, Qt::Key_U);        // a key the game has no use for, as ever
    ASSERT_TRUE(recorder->finish(error));
    const std::string text = contents(file());
    std::string keys;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("key ")) keys += line.substr(4) + ",";
    EXPECT_EQ(keys, "Play 37,Play 37,Play 39,Play 38,Play 90,Play 32,Play 90,Play 37,Play 85,") << text;
    const ScriptRun replayed = runHeadless(text);
    EXPECT_EQ(replayed.status, 0) << replayed.err;
}

// Typing is written once, as the text it settled on, when the box loses the
// focus, before any other input, before a check and at the end: a long text
// costs its length once, not once a keystroke, at any speed of typing.
TEST_F(Recording, TypingIsWrittenOnceItSettles) {
    std::string error;
    auto recorder = SessionRecorder::open(game, file(), "1", error);
    ASSERT_TRUE(recorder) << error;
    windows.playerInput().addLog(recorder.get());
    pressGo();
    tick(40);
    QLineEdit* box = window(FormId::Say).textBox("txtSend");
    const QString text(2000, QChar('w'));
    QTest::keyClicks(box, text);
    tick();
    QTest::keyClicks(box, "ab");
    tick(2);
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &left);
    QTest::keyClicks(box, "c");
    tick(3);
    chooseMenu(FormId::Play, "mnuSettings");
    QTest::keyClicks(box, "d");
    ASSERT_TRUE(recorder->finish(error)) << error;
    const std::string written = contents(file());
    const std::string wws(2000, 'w');
    EXPECT_NE(written.find("\nclick Main.Command1\ntick 43\ntype Say.txtSend " + wws + "ab\ntick 3\n"
                           "type Say.txtSend " + wws + "abc\nclick Play.mnuSettings\n"
                           "type Say.txtSend " + wws + "abcd\nexpect "),
              std::string::npos)
        << written.substr(0, 300);
    EXPECT_LT(written.size(), 12'000u);
    EXPECT_EQ(runHeadless(written).status, 0);
}

// A player typing at 60 ms a key: the text goes out with each check, once a
// second of game time, never once a key.
TEST_F(Recording, TypingAtAHumanPaceIsWrittenOnceACheck) {
    std::string error;
    auto recorder = SessionRecorder::open(game, file(), "1", error);
    ASSERT_TRUE(recorder) << error;
    windows.playerInput().addLog(recorder.get());
    pressGo();
    QLineEdit* box = window(FormId::Say).textBox("txtSend");
    for (int i = 0; i < 300; ++i) {
        QTest::keyClick(box, 'a' + i % 26);
        for (int t = 0; t < 4; ++t) {  // 64 ms
            tick();
            recorder->afterTicks();
        }
    }
    ASSERT_TRUE(recorder->finish(error)) << error;
    const std::string written = contents(file());
    int typed = 0;
    int checks = 0;
    std::istringstream lines(written);
    for (std::string line; std::getline(lines, line);) {
        typed += line.starts_with("type ");
        checks += line.starts_with("expect ");
    }
    // One before each check that came after a key, the last one included.
    EXPECT_LE(typed, checks);
    EXPECT_GE(typed, 19);
    EXPECT_LE(typed, 21);
    EXPECT_EQ(runHeadless(written).status, 0);
}

// The most bytes this process may write to a file, as a full disk would
// allow; the signal a longer write raises is ignored, so it fails instead.
class FileSizeLimit {
public:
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
    windows.playerInput().addLog(recorder.get());
    std::vector<std::string> heard;
    recorder->onFailed([&heard](const std::string& problem) { heard.push_back(problem); });
    {
        const FileSizeLimit full(QFileInfo(QString::fromStdString(file())).size() + 40);
        for (int i = 0; i < 20; ++i) {
            clickObject(FormId::Main, i % 2 ? "Image3" : "Image4");
            tick();
            recorder->flush();
        }
        EXPECT_FALSE(recorder->finish(error));
    }
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard.front(), "File too large");
    EXPECT_EQ(error, "could not write all of the recording '" + file() + "': File too large");
    pressGo();
    EXPECT_EQ(game.state(FormId::Play), FormState::Shown);
}

TEST_F(Recording, ARecordingRefusedAtItsStartLeavesNoFile) {
    std::string error;
    {
        const FileSizeLimit full(0);
        EXPECT_FALSE(SessionRecorder::open(game, file(), "1", error));
    }
    EXPECT_EQ(error, "cannot write the recording '" + file() + "': File too large");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(file())));
}

class Replay : public Recording {
protected:
    std::string replay(const std::string& script, int ticks) {
        { std::ofstream(file()) << script; }
        std::ostringstream report;
        std::string error;
        auto replay = openWindowReplay(game, windows.playerInput(), file(), report, error);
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
             ":4: at tick 9: expected Main.Character.Caption=Rook, got Clover\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.check);
        game[start::Character].caption = "Ember";
        const std::string report =
            replay("clock 16\nclick Main.Image4\ntick 3\nexpect " + c.check + "\nclick Main.mnuExit\n", 6);
        EXPECT_EQ(report, c.report);
        EXPECT_FALSE(ended);  // the input after the last check is not replayed
        clickObject(FormId::Main, "Image1");
        EXPECT_EQ(game[start::Character].caption, "Fennel");
    }
}

// The windows read a recording through the driver's own reader and
// commands, as headless does: the same line ends, numbers, limits and rules.
TEST_F(Replay, ReadsEveryLineAsTheDriverDoes) {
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
        // Whatever the first line says, a replayed file only plays.
        {"clock 16\nset Energy 9\nexpect Energy=9\n", "replay: " + file() + ":2: a recording may not hold 'set'\n"},
        {"\n# turnip-trek recording 2\nprint Energy\n",
         "replay: " + file() + ":3: a recording may not hold 'print'\n"},
        {"# Turnip Trek 2 1, clock period 16 ms\nscreenshot Main " + file() + ".png\n",
         "replay: " + file() + ":2: a recording may not hold 'screenshot'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 80));
        EXPECT_EQ(replay(c.script, 6), c.report);
        EXPECT_EQ(game.clockPeriodMs(), 16);
    }
}

TEST_F(Replay, ARecordingCutShortSaysSo) {
    EXPECT_EQ(replay("clock 16\nclick Main.Image4\ntick 2\n", 5),
              "replay: the recording ended with no state to compare\n");
    EXPECT_EQ(game[start::Character].caption, "Clover");
    EXPECT_EQ(replay("clock 16\ntick 50\nexpect Main.State=shown\n", 5),
              "replay: the program ended before the end of the recording\n");
    EXPECT_EQ(replay("clock 16\nwalk\n", 1), "replay: " + file() + ":2: unknown command 'walk'\n");
}

// Watching a replay: a band says how far it has come, the keys panel stays
// away, and pause, step, speed and Esc are the watcher's alone.
class WatchedReplay : public Recording {
protected:
    void SetUp() override {
        // The recording ends with the whole state the same input arrives at
        // headless, its input trail included.
        const std::string played = "clock 16\nclick Main.Image4\nclick Main.Command1\ntick 40\nkey Play 39\n"
                                   "tick 22\nexpect Energy=4\ntick 63\n";
        Game headless(gameForms(), EmbeddedPictures::instance());
        headless.start();
        ASSERT_EQ(runScript(headless, played).status, 0);
        const std::string text = "# turnip-trek recording 2\n" + played + stateExpectation(headless) + "\n";
        { std::ofstream(file()) << text; }
        std::string error;
        replay = openWindowReplay(game, windows.playerInput(), file(), report, error);
        ASSERT_TRUE(replay) << error;
        clock.setStep([this] { replay->step(); });
        controls = std::make_unique<ReplayControls>(game, *replay, clock, windows.notes());
        windows.keys().takeFirst([this](const QKeyEvent& key) { return controls->pressed(key); });
        windows.skipKeysPanelOffer();
        replay->begin();
        clock.start();
    }

    void press(Qt::Key key) { QTest::keyClick(window(FormId::Play).clientArea(), key); }
    // Clock ticks as the windows run them, without waiting for real time.
    void run(int ticks) {
        for (int i = 0; i < ticks && replay->playing(); ++i) clock.stepOnce();
    }

    std::ostringstream report;
    std::unique_ptr<tt::Replay> replay;
    GameClock clock{game, [this] {
                        if (controls) controls->afterTicks();
                        windows.sync();
                    }};
    std::unique_ptr<ReplayControls> controls;
};

TEST_F(WatchedReplay, TheBandSaysHowFarItHasComeAndTheKeysPanelStaysAway) {
    run(41);
    ASSERT_EQ(game.state(FormId::Play), FormState::Shown);
    EXPECT_FALSE(windows.notes().overlay().keysPanel);
    EXPECT_EQ(windows.notes().overlay().band,
              QStringLiteral("Replay  0:00 played, 0:01 left, 1×"));
    EXPECT_EQ(windows.notes().overlay().note, QStringLiteral("Space pause, → step, + − speed, Esc play yourself"));
    run(22);
    EXPECT_TRUE(windows.notes().overlay().band.startsWith(QStringLiteral("Replay  0:01 played, 0:00 left")));
}

TEST_F(WatchedReplay, PauseStepAndSpeedChangeNothingOfWhereItArrives) {
    run(41);
    press(Qt::Key_Space);
    EXPECT_TRUE(controls->paused());
    EXPECT_EQ(windows.notes().overlay().band, QStringLiteral("Replay paused  0:00 played, 0:01 left, 1×"));
    const long long before = replay->ticksPlayed();
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(replay->ticksPlayed(), before + 2);
    press(Qt::Key_P);
    EXPECT_FALSE(controls->paused());
    for (int i = 0; i < 6; ++i) press(Qt::Key_Plus);
    EXPECT_EQ(controls->speedQuarters(), 32);
    EXPECT_TRUE(windows.notes().overlay().band.contains(QStringLiteral("8×")));
    for (int i = 0; i < 9; ++i) press(Qt::Key_Minus);
    EXPECT_EQ(controls->speedQuarters(), 1);
    EXPECT_TRUE(windows.notes().overlay().band.contains(QStringLiteral("¼×")));
    run(200);
    EXPECT_EQ(report.str(), "replay: the state matched the recording\n");
    EXPECT_TRUE(windows.notes().overlay().band.isEmpty());
    EXPECT_EQ(controls->speedQuarters(), 4);
    EXPECT_TRUE(windows.notes().overlay().note.startsWith(QStringLiteral("Replay: the state matched")));
}

TEST_F(WatchedReplay, EscHandsTheGameToThePlayer) {
    run(50);
    press(Qt::Key_Escape);
    EXPECT_FALSE(replay->playing());
    EXPECT_EQ(report.str(), "replay: the player took over at tick 50\n");
    EXPECT_TRUE(windows.notes().overlay().band.isEmpty());
    // Now the keys are the game's again.
    const std::uint32_t trail = game.inputTrail();
    press(Qt::Key_Space);
    EXPECT_FALSE(controls->paused());
    EXPECT_NE(game.inputTrail(), trail);
}

}  // namespace
}  // namespace tt::testing
