// The player's preferences: written, read back by the next run, and a file
// that cannot be used costing one line and the defaults.

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

#include "desktop/preferences.h"
#include "desktop/zoom_fit.h"
#include "tests/widgets/window_fixture.h"

namespace tt::testing {
namespace {

// Preferences in a folder of their own.
class PreferencesFile : public ::testing::Test {
protected:
    // Points QSettings' user-scope native files at the temporary folder, so every Preferences made
    // in these tests reads and writes there; the destructor points them back at the home .config
    // folder.
    PreferencesFile() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path()); }
    ~PreferencesFile() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QDir::homePath() + QStringLiteral("/.config"));
    }
    // The file the tests expect Preferences to use; write() makes its subfolder first and replaces
    // the whole file with the given text.
    QString file() const { return folder.filePath(QStringLiteral("turnip-trek/turnip-trek.conf")); }
    void write(const QByteArray& text) {
        ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("turnip-trek"))));
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

    QTemporaryDir folder;
    // Gathers what Preferences reports about files it cannot use or keep; a test that provokes
    // nothing expects it empty.
    std::ostringstream problems;
};

TEST_F(PreferencesFile, WhatOneRunChoosesTheNextReads) {
    {
        Preferences first(problems);
        // A fresh folder holds no zoom (nullopt), no fullscreen, and pause in background and sound
        // both on.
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
    KeyBindings chosen = KeyBindings::preset(KeyPreset::LeftHand);
    // Rebinding Act's alternate slot makes the saved bindings differ from the left-hand preset
    // they started from, so reading back a preset would not pass.
    chosen.bind(KeyAction::Act, 1, pressedKey(24, Qt::Key_Q, {}));
    {
        Preferences first(problems);
        EXPECT_EQ(first.keyBindings(), KeyBindings::preset(KeyPreset::Classic));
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
    const KeyBindings classic = KeyBindings::preset(KeyPreset::Classic);
    // Each line spoils jump in its own way: a key of two fields, a word before a good key, and a
    // lone key where the walk-left line beside it holds two.
    for (const char* broken : {"keys/jump=52:90\n", "keys/jump=banana 0:0:0\n", "keys/jump=52:90:0\n"}) {
        SCOPED_TRACE(broken);
        write(QByteArray("[General]\nkeys/walk-left=38:65:0 113:16777234:0\n") + broken);
        std::ostringstream said;
        const Preferences read(said);
        // Jump falls back to its classic main key while walk-left, from the same file, keeps what
        // was written, so one unreadable action costs no other.
        EXPECT_EQ(read.keyBindings().key(KeyAction::Jump, 0), classic.key(KeyAction::Jump, 0));
        EXPECT_EQ(read.keyBindings().key(KeyAction::WalkLeft, 0), (BoundKey{38, Qt::Key_A, {}}));
        const std::string told = said.str();
        EXPECT_NE(told.find("hold no keys/jump the game can use; using the default"), std::string::npos) << told;
        // One unreadable action gives exactly one line of complaint.
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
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
        EXPECT_FALSE(read.fullScreen());
        const std::string told = said.str();
        EXPECT_NE(told.find(c.said), std::string::npos) << told;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    }
}

TEST_F(PreferencesFile, AFileThatCannotBeWrittenIsSaidOnce) {
    // The configuration folder's place is taken by a file.
    QFile blocker(folder.filePath(QStringLiteral("turnip-trek")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Preferences read(problems);
    read.setZoom(3);
    read.setFullScreen(true);
    // Two settings are changed, yet the failure is said only once.
    EXPECT_EQ(problems.str(), "turnip-trek: cannot keep the preferences in " + file().toStdString() + "\n");
    EXPECT_EQ(read.zoom(), 3) << "the run goes on with the player's choice";
}

TEST_F(PreferencesFile, TheRememberedZoomComesDownQuietlyToWhatFits) {
    Game game(gameForms(), EmbeddedPictures::instance());
    game.start();
    std::ostringstream warnings;
    const int fits = startingZoom(game, std::nullopt, std::nullopt, warnings);
    EXPECT_EQ(startingZoom(game, std::nullopt, kHighestZoom, warnings), fits);
    EXPECT_EQ(startingZoom(game, std::nullopt, kLowestZoom, warnings), kLowestZoom);
    EXPECT_EQ(warnings.str(), "");
    EXPECT_EQ(startingZoom(game, 1, kHighestZoom, warnings), 1) << "--zoom is the player's for one run";
}

// The zoom, the place and fullscreen a run leaves the play field with, the
// next opens it with.
TEST_F(PreferencesFile, TheWindowsOpenAsTheyWereLeft) {
    Preferences preferences(problems);
    const QPoint corner(120, 90);
    // One Preferences serves both passes: the first zooms, moves the play field, closes and
    // reopens it, then turns fullscreen on; the second, with a new game and windows, must open the
    // play field fullscreen.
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
        if (again) break;
        windows.zoom().setZoom(2);
        play->move(corner);
        windows.playerInput().closeBox(FormId::Play);
        // Runs pending deferred deletes, so anything the close scheduled with deleteLater is
        // destroyed before the play field is opened again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        play = go();
        EXPECT_EQ(play->frameGeometry().topLeft(), corner) << "opened again where it was left";
        windows.zoom().toggleFullScreen();
    }
    // A fresh reader sees the zoom and corner the windows left behind.
    const Preferences next(problems);
    EXPECT_EQ(next.zoom(), 2);
    EXPECT_EQ(next.playFieldCorner(), corner);
    EXPECT_EQ(problems.str(), "");
}

}  // namespace
}  // namespace tt::testing
