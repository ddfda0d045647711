// The player's preferences: written, read back by the next run, and a file
// that cannot be used costing one line and the defaults.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "desktop/files/preferences.h"
#include "desktop/windows/window_sizes.h"
#include "desktop/paint/zoom_fit.h"
#include "tests/desktop/window_fixture.h"

namespace tt::testing {
namespace {

// Preferences in a folder of their own.
class PreferencesFile : public ::testing::Test {
protected:
    // The saved value is restored by the destructor. The body runs after every member is built, so
    // `folder` already exists when its path becomes XDG_CONFIG_HOME. Each Preferences built in a
    // test therefore reads and writes under this test's own temporary folder.
    PreferencesFile() : config_(qgetenv("XDG_CONFIG_HOME")) { qputenv("XDG_CONFIG_HOME", folder.path().toUtf8()); }
    ~PreferencesFile() override { qputenv("XDG_CONFIG_HOME", config_); }
    // Where the tests expect Preferences to keep its file under XDG_CONFIG_HOME. `write` puts text
    // here, and the link and FIFO cases build their special files here.
    QString file() const { return folder.filePath(QStringLiteral("turnip-trek/turnip-trek.conf")); }
    void write(const QByteArray& text) {
        // `mkpath` is needed because the app's folder does not exist yet in a fresh temporary
        // directory. An ASSERT in this void helper only leaves the helper; the test goes on with
        // the failure recorded.
        ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("turnip-trek"))));
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // `out` closes when the helper returns, so the text is on disk before the next Preferences
        // reads it.
        out.write(text);
    }

    QTemporaryDir folder;
    // Collects every line Preferences reports. Tests that expect no trouble compare it with an
    // empty string.
    std::ostringstream problems;

private:
    // Declared last and set in the initialiser list, so it holds the caller's value before the
    // constructor body overwrites the variable.
    QByteArray config_;
};

TEST_F(PreferencesFile, WhatOneRunChoosesTheNextReads) {
    {
        Preferences first(problems);
        // The defaults a run sees with no file: no remembered zoom, windowed, pausing in the
        // background, sound on.
        EXPECT_EQ(first.zoom(), std::nullopt);
        EXPECT_FALSE(first.fullScreen());
        EXPECT_TRUE(first.pauseInBackground());
        EXPECT_TRUE(first.soundOn());
        first.setZoom(4);
        first.setFullScreen(true);
        first.setPauseInBackground(false);
        first.setSoundOn(false);
    }
    const Preferences next(problems);
    EXPECT_EQ(next.zoom(), 4);
    EXPECT_TRUE(next.fullScreen());
    EXPECT_FALSE(next.pauseInBackground());
    EXPECT_FALSE(next.soundOn());
    EXPECT_EQ(problems.str(), "");
}

// The keys and the choice of keeping sessions come back as they were left;
// an action whose keys cannot be read keeps its classic ones, and says so
// once.
TEST_F(PreferencesFile, TheKeysComeBackAndABrokenOneIsItsDefault) {
    KeyBindings chosen = presetBindings(KeyPreset::LeftHand);
    // Rebinding Act's alternate slot (1) to Q makes `chosen` differ from every preset, so reading
    // it back cannot pass by matching a preset by chance.
    chosen.bind(KeyAction::Act, 1, pressedKey(24, Qt::Key_Q, {}));
    {
        Preferences first(problems);
        EXPECT_EQ(first.keyBindings(), presetBindings(KeyPreset::Classic));
        EXPECT_TRUE(first.keepSessions());
        first.setKeyBindings(chosen);
        first.setKeepSessions(false);
    }
    {
        const Preferences next(problems);
        EXPECT_EQ(next.keyBindings(), chosen);
        EXPECT_FALSE(next.keepSessions());
        EXPECT_EQ(problems.str(), "");
    }
    const KeyBindings classic = presetBindings(KeyPreset::Classic);
    // Each valid entry shown holds two space-separated triples. The broken ones hold a pair, a
    // word, or one triple alone.
    for (const char* broken : {"keys/jump=52:90\n", "keys/jump=banana 0:0:0\n", "keys/jump=52:90:0\n"}) {
        SCOPED_TRACE(broken);
        write(QByteArray("[General]\nkeys/walk-left=38:65:0 113:16777234:0\n") + broken);
        std::ostringstream said;
        const Preferences read(said);
        EXPECT_EQ(read.keyBindings().key(KeyAction::Jump, 0), classic.key(KeyAction::Jump, 0));
        EXPECT_EQ(read.keyBindings().key(KeyAction::WalkLeft, 0), (BoundKey{38, Qt::Key_A, {}}));
        const std::string told = said.str();
        EXPECT_NE(told.find("hold no keys/jump the game can use; using the default"), std::string::npos) << told;
        // Exactly one newline: the broken action is reported once, and the valid one not at all.
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    }
}

// Keys the windows keep for themselves are refused in the file as in the
// Controls window: the action keeps its classic keys.
TEST_F(PreferencesFile, AKeyTheWindowsKeepIsRefusedOnReading) {
    const KeyBindings classic = presetBindings(KeyPreset::Classic);
    const struct {
        const char* keys;
        bool refused;
    } cases[] = {
        {"58:77:0 0:0:0", true},                // M
        {"0:0:0 67:16777264:0", true},          // F1 as the alternate
        {"68:16777265:0 0:0:0", true},          // F2
        {"9:16777216:67108864 0:0:0", true},    // Esc, even with Ctrl
        {"58:77:67108864 0:0:0", false},        // Ctrl+M is no sound key
    };
    // Each case writes only `keys/jump`. A refused value must leave the whole binding set equal to
    // Classic, alternates included.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        write(QByteArray("[General]\nkeys/jump=") + c.keys + "\n");
        std::ostringstream said;
        const Preferences read(said);
        const std::string told = said.str();
        if (c.refused) {
            EXPECT_EQ(read.keyBindings(), classic);
            EXPECT_NE(told.find("hold no keys/jump the game can use; using the default"), std::string::npos) << told;
        } else {
            // The modifier 67108864 is read back as Qt::ControlModifier. M is refused only bare,
            // while Esc is refused with Ctrl as well.
            EXPECT_EQ(read.keyBindings().key(KeyAction::Jump, 0), (BoundKey{58, Qt::Key_M, Qt::ControlModifier}));
            EXPECT_EQ(told, "");
        }
    }
}

// Only a regular file, or a link to one, is read or written: in the place
// of a device, a FIFO (which would never answer), a folder or a link to
// nothing, the defaults, one line, and nothing written.
TEST_F(PreferencesFile, OnlyARegularFileOrALinkToOneIsUsed) {
    const QString place = file();
    // Only the folder is made; each case then builds its own kind of thing at `place`.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(place).path()));
    // The target lies outside the app's folder. A link can then dangle, or point at a regular
    // file, without the target being the place itself.
    const QString target = folder.filePath(QStringLiteral("elsewhere.conf"));
    const struct {
        const char* what;
        std::function<bool()> make;
        const char* said;  // nothing when it is used
    } cases[] = {
        {"a link to a device", [&] { return QFile::link(QStringLiteral("/dev/null"), place); }, "not a regular file"},
        {"a FIFO", [&] { return ::mkfifo(QFile::encodeName(place).constData(), 0600) == 0; }, "not a regular file"},
        {"a folder", [&] { return QDir().mkdir(place); }, "not a regular file"},
        {"a link to nothing", [&] { return QFile::link(target, place); }, "a link to nothing"},
        {"a link to a regular file", [&] {
             QFile out(target);
             // The comma expression closes the file inside the `&&` chain, so its text is flushed
             // before the link to it is made.
             return out.open(QIODevice::WriteOnly) && out.write("[General]\nzoom=2\n") > 0 && (out.close(), true) &&
                    QFile::link(target, place);
         }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(place).removeRecursively();
        QFile::remove(place);
        QFile::remove(target);
        ASSERT_TRUE(c.make());
        // Comparing the kind of entry before and after the setters catches a save that puts a new
        // regular file where a link or special file stood.
        const QFileInfo before(place);
        std::ostringstream said;
        Preferences read(said);
        read.setZoom(3);
        read.setSoundOn(false);
        const QFileInfo after(place);
        EXPECT_EQ(after.isSymLink(), before.isSymLink()) << "the place itself is never replaced";
        EXPECT_EQ(after.isFile(), before.isFile());
        if (!c.said) {
            EXPECT_EQ(said.str(), "");
            // A fresh Preferences reading zoom 3 proves the write reached the target through the
            // link.
            EXPECT_EQ(Preferences(said).zoom(), 3) << "written through the link";
            continue;
        }
        EXPECT_EQ(read.zoom(), 3) << "the run goes on with the player's choice";
        EXPECT_EQ(said.str(), "turnip-trek: cannot use the preferences '" + place.toStdString() + "': " + c.said +
                                  "; using the defaults and keeping nothing\n");
        EXPECT_FALSE(QFileInfo::exists(target)) << "nothing was written through a link to nothing";
        // A fresh read finds no zoom, so the refused place kept nothing from the setters above.
        EXPECT_EQ(Preferences(said).zoom(), std::nullopt);
    }
}

TEST_F(PreferencesFile, WhatCannotBeUsedCostsOneLineAndTheDefaults) {
    const struct {
        QByteArray text;
        const char* said;
    } cases[] = {
        {"[General]\nzoom=banana\nfullscreen=maybe\n", "hold no fullscreen the game can use"},
        {"[General]\nzoom=9\n", "hold no zoom the game can use"},
        {"[General]\nzoom=2\nfullscreen=maybe\n", "hold no fullscreen the game can use"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        write(c.text);
        std::ostringstream said;
        const Preferences read(said);
        // Every case falls back to windowed, whatever else in the file could be read.
        EXPECT_FALSE(read.fullScreen());
        const std::string told = said.str();
        EXPECT_NE(told.find(c.said), std::string::npos) << told;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    }
}

TEST_F(PreferencesFile, AFileThatCannotBeWrittenIsSaidOnce) {
    // The configuration folder's place is taken by a file.
    QFile blocker(folder.filePath(QStringLiteral("turnip-trek")));
    // A plain file named like the app's folder means the folder for the preferences file can never
    // be made.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Preferences read(problems);
    read.setZoom(3);
    read.setFullScreen(true);
    // Two setters both fail to store, yet only one line is written.
    EXPECT_EQ(problems.str(), "turnip-trek: cannot keep the preferences in '" + file().toStdString() + "'\n");
    EXPECT_EQ(read.zoom(), 3) << "the run goes on with the player's choice";
}

TEST_F(PreferencesFile, TheRememberedZoomComesDownQuietlyToWhatFits) {
    Game game(gameForms(), EmbeddedPictures::instance());
    game.start();
    std::ostringstream warnings;
    // Neither a command-line zoom nor a remembered one gives the largest zoom that fits, the
    // yardstick for the next lines.
    const int fits = startingZoom(game, std::nullopt, std::nullopt, warnings);
    EXPECT_EQ(startingZoom(game, std::nullopt, kHighestZoom, warnings), fits);
    EXPECT_EQ(startingZoom(game, std::nullopt, kLowestZoom, warnings), kLowestZoom);
    EXPECT_EQ(warnings.str(), "");
    // A zoom given for this run wins over the remembered one, even when it is the lowest.
    EXPECT_EQ(startingZoom(game, 1, kHighestZoom, warnings), 1) << "--zoom is the player's for one run";
}

// The zoom, the place and fullscreen a run leaves the play field with, the
// next opens it with.
TEST_F(PreferencesFile, TheWindowsOpenAsTheyWereLeft) {
    // One Preferences outlives both rounds. The second WindowSet opens from what the first left in
    // it.
    Preferences preferences(problems);
    const QPoint corner(120, 90);
    for (bool again : {false, true}) {
        SCOPED_TRACE(again);
        Game game(gameForms(), EmbeddedPictures::instance());
        game.start();
        WindowSet windows(game, 1);
        windows.remember(&preferences);
        windows.sync();
        const auto go = [&windows] {
            windows.window(FormId::Main)->button("Command1")->click();
            return windows.window(FormId::Play);
        };
        FormWindow* play = go();
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->fullScreen(), again);
        // The second round only checks that fullscreen was remembered, then stops before changing
        // anything.
        if (again) break;
        windows.zoom().setZoom(2);
        play->move(corner);
        windows.playerInput().closeBox(FormId::Play);
        // Delivers pending deferred deletes, so a window closed with deleteLater is gone before
        // `go()` opens the play field again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        play = go();
        EXPECT_EQ(play->frameGeometry().topLeft(), corner) << "opened again where it was left";
        windows.zoom().toggleFullScreen();
    }
    // A fresh object reads the file, proving zoom and corner were written and not only held in
    // `preferences`.
    const Preferences next(problems);
    EXPECT_EQ(next.zoom(), 2);
    EXPECT_EQ(next.playFieldCorner(), corner);
    EXPECT_EQ(problems.str(), "");
}

}  // namespace
}  // namespace tt::testing
