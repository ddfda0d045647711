/*
 * Measures a form's window at a zoom by building a window only to let it size itself. The opening
 * zoom is then chosen from the largest zoom at which the windows fit the primary screen's
 * available area.
 */
#include "desktop/windows/window_sizes.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "desktop/windows/form_window.h"
#include "desktop/paint/zoom_fit.h"

namespace tt {

QSize windowSizeAt(const Game& game, FormId form, int zoom) {
    FormWindow window(game, form, zoom, nullptr);
    window.adjustSize();
    return window.size();
}

int startingZoom(const Game& game, std::optional<int> requested, std::optional<int> remembered,
                 std::ostream& warnings) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen to measure, the zoom asked for, else the remembered one, else the lowest, is
    // taken unchecked.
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

}  // namespace tt
