/*
 * Works out the top-left corner of a new window's frame in three steps: `wanted` picks the
 * preferred corner for the form from the frames already placed, `clampToDesk` pulls it onto the
 * desk, and `nearestFree` moves it to the closest grid point whose frame covers nothing
 * `keptClear` lists. Every rectangle is an outer frame, and a window not on screen is an invalid
 * rectangle that is left out of every test.
 */
#include "desktop/window_placement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <optional>
#include <vector>

namespace tt {
namespace {

constexpr int kGap = 12;
// The steps in which a free place is looked for.
constexpr int kSearchStep = 8;

QPoint centred(const QRect& desk, const QSize& size) {
    // QRect's centre uses the inclusive right edge: for a desk from 0 to 1919 and a width of 800
    // the corner's x is 959 - 400 = 559.
    return desk.center() - QPoint(size.width() / 2, size.height() / 2);
}

// The start screen's title and menu bar, which no window covers.
QRect menuBand(const PlacedWindows& placed) {
    if (!placed.main.isValid()) return {};
    return {placed.main.topLeft(), QSize(placed.main.width(), placed.mainMenuBand)};
}

QPoint playCorner(const PlacedWindows& placed, const QSize& play, const QRect& desk) {
    const QRect& main = placed.main;
    // With the start screen's right edge at 700 and a play field 800 wide, 700 + 12 + 800 = 1512
    // fits a desk ending at 1919, so the field goes at x 712; otherwise its last column is the
    // desk's last column.
    if (main.right() + kGap + play.width() <= desk.right()) return main.topRight() + QPoint(kGap, 0);
    return {desk.right() + 1 - play.width(), main.top() + placed.mainMenuBand};
}

QRect playField(const PlacedWindows& placed, const QRect& desk) {
    // Without a start screen there is nothing to place the field beside, so the result stays the
    // invalid rectangle.
    if (placed.play.isValid() || !placed.main.isValid()) return placed.play;
    // The say window opens just before the play field is placed.
    return {playCorner(placed, placed.playSize, desk), placed.playSize};
}

QPoint besidePlayField(const QRect& play, const QRect& say, const QSize& size, const QRect& desk) {
    if (play.right() + kGap + size.width() <= desk.right())
        return {play.right() + kGap, play.top()};
    if (play.left() - kGap - size.width() >= desk.left())
        return {play.left() - kGap - size.width(), play.top()};
    // Goes below whichever of the play field and say window reaches lower.
    const QRect above = say.isValid() ? play.united(say) : play;
    return {play.left(), above.bottom() + kGap};
}

QPoint wanted(FormId form, const QSize& size, const QRect& desk, const PlacedWindows& placed) {
    QPoint where = centred(desk, size);
    switch (form) {
    case FormId::Main:
        // The start screen and play field are centred as a pair: 600 + 12 + 800 = 1412 on a 1920
        // desk puts the start screen at 959 - 706 = 253.
        if (const int pair = size.width() + kGap + placed.playSize.width(); pair <= desk.width())
            where.setX(desk.center().x() - pair / 2);
        return where;
    case FormId::Play:
        return placed.main.isValid() ? playCorner(placed, size, desk) : where;
    case FormId::Say: {
        const QRect play = playField(placed, desk);
        return play.isValid() ? QPoint(play.left(), play.bottom() + kGap) : where;
    }
    case FormId::Settings:
        return placed.play.isValid() ? besidePlayField(placed.play, placed.say, size, desk) : where;
    default: return where;
    }
}

// What a window must not cover: the start screen's menu bar, and for the
// say and settings windows the play field and each other.
std::vector<QRect> keptClear(FormId form, const PlacedWindows& placed, const QRect& desk) {
    // The menu band is invalid when there is no start screen; the erase below drops it.
    std::vector<QRect> clear{menuBand(placed)};
    if (form == FormId::Say || form == FormId::Settings) clear.push_back(playField(placed, desk));
    if (form == FormId::Settings) clear.push_back(placed.say);
    std::erase_if(clear, [](const QRect& rect) { return !rect.isValid() || rect.isEmpty(); });
    return clear;
}

bool coversAny(const QRect& frame, const std::vector<QRect>& clear) {
    return std::any_of(clear.begin(), clear.end(), [&frame](const QRect& kept) { return frame.intersects(kept); });
}

// The place nearest `corner` on the desk that covers nothing kept clear, or
// `corner` itself where there is none.
QPoint nearestFree(QPoint corner, const QSize& size, const QRect& desk, const std::vector<QRect>& clear) {
    if (!coversAny(QRect(corner, size), clear)) return corner;
    std::optional<QPoint> best;
    const auto distance = [&corner](QPoint at) { return (at - corner).manhattanLength(); };
    // Only corners that keep the whole frame on the desk are tried, every 8 pixels from the desk's
    // top left; on a desk smaller than the window no corner is tried and `corner` is returned.
    for (int y = desk.top(); y + size.height() <= desk.bottom() + 1; y += kSearchStep) {
        for (int x = desk.left(); x + size.width() <= desk.right() + 1; x += kSearchStep) {
            const QPoint at(x, y);
            if (coversAny(QRect(at, size), clear)) continue;
            // The strict comparison keeps the first corner found among equally near ones, the
            // topmost and then leftmost.
            if (!best || distance(at) < distance(*best)) best = at;
        }
    }
    return best.value_or(corner);
}

}  // namespace

bool programPlacesWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QRect availableDesktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 1024 by 768 stands in when Qt reports no primary screen.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QPoint clampToDesk(QPoint corner, const QSize& size, const QRect& desk) {
    // The `max` lets a window wider than the desk keep its left edge on the desk's: with a desk
    // 1920 wide and a window 2000 wide, 1920 - 2000 = -80 becomes 0.
    return {std::clamp(corner.x(), desk.left(), std::max(desk.left(), desk.right() + 1 - size.width())),
            std::clamp(corner.y(), desk.top(), std::max(desk.top(), desk.bottom() + 1 - size.height()))};
}

QPoint placeWindow(FormId form, const QSize& size, const QRect& desk, const PlacedWindows& placed) {
    // Clamping first starts the search from a corner on the desk, so a corner that is already free
    // is only moved onto the screen.
    const QPoint corner = clampToDesk(wanted(form, size, desk, placed), size, desk);
    return nearestFree(corner, size, desk, keptClear(form, placed, desk));
}

}  // namespace tt
