/*
 * Picks the whole zoom the game's windows can have on a screen. largestZoomThatFits walks down
 * from a highest zoom and asks a callback for the window size at each one. zoomThatFits gives it
 * the larger of the start screen's and the play field's sizes, and startingZoom measures those
 * sizes from real FormWindows before weighing them against --zoom and a remembered zoom.
 * zoomFillingScreen ignores the frame and has no upper bound.
 */
#include "desktop/zoom_fit.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "desktop/form_window.h"
#include "desktop/zoom.h"
#include "forms/game_forms.h"

namespace tt {

// Each side is taken separately: a real frame of {2, 24, 2, 6} counts as {4, 30, 4, 6}.
QMargins fitFrame(const QMargins& real) {
    return {std::max(real.left(), kUsualFrame.left()), std::max(real.top(), kUsualFrame.top()),
            std::max(real.right(), kUsualFrame.right()),
            std::max(real.bottom(), kUsualFrame.bottom())};
}

int largestZoomThatFits(const QSize& available, const QMargins& frame, int highest,
                        const std::function<QSize(int zoom)>& largestWindowAt) {
    // The room left once the frame's margins come off each side; a 1920x1080 desktop with
    // kUsualFrame leaves 1912x1046.
    const QSize room = available.shrunkBy(frame);
    // The loop stops before kLowestZoom and never asks for its size, since 1 is returned whether
    // or not it fits.
    for (int zoom = highest; zoom > kLowestZoom; --zoom) {
        const QSize needed = largestWindowAt(zoom);
        if (needed.width() <= room.width() && needed.height() <= room.height()) return zoom;
    }
    return kLowestZoom;
}

QSize windowSizeAt(const Game& game, FormId form, int zoom) {
    // The window has no parent and exists only to be measured; adjustSize settles the client area
    // and menu bar at this zoom.
    FormWindow window(game, form, zoom, nullptr);
    window.adjustSize();
    return window.size();
}

QSize clientSizeAt(FormId form, int zoom) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const Zoom at{zoom, screen ? screen->devicePixelRatio() : 1.0};
    const FormLayout& layout = formDefinition(form).layout;
    return {at.logicalSize(toPixels(layout.clientWidth)), at.logicalSize(toPixels(layout.clientHeight))};
}

int zoomThatFits(const QRect& available, const QMargins& frame,
                 const std::function<QSize(FormId form, int zoom)>& windowAt) {
    return largestZoomThatFits(available.size(), frame, kHighestZoom, [&windowAt](int zoom) {
        // expandedTo takes the wider width and the taller height separately, so the zoom must fit
        // a box that covers both windows.
        return windowAt(FormId::Main, zoom).expandedTo(windowAt(FormId::Play, zoom));
    });
}

int startingZoom(const Game& game, std::optional<int> requested, std::optional<int> remembered,
                 std::ostream& warnings) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen there is nothing to measure: --zoom wins, then the remembered zoom, then 1,
    // with no fit check.
    if (!screen) return requested.value_or(remembered.value_or(kLowestZoom));
    const QRect desk = screen->availableGeometry();
    const int fits = zoomThatFits(desk, kUsualFrame, [&game](FormId form, int zoom) {
        return windowSizeAt(game, form, zoom);
    });
    // A screen smaller than last time takes the remembered zoom down quietly.
    if (!requested) return std::min(remembered.value_or(fits), fits);
    if (*requested <= fits) return *requested;
    warnings << "turnip-trek: zoom " << *requested << " does not fit the screen (" << desk.width()
             << " x " << desk.height() << "); using zoom " << fits << '\n';
    return fits;
}

int zoomFillingScreen(const QSize& screen, const QSize& field, qreal deviceRatio) {
    // An empty field returns 1 before the guess below divides by its width and height. For a
    // 1920x1080 screen and a 320x200 field the guess is min(6, 5) = 5, and the loops then move it
    // by whole steps until zoom fits and zoom + 1 does not.
    if (field.isEmpty()) return kLowestZoom;
    auto fits = [&](int zoom) {
        const Zoom candidate{zoom, deviceRatio};
        return candidate.logicalSize(field.width()) <= screen.width() &&
               candidate.logicalSize(field.height()) <= screen.height();
    };
    // A first guess from the logical sizes, then whole steps to the answer.
    int zoom = std::max(kLowestZoom, std::min(screen.width() / field.width(),
                                              screen.height() / field.height()));
    while (zoom > kLowestZoom && !fits(zoom)) --zoom;
    while (fits(zoom + 1)) ++zoom;
    return zoom;
}

}  // namespace tt
