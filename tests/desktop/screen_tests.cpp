// The windows on the player's screen: the zoom that fits and its steps,
// fullscreen, the pause, the keys panel, the screenshot key, where the
// windows open and their icons.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyleOptionSlider>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <vector>

#include "desktop/files/field_screenshot.h"
#include "desktop/game_clock.h"
#include "desktop/paint/window_icon.h"
#include "desktop/windows/view_menu.h"
#include "desktop/windows/window_placement.h"
#include "desktop/windows/window_sizes.h"
#include "desktop/paint/zoom_fit.h"
#include "forms/game_forms.h"
#include "level/play_layout.h"
#include "level/start_layout.h"
#include "tests/desktop/window_fixture.h"

namespace tt::testing {
namespace {

constexpr QSize kStartScreen{379, 250};
constexpr QSize kPlayField{255, 158};

TEST(ZoomFit, TheLargestZoomAtWhichEveryWindowFitsInItsFrame) {
    // The start screen with a menu bar of 13 pixels a zoom step.
    const auto startScreenAt = [](int zoom) {
        return QSize(kStartScreen.width() * zoom, (kStartScreen.height() + 13) * zoom);
    };
    const struct {
        QSize screen;
        int zoom;
    } cases[] = {{{1920, 1080}, 3}, {{1600, 1200}, 4}, {{1280, 1024}, 3},
                 {{3840, 2160}, 6}, {{800, 600}, 2},   {{300, 200}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.width());
        EXPECT_EQ(largestZoomThatFits(c.screen, kUsualFrame, kHighestZoom, startScreenAt), c.zoom);
    }
}

TEST(ZoomFit, FullscreenTakesTheLargestWholeZoomTheScreenHolds) {
    EXPECT_EQ(zoomFillingScreen({1920, 1080}, kPlayField, 1), 6);
    EXPECT_EQ(zoomFillingScreen({3840, 2160}, kPlayField, 1), 13);
    EXPECT_EQ(zoomFillingScreen({200, 100}, kPlayField, 1), 1);
    // At a device ratio of 1.5 a zoom of 4 is 6 device pixels a game pixel,
    // 1020 logical pixels across.
    EXPECT_EQ(zoomFillingScreen({1280, 720}, kPlayField, 1.5), 4);
}

TEST(WindowPlacement, TheSettingsWindowNeverCoversThePlayField) {
    const QSize settings{416, 178};
    const struct {
        QRect desk;
        QRect play;
    } cases[] = {{{0, 0, 1920, 1080}, {436, 168, 767, 533}},   // room on the right
                 {{0, 0, 1920, 1080}, {1159, 148, 512, 364}},  // room on the left
                 {{0, 0, 1024, 768}, {40, 20, 900, 300}},      // room below only
                 {{0, 0, 1920, 1080}, {0, 0, 1920, 700}}};     // below, at the bottom
    for (const auto& c : cases) {
        SCOPED_TRACE(c.play.left());
        const QPoint corner = placeWindow(FormId::Settings, settings, c.desk, {{}, c.play, {}, {}});
        const QRect placed(corner, settings);
        EXPECT_FALSE(placed.intersects(c.play)) << placed.x() << "," << placed.y();
        EXPECT_TRUE(c.desk.contains(placed));
    }
}

// At each zoom the fit rule offers, every window opens wholly on the screen,
// placed as the program places them: the start screen, the play field, the
// say window under it, the settings window beside or below. None covers
// another, or the start screen's menu bar; only the start screen, which
// takes no input during play, may be partly covered.
TEST(WindowPlacement, NoWindowCoversAnotherAtEveryZoomOffered) {
    Game game(gameForms(), EmbeddedPictures::instance());
    game.start();
    const auto sizeAt = [&game](FormId form, int zoom) { return windowSizeAt(game, form, zoom); };
    for (const QRect desk : {QRect(0, 0, 1280, 720 - 30), QRect(0, 0, 1920, 1080 - 30),
                             QRect(0, 0, 1366, 768), QRect(0, 0, 1920, 1080), QRect(0, 0, 3840, 2160)}) {
        const int fits = zoomThatFits(desk, kUsualFrame, sizeAt);
        for (int zoom = kLowestZoom; zoom <= fits; ++zoom) {
            SCOPED_TRACE(std::to_string(desk.width()) + "x" + std::to_string(desk.height()) + " at zoom " +
                         std::to_string(zoom));
            const auto outer = [&](FormId form) { return sizeAt(form, zoom).grownBy(kUsualFrame); };
            const int band = kUsualFrame.top() + sizeAt(FormId::Main, zoom).height() -
                             clientSizeAt(FormId::Main, zoom).height();
            PlacedWindows placed{{}, {}, {}, outer(FormId::Play), band};
            const auto place = [&](FormId form) {
                const QRect frame(placeWindow(form, outer(form), desk, placed), outer(form));
                EXPECT_TRUE(desk.contains(frame)) << formDefinition(form).layout.name;
                return frame;
            };
            placed.main = place(FormId::Main);
            const QRect menuBar(placed.main.topLeft(), QSize(placed.main.width(), band));
            placed.play = place(FormId::Play);
            placed.say = place(FormId::Say);
            const QRect settings = place(FormId::Settings);
            const struct {
                const char* what;
                QRect over;
                QRect under;
            } pairs[] = {{"the field covers the start screen's menu bar", placed.play, menuBar},
                         {"the say window covers the start screen's menu bar", placed.say, menuBar},
                         {"the settings window covers the start screen's menu bar", settings, menuBar},
                         {"the say window covers the field", placed.say, placed.play},
                         {"the settings window covers the field", settings, placed.play},
                         {"the settings window covers the say window", settings, placed.say}};
            for (const auto& pair : pairs) EXPECT_FALSE(pair.over.intersects(pair.under)) << pair.what;
        }
    }
}

TEST(WindowIcons, EveryWindowCarriesTheIconAtEveryInstalledSize) {
    Game game(gameForms(), EmbeddedPictures::instance());
    for (const char* picture : {"MainIcon", "PlayIcon"}) {
        const QIcon icon = formIcon(game, picture);
        for (const int size : kIconSizes)
            EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << picture << size;
    }
}

TEST(GameClockPause, APausedClockTicksNothingUntilResumed) {
    Game game(gameForms(), EmbeddedPictures::instance());
    game.start();
    GameClock clock(game, [] {});
    clock.start();
    clock.setPaused(true);
    const Micros paused = game.now();
    QTest::qWait(120);
    EXPECT_EQ(game.now(), paused);
    clock.setPaused(false);
    QTest::qWait(120);
    EXPECT_GT(game.now(), paused);
    clock.stop();
}

// An idle clock wakes seldom, each time with the ticks of the time between,
// and the windows are brought in step once a wake.
TEST(GameClockIdle, AnIdleClockRunsTheTicksOfTheTimeBetweenInOneWake) {
    Game game(gameForms(), EmbeddedPictures::instance(), 16);
    game.start();
    std::vector<Micros> wakes;
    GameClock clock(game, [&] { wakes.push_back(game.now()); });
    clock.setIdle(true);
    clock.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wakes.size() >= 2; }, 2000));
    EXPECT_EQ(wakes[0], 6 * 16'000);
    EXPECT_EQ(wakes[1], 12 * 16'000);
    clock.setIdle(false);
    const std::size_t seen = wakes.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wakes.size() >= seen + 1; }, 2000));
    EXPECT_EQ(wakes[seen] - wakes[seen - 1], 16'000);
    clock.stop();
}

// What reached the game, but for the key-downs of Shift, Control and Alt
// themselves, which reach it as they always have.
struct KeyLog final : InputLog {
    void beforeInput(InputKind) override {}
    void inputTaken(const std::string& line) override {
        if (line != "key Play 16" && line != "key Play 17" && line != "key Play 18")
            lines.push_back(line);
    }
    std::vector<std::string> lines;
};

class Screens : public WindowTest {
protected:
    Screens() {
        pressGoAndStart();
        windows.playerInput().addLog(&log);
    }
    ~Screens() override { windows.playerInput().removeLog(&log); }

    QWidget* field() { return window(FormId::Play).clientArea(); }
    void press(QWidget* on, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(on, key, modifiers);
    }

    KeyLog log;
};

TEST_F(Screens, ZoomStepsChangeEveryWindowWithinWhatFits) {
    const int fits = windows.zoom().automaticZoom();
    ASSERT_GE(fits, 2) << "the test screen is too small";
    QWidget* start = window(FormId::Main).clientArea();
    press(start, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(windows.zoom().zoom(), 2);
    EXPECT_EQ(field()->size(), clientSizeAt(kPlayField, 2));
    EXPECT_EQ(start->size(), clientSizeAt(kStartScreen, 2));
    for (int i = 0; i < kHighestZoom; ++i) press(field(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(windows.zoom().zoom(), fits);
    press(field(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(windows.zoom().zoom(), fits - 1);
    for (int i = 0; i < kHighestZoom; ++i) press(field(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(windows.zoom().zoom(), 1);
    EXPECT_EQ(field()->size(), clientSizeAt(kPlayField, 1));
    press(start, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(windows.zoom().zoom(), fits);
    // None of it reached the game, but Z jumps with Control held too.
    press(field(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(log.lines, std::vector<std::string>{"key Play 90"});
}

TEST_F(Screens, FullscreenDrawsTheFieldAtTheLargestZoomAndComesBack) {
    FormWindow& play = window(FormId::Play);
    press(field(), Qt::Key_F11);
    ASSERT_TRUE(play.fullScreen());
    const QSize screen = play.screen()->geometry().size();
    const int fill = zoomFillingScreen(screen, kPlayField, play.screen()->devicePixelRatio());
    EXPECT_EQ(play.zoom().factor, fill);
    EXPECT_EQ(field()->size(), clientSizeAt(kPlayField, fill));
    press(field(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_FALSE(play.fullScreen());
    EXPECT_EQ(field()->size(), clientSizeAt(kPlayField, windows.zoom().zoom()));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Screens, PauseHoldsTheGameUntilTheSameKeyAgain) {
    press(field(), Qt::Key_P);
    ASSERT_TRUE(windows.pause().paused());
    press(field(), Qt::Key_Right);
    press(field(), Qt::Key_Space);
    EXPECT_TRUE(log.lines.empty());
    press(field(), Qt::Key_Pause);
    EXPECT_FALSE(windows.pause().paused());
    press(field(), Qt::Key_Right);
    EXPECT_EQ(log.lines, std::vector<std::string>{"key Play 39"});
}

TEST_F(Screens, ClosingThePlayFieldEndsThePause) {
    windows.pause().togglePause();
    ASSERT_TRUE(windows.pause().paused());
    window(FormId::Play).close();
    settle();
    EXPECT_FALSE(windows.pause().paused());
    EXPECT_EQ(windows.playerInput().keyDown(FormId::Play, 39), game.takesInput(FormId::Play));
}

TEST_F(Screens, TheKeysPanelShowsOnceUntilAKeyAndThenWithH) {
    EXPECT_TRUE(windows.notes().overlay().keysPanel);
    press(field(), Qt::Key_Shift);
    EXPECT_TRUE(windows.notes().overlay().keysPanel);
    press(field(), Qt::Key_Right);
    EXPECT_FALSE(windows.notes().overlay().keysPanel);
    EXPECT_EQ(log.lines, std::vector<std::string>{"key Play 39"});
    press(field(), Qt::Key_H);
    EXPECT_TRUE(windows.notes().overlay().keysPanel);
    press(field(), Qt::Key_H);
    EXPECT_FALSE(windows.notes().overlay().keysPanel);
    // A new play field in the same run does not show it again.
    window(FormId::Play).close();
    settle();
    pressGo();
    EXPECT_FALSE(windows.notes().overlay().keysPanel);
}

TEST_F(Screens, TheSoundKeyIsTheWindowsOwnAndSaysWhatItDid) {
    int pressed = 0;
    windows.keys().onSoundKey([&pressed] { return ++pressed % 2 ? "Sound off (M)" : "Sound on (M)"; });
    press(field(), Qt::Key_M);
    EXPECT_EQ(windows.notes().overlay().note, "Sound off (M)");
    QKeyEvent held(QEvent::KeyPress, Qt::Key_M, {}, QStringLiteral("m"), true);
    QApplication::sendEvent(field(), &held);
    EXPECT_EQ(pressed, 1) << "a held key switches once";
    press(field(), Qt::Key_M);
    EXPECT_EQ(windows.notes().overlay().note, "Sound on (M)");
    // Neither the game nor a recording sees it, and elsewhere M is a letter.
    EXPECT_TRUE(log.lines.empty());
    press(window(FormId::Main).clientArea(), Qt::Key_M);
    EXPECT_EQ(pressed, 2);
}

// A note of megabytes is cut in the middle to what one line can show before
// anything measures or draws it.
TEST(FieldNote, ALongNoteIsCutToWhatFitsKeepingItsEnds) {
    const QString carrot = QString::fromUtf8("\xf0\x9f\xa5\x95");  // two UTF-16 units
    const struct {
        QString note;
        QString start;
        QString end;
    } cases[] = {
        {QStringLiteral("Sound off (M)"), QStringLiteral("Sound off (M)"), QStringLiteral("Sound off (M)")},
        {QStringLiteral("Replay: ") + QString(3'000'000, 'x') + QStringLiteral(" at tick 5"),
         QStringLiteral("Replay: xx"), QStringLiteral("xx at tick 5")},
        {carrot.repeated(200'000), carrot, carrot},
        {QString(1, 'a') + carrot.repeated(200'000), QStringLiteral("a") + carrot, carrot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note.left(20).toStdString());
        const QString kept = FieldOverlay::noteThatFits(c.note);
        EXPECT_LE(kept.size(), FieldOverlay::kLongestNote);
        EXPECT_TRUE(kept.startsWith(c.start));
        EXPECT_TRUE(kept.endsWith(c.end));
        EXPECT_EQ(kept.toUtf8().toStdString().find("\xef\xbf\xbd"), std::string::npos) << "half a character";
        EXPECT_EQ(kept.contains(QChar(0x2026)), c.note.size() > FieldOverlay::kLongestNote);
    }
}

TEST_F(Screens, ANoteIsKeptCutToWhatFits) {
    windows.notes().showNote(QString(1'000'000, 'n'));
    EXPECT_LE(windows.notes().overlay().note.size(), FieldOverlay::kLongestNote);
    EXPECT_GT(windows.notes().overlay().note.size(), FieldOverlay::kLongestNote - 3);
}

TEST_F(Screens, TheOverlayIsNotInTheScreenshotOfTheScene) {
    ASSERT_TRUE(windows.notes().overlay().keysPanel);
    const QImage withPanel = field()->grab().toImage();
    const QImage scene = window(FormId::Play).grabClientArea().toImage();
    press(field(), Qt::Key_H);
    EXPECT_NE(withPanel, scene);
    EXPECT_EQ(field()->grab().toImage(), scene);
}

class ScreenshotKey : public Screens {
protected:
    ScreenshotKey() {
        home = qgetenv("HOME");
        config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", folder.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toUtf8());
    }
    ~ScreenshotKey() override {
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
    }

    QTemporaryDir folder;
    QByteArray home;
    QByteArray config;
};

TEST_F(ScreenshotKey, SavesWhatTheFieldShowsInThePicturesFolder) {
    press(field(), Qt::Key_F12);
    const QStringList saved = QDir(picturesFolder()).entryList({"turnip-trek-*.png"});
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(picturesFolder().startsWith(folder.path()));
    const QImage picture(QDir(picturesFolder()).filePath(saved.front()));
    EXPECT_EQ(picture.size(), field()->size() * field()->devicePixelRatio());
    EXPECT_TRUE(windows.notes().overlay().note.contains(saved.front()));
    EXPECT_TRUE(log.lines.empty());
    // A second in the same second gets a name of its own.
    const auto again = saveScreenshot(picture, picturesFolder(),
                                      QDateTime::fromString(saved.front().mid(12, 19),
                                                            "yyyy-MM-dd_HH-mm-ss"));
    EXPECT_TRUE(again.path.endsWith("-2.png")) << again.path.toStdString();
}

TEST_F(ScreenshotKey, AFolderThatCannotBeWrittenIsSaidAndTheGameGoesOn) {
    // The pictures folder's place is taken by a file.
    QFile blocker(picturesFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    press(field(), Qt::Key_F12);
    const QString note = windows.notes().overlay().note;
    EXPECT_TRUE(note.startsWith("No screenshot: cannot make the folder '")) << note.toStdString();
    EXPECT_TRUE(note.endsWith("': Not a directory")) << "with the system's reason: " << note.toStdString();
    press(field(), Qt::Key_Right);
    EXPECT_EQ(log.lines, std::vector<std::string>{"key Play 39"});
}

TEST_F(ScreenshotKey, WithoutAHomeFolderNothingIsWrittenAndTheNoteSaysWhy) {
    for (const QByteArray& home : {QByteArray(), QByteArray("/"), folder.path().toUtf8() + "/gone"}) {
        SCOPED_TRACE(home.toStdString());
        qputenv("HOME", home);
        press(field(), Qt::Key_F12);
        EXPECT_EQ(windows.notes().overlay().note, "No screenshot: no home folder to save pictures in");
    }
    EXPECT_FALSE(QFileInfo::exists("/Pictures"));
}


TEST_F(Screens, EscLeavesFullscreenWhereTheFieldIsShownAlone) {
    FormWindow& play = window(FormId::Play);
    FormWindow& say = window(FormId::Say);
    press(field(), Qt::Key_Escape);
    EXPECT_FALSE(play.fullScreen());
    const std::vector<std::string> before = log.lines;
    press(field(), Qt::Key_F11);
    ASSERT_TRUE(play.fullScreen());
    EXPECT_FALSE(say.isVisible()) << "the say window waits out of sight";
    tick();  // the game still shows the say window, and the windows follow it
    EXPECT_FALSE(say.isVisible());
    // The settings window, being modal, opens over the field.
    chooseMenu(FormId::Play, "mnuSettings");
    ASSERT_NE(windows.window(FormId::Settings), nullptr);
    EXPECT_TRUE(window(FormId::Settings).isVisible());
    window(FormId::Settings).button("cmdOK")->click();
    press(field(), Qt::Key_Escape);
    EXPECT_FALSE(play.fullScreen());
    EXPECT_TRUE(say.isVisible());
    EXPECT_EQ(log.lines.size(), before.size() + 2) << "the settings and OK are the game's own";
}

TEST_F(Screens, TheKeyboardGoesBackToTheFieldAfterSay) {
    FormWindow& say = window(FormId::Say);
    say.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&say));
    QTest::keyClicks(say.textBox("txtSend"), "hi");
    say.button("cmdSay")->click();
    settle();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window(FormId::Play)));
    EXPECT_EQ(QApplication::focusWidget(), field());
    EXPECT_EQ(say.textBox("txtSend")->text(), "hi") << "the text stays in the box";
    press(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(log.lines.back(), "key Play 39");
}

TEST_F(Screens, GoingAwayPausesAndComingBackResumesOnlyThatPause) {
    FormWindow& play = window(FormId::Play);
    // Whether the game rests (paused with the player away), as the
    // controllers' poller hears it.
    std::vector<bool> rests;
    windows.pause().onRestingChanged([&rests](bool resting) { rests.push_back(resting); });
    // The player is in the game to begin with.
    play.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&play));
    play.showMinimized();
    EXPECT_TRUE(windows.pause().paused()) << "minimised";
    EXPECT_TRUE(windows.pause().resting());
    play.showNormal();
    EXPECT_FALSE(windows.pause().paused());
    windows.pause().setAway(true);  // another program has the focus
    EXPECT_TRUE(windows.pause().paused());
    windows.pause().setAway(false);
    EXPECT_FALSE(windows.pause().paused());
    EXPECT_EQ(rests, (std::vector<bool>{true, false, true, false}));
    // A pause of the player's own outlasts going away and back, and rests
    // the game only while the player is away.
    press(field(), Qt::Key_P);
    EXPECT_FALSE(windows.pause().resting());
    windows.pause().setAway(true);
    EXPECT_TRUE(windows.pause().resting());
    windows.pause().setAway(false);
    EXPECT_TRUE(windows.pause().paused());
    EXPECT_FALSE(windows.pause().resting());
    press(field(), Qt::Key_P);
    // And the View menu's choice turns it off: a game playing on while the
    // player is away does not rest.
    chooseMenu(FormId::Play, "PauseintheBackground");
    EXPECT_FALSE(windows.pause().pauseInBackground());
    windows.pause().setAway(true);
    EXPECT_FALSE(windows.pause().paused());
    EXPECT_FALSE(windows.pause().resting());
    windows.pause().setAway(false);
    windows.pause().onRestingChanged(nullptr);
}

TEST_F(Screens, TheViewMenuDoesWhatTheKeysDoAndShowsThem) {
    QMenu* view = window(FormId::Play).findChild<QMenu*>("mnuView");
    ASSERT_NE(view, nullptr);
    for (const ViewItem& item : kViewItems) {
        if (item.key.empty()) continue;
        const auto* action = view->findChild<QAction*>(
            QString::fromUtf8(item.text.data(), qsizetype(item.text.size())).remove('&').remove(' '));
        ASSERT_NE(action, nullptr) << item.text;
        EXPECT_TRUE(action->text().endsWith('\t' + QString::fromUtf8(item.key.data(), qsizetype(item.key.size()))));
    }
    chooseMenu(FormId::Play, "Pause");
    EXPECT_TRUE(windows.pause().paused());
    chooseMenu(FormId::Play, "Pause");
    chooseMenu(FormId::Play, "Fullscreen");
    EXPECT_TRUE(window(FormId::Play).fullScreen());
    chooseMenu(FormId::Play, "Fullscreen");
    chooseMenu(FormId::Play, "ZoomIn");
    EXPECT_EQ(windows.zoom().zoom(), 2);
    chooseMenu(FormId::Play, "ZoomOut");
    EXPECT_EQ(windows.zoom().zoom(), 1);
    EXPECT_TRUE(log.lines.empty()) << "the View menu is the windows' own";
}

// At either end of the zoom steps the View menu's item is disabled, and its
// key, which does nothing there, says why over the field.
TEST_F(Screens, ZoomStepsAtTheirEndsAreDisabledAndTheirKeysSaySo) {
    QMenu* view = window(FormId::Play).findChild<QMenu*>("mnuView");
    ASSERT_NE(view, nullptr);
    const auto enabled = [view](const char* item) {
        emit view->aboutToShow();
        return view->findChild<QAction*>(item)->isEnabled();
    };
    const struct {
        int zoom;
        Qt::Key key;
        const char* item;
        const char* other;
        const char* note;
    } ends[] = {{windows.zoom().automaticZoom(), Qt::Key_Plus, "ZoomIn", "ZoomOut", "Largest zoom for this screen"},
                {1, Qt::Key_Minus, "ZoomOut", "ZoomIn", "Smallest zoom"}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.item);
        windows.zoom().setZoom(end.zoom);
        EXPECT_FALSE(enabled(end.item));
        EXPECT_TRUE(enabled(end.other));
        press(field(), end.key, Qt::ControlModifier);
        EXPECT_EQ(windows.zoom().zoom(), end.zoom);
        EXPECT_EQ(windows.notes().overlay().note, end.note);
    }
}

// A run that keeps no session (--no-keep-sessions) shows so in the View
// menu; the choice kept for the next runs stays as it was.
TEST_F(Screens, TheViewMenuShowsWhetherThisRunKeepsItsSession) {
    QMenu* view = window(FormId::Play).findChild<QMenu*>("mnuView");
    ASSERT_NE(view, nullptr);
    QAction* keep = view->findChild<QAction*>("KeeptheLastTenSessions");
    ASSERT_NE(keep, nullptr);
    emit view->aboutToShow();
    EXPECT_TRUE(keep->isChecked());
    windows.keys().keepNoSessionThisRun();
    emit view->aboutToShow();
    EXPECT_FALSE(keep->isChecked());
}

// Every menu item has room for its tick, its text and its key, and each
// arrow of the speed bar is as wide as the bar is high, at every zoom.
TEST_F(Screens, MenusAndScrollBarArrowsGrowWithTheZoom) {
    chooseMenu(FormId::Play, "mnuSettings");
    for (int zoom : {1, 3, 6}) {
        SCOPED_TRACE(zoom);
        windows.zoom().setZoom(zoom);
        for (QMenu* menu : window(FormId::Play).findChildren<QMenu*>()) {
            menu->ensurePolished();
            menu->adjustSize();
            const QFontMetrics metrics(menu->font());
            for (QAction* action : menu->actions()) {
                if (action->isSeparator()) continue;
                const QStringList parts = action->text().remove('&').split('\t');
                const QRect item = menu->actionGeometry(action);
                int needed = item.height() + metrics.horizontalAdvance(parts[0]);
                if (parts.size() > 1) needed += metrics.horizontalAdvance(parts[1]);
                EXPECT_GE(item.width(), needed) << action->text().toStdString();
            }
        }
        QScrollBar* bar = window(FormId::Settings).scrollBar("SpeedBar");
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Horizontal;
        const QRect arrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                         QStyle::SC_ScrollBarAddLine, bar);
        EXPECT_EQ(arrow.width(), bar->height());
    }
}

class StartScreenKeys : public WindowTest {
protected:
    std::string chosen() const {
        return game.loaded(FormId::Main)->labels[start::Character.index].caption;
    }
    void press(Qt::Key key) { QTest::keyClick(window(FormId::Main).button("Command1"), key); }
};

TEST_F(StartScreenKeys, ArrowsStepThroughTheCharactersAndEnterPressesGo) {
    const std::vector<std::pair<Qt::Key, std::string>> steps{
        {Qt::Key_Left, "Ember"}, {Qt::Key_Right, "Fennel"}, {Qt::Key_Right, "Pip"},
        {Qt::Key_Left, "Fennel"}};
    for (const auto& [key, after] : steps) {
        press(key);
        EXPECT_EQ(chosen(), after);
    }
    // A text box keeps its arrows.
    QTest::keyClick(window(FormId::Main).textBox("txtSend"), Qt::Key_Right);
    EXPECT_EQ(chosen(), "Fennel");
    press(Qt::Key_Return);
    EXPECT_EQ(game.state(FormId::Play), FormState::Shown);
}

// Stray keys never reach File / Exit: Esc out of a menu, or a lone Alt,
// leaves the keys with the window, GO! focused, and Enter presses GO!.
// Exit is still chosen with Alt+F, then X.
TEST_F(StartScreenKeys, EscOrALoneAltThenEnterPressesGoAndNeverExit) {
    FormWindow& main = window(FormId::Main);
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QAction* file = main.menuBar()->actions().front();
    const std::vector<std::pair<const char*, std::function<void()>>> strays{
        {"Esc out of the File menu", [&] {
             QTest::mouseClick(main.menuBar(), Qt::LeftButton, {}, main.menuBar()->actionGeometry(file).center());
             ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
             ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000));
         }},
        {"a lone Alt", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier); }},
    };
    for (const auto& [what, stray] : strays) {
        SCOPED_TRACE(what);
        const std::string before = chosen();
        stray();
        EXPECT_EQ(QApplication::focusWidget(), main.button("Command1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        EXPECT_NE(chosen(), before);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        ASSERT_FALSE(game.ended());
        EXPECT_EQ(game.state(FormId::Play), FormState::Shown);
        window(FormId::Play).close();
        settle();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        main.button("Command1")->setFocus();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_X);
    settle();
    EXPECT_TRUE(game.ended());
}

TEST_F(StartScreenKeys, FTwoOpensTheControlsWindow) {
    QTest::keyClick(window(FormId::Main).button("Command1"), Qt::Key_F2);
    const QWidgetList tops = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::any_of(tops.begin(), tops.end(), [](const QWidget* top) {
        return top->objectName() == QLatin1String("controlsWindow") && top->isVisible();
    }));
    EXPECT_EQ(game.state(FormId::Play), FormState::Unloaded) << "nothing else happened";
}

// The first GO! shows the keys panel with the game paused under it, as P
// pauses it, until the player's first key: the clock stands still however
// long the player reads, and the first key starts the play and reaches the
// game. Shift alone is no start.
class FirstGo : public WindowTest {
protected:
    FirstGo() : clock(game, [this] { windows.sync(); }) {
        // Eight times real time: five seconds of play in 625 ms.
        clock.setSpeedQuarters(32);
        windows.pause().onPauseChanged([this](bool paused) { clock.setPaused(paused); });
        clock.start();
        pressGo();
        windows.playerInput().addLog(&log);
    }
    ~FirstGo() override {
        clock.stop();
        windows.playerInput().removeLog(&log);
    }
    QWidget* field() { return window(FormId::Play).clientArea(); }
    bool running() { return QTest::qWaitFor([this, at = game.now()] { return game.now() > at; }, 2000); }

    GameClock clock;
    KeyLog log;
};

TEST_F(FirstGo, TheFieldWaitsForTheFirstKeyAndThatKeyStartsThePlay) {
    ASSERT_TRUE(windows.pause().paused());
    EXPECT_TRUE(windows.notes().overlay().waiting);
    EXPECT_TRUE(windows.notes().overlay().keysPanel);
    const Micros opened = game.now();
    QTest::qWait(700);
    EXPECT_EQ(game.now(), opened) << "five seconds of play would have passed";
    EXPECT_EQ(game.vars().Energy, 4);
    QTest::keyClick(field(), Qt::Key_Shift);
    EXPECT_TRUE(windows.pause().paused());
    QTest::keyClick(field(), Qt::Key_Right);
    EXPECT_FALSE(windows.pause().paused());
    EXPECT_FALSE(windows.notes().overlay().waiting);
    EXPECT_FALSE(windows.notes().overlay().keysPanel);
    EXPECT_EQ(log.lines, std::vector<std::string>{"key Play 39"}) << "the first key walks";
    EXPECT_TRUE(running());
    // P pauses and resumes as ever; a new field does not wait again.
    window(FormId::Play).close();
    settle();
    pressGo();
    EXPECT_FALSE(windows.pause().paused());
}

TEST_F(FirstGo, ThePauseKeyStartsThePlayWithoutReachingTheGame) {
    QTest::keyClick(field(), Qt::Key_P);
    EXPECT_FALSE(windows.pause().paused());
    EXPECT_FALSE(windows.notes().overlay().waiting);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(running());
}

// The start screen takes no input during play, and a click on it, which a
// window manager answers by raising it, leaves the windows of the play in
// sight over it, the say window included. Only a real window system stacks
// windows.
using StartScreenBehind = WindowTest;

TEST_F(StartScreenBehind, AClickOnTheStartScreenLeavesTheSayWindowInSight) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "windows are stacked only under X11";
    pressGoAndStart();
    FormWindow& main = window(FormId::Main);
    FormWindow& say = window(FormId::Say);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&say));
    // Over the middle of the start screen, where it goes when they cannot all fit side by side.
    say.move(main.geometry().center() - QPoint(say.width() / 2, say.height() / 2));
    QTest::qWait(300);
    main.raise();
    main.activateWindow();
    QTest::mouseClick(main.clientArea(), Qt::LeftButton, {}, QPoint(5, 5));
    QWidget* box = say.clientArea();
    const auto inSight = [box] {
        const QPoint corner = box->mapToGlobal(QPoint(0, 0));
        const QImage screen = box->screen()
                                  ->grabWindow(0, corner.x(), corner.y(), box->width(), box->height())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        return screen == box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_TRUE(QTest::qWaitFor(inSight, 3000));
    EXPECT_FALSE(game.takesInput(FormId::Main));
}

}  // namespace
}  // namespace tt::testing
