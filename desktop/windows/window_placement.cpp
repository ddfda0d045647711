/*
 * Works out where each form's window first opens on the desktop, then keeps it on the desk. The
 * start screen is centred, the play field goes beside or over it, the say window goes under the
 * play field, the settings window goes beside the play field, and anything else is centred. The
 * program places windows itself only when the platform name does not start with "wayland".
 */
#include "desktop/windows/window_placement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace tt {
namespace {

constexpr int kGap = 12;
constexpr QPoint kOverlapStep{48, 40};

QPoint centred(const QRect& desk, const QSize& size) {
    return desk.center() - QPoint(size.width() / 2, size.height() / 2);
}

QPoint playCorner(const QRect& main, const QSize& play, const QRect& desk) {
    // Example: a start screen ending at x 500 and a play field 600 wide on a desk ending at 1279
    // give 1112 ≤ 1279, so the play field opens at x 512; otherwise it is stepped 48 right and 40
    // down over the start screen.
    if (main.right() + kGap + play.width() <= desk.right()) return main.topRight() + QPoint(kGap, 0);
    return main.topLeft() + kOverlapStep;
}

QPoint besidePlayField(const QRect& play, const QRect& say, const QSize& size, const QRect& desk) {
    if (play.right() + kGap + size.width() <= desk.right())
        return {play.right() + kGap, play.top()};
    if (play.left() - kGap - size.width() >= desk.left())
        return {play.left() - kGap - size.width(), play.top()};
    // With neither side free, the window goes under the play field, and under the say window too
    // when that one is placed.
    const QRect above = say.isValid() ? play.united(say) : play;
    return {play.left(), above.bottom() + kGap};
}

QPoint wanted(FormId form, const QSize& size, const QRect& desk, const PlacedWindows& placed) {
    QPoint where = centred(desk, size);
    switch (form) {
    case FormId::Main:
        // The start screen and play field are centred as a side-by-side pair when both fit the
        // desk's width; otherwise the start screen alone is centred.
        if (const int pair = size.width() + kGap + placed.playSize.width(); pair <= desk.width())
            where.setX(desk.center().x() - pair / 2);
        return where;
    case FormId::Play:
        return placed.main.isValid() ? playCorner(placed.main, size, desk) : where;
    case FormId::Say: {
        QRect play = placed.play;
        // The say window opens just before the play field is placed.
        if (!play.isValid() && placed.main.isValid())
            play = QRect(playCorner(placed.main, placed.playSize, desk), placed.playSize);
        return play.isValid() ? QPoint(play.left(), play.bottom() + kGap) : where;
    }
    case FormId::Settings:
        return placed.play.isValid() ? besidePlayField(placed.play, placed.say, size, desk) : where;
    default: return where;
    }
}

}  // namespace

bool programPlacesWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QRect availableDesktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, a fixed 1024 × 768 desk is used.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QPoint clampToDesk(QPoint corner, const QSize& size, const QRect& desk) {
    // The upper bound never falls below the desk's left or top, so a window larger than the desk
    // is pinned to the desk's corner.
    return {std::clamp(corner.x(), desk.left(), std::max(desk.left(), desk.right() + 1 - size.width())),
            std::clamp(corner.y(), desk.top(), std::max(desk.top(), desk.bottom() + 1 - size.height()))};
}

QPoint placeWindow(FormId form, const QSize& size, const QRect& desk, const PlacedWindows& placed) {
    return clampToDesk(wanted(form, size, desk, placed), size, desk);
}

}  // namespace tt
