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
    PreferencesFile() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path()); }
    ~PreferencesFile() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QDir::homePath() + QStringLiteral("/.config"));
    }
    QString file() const { return folder.filePath(QStringLiteral("turnip-trek/turnip-trek.conf")); }
    void write(const QByteArray& text) {
        ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("turnip-trek"))));
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

    QTemporaryDir folder;
    std::ostringstream problems;
};

TEST_F(PreferencesFile, WhatOneRunChoosesTheNextReads) {
    {
        Preferences first(problems);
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        play = go();
        EXPECT_EQ(play->frameGeometry().topLeft(), corner) << "opened again where it was left";
        windows.zoom().toggleFullScreen();
    }
    const Preferences next(problems);
    EXPECT_EQ(next.zoom(), 2);
    EXPECT_EQ(next.playFieldCorner(), corner);
    EXPECT_EQ(problems.str(), "");
}

}  // namespace
}  // namespace tt::testing
