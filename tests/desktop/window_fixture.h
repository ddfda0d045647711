#pragma once

// A game with its windows, as the program starts it, and helpers to reach
// the windows' parts.

#include <QApplication>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "forms/game_forms.h"
#include "shell/game.h"
#include "desktop/paint/picture_library.h"
#include "desktop/windows/window_set.h"
#include "desktop/paint/zoom.h"

namespace tt::testing {

// A client area of `pixels` game pixels at a zoom, in the logical pixels of
// the test's screen: at a fractional screen scale each game pixel is a whole
// number of device pixels, and so not always `zoom` logical ones.
inline QSize clientSizeAt(QSize pixels, int zoom) {
    const Zoom at{zoom, QGuiApplication::primaryScreen()->devicePixelRatio()};
    return {at.logicalSize(pixels.width()), at.logicalSize(pixels.height())};
}

class WindowTest : public ::testing::Test {
protected:
    WindowTest() : game(gameForms(), EmbeddedPictures::instance()), windows(game, 1) {
        game.start();
        windows.onEnded([this] { ended = true; });
        windows.sync();
    }

    FormWindow& window(FormId form) {
        FormWindow* found = windows.window(form);
        if (!found) throw std::runtime_error("the form has no window");
        return *found;
    }

    // A click on the middle of an object, at its layout place.
    void clickObject(FormId form, std::string_view name) {
        const ObjectRow* spec = findObject(formDefinition(form).layout, name);
        ASSERT_NE(spec, nullptr) << name;
        const QRect pixels = pixelRect(spec->left, spec->top, spec->width, spec->height);
        FormWindow& shown = window(form);
        const QPoint at = shown.zoom().logicalRect(pixels).center();
        QTest::mouseClick(shown.clientArea(), Qt::LeftButton, {}, at);
    }

    void pressGo() { window(FormId::Main).button("Command1")->click(); }
    // GO!, and past the wait for the player's first key.
    void pressGoAndStart() {
        pressGo();
        windows.pause().setPaused(false);
    }

    void chooseMenu(FormId form, const char* item) {
        QAction* action = window(form).findChild<QAction*>(item);
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }

    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            game.tick();
            windows.sync();
        }
    }

    // Lets deferred deletions and posted events run.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    Game game;
    WindowSet windows;
    bool ended = false;
};

}  // namespace tt::testing
