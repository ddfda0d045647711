/*
 * Keeps the one zoom every window shares. Each change is clamped to the allowed range, saved,
 * handed to each open window, and the windows are placed again. The fit is measured with the
 * window places' sizes and frame margins on the available desktop. Fullscreen switches only a
 * visible play field and moves the say and settings windows to follow it.
 */
#include "desktop/zoom_control.h"

#include <algorithm>

#include "desktop/preferences.h"
#include "desktop/window_placement.h"
#include "desktop/window_places.h"
#include "desktop/window_set.h"
#include "desktop/zoom_fit.h"

namespace tt {

int ZoomControl::automaticZoom() const {
    return zoomThatFits(availableDesktop(), fitFrame(places_.frameMargins()),
                        [this](FormId form, int zoom) { return places_.windowSize(form, zoom); });
}

void ZoomControl::setZoom(int zoom) {
    zoom = std::clamp(zoom, kLowestZoom, kHighestZoom);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    if (preferences_) preferences_->setZoom(zoom);
    for (FormId form : kAllForms)
        if (FormWindow* shown = windows_.window(form)) shown->setWindowZoom(zoom);
    places_.placeAgain(zoom);
}

bool ZoomControl::canZoomIn() const { return zoom_ < std::min(automaticZoom(), kHighestZoom); }

// Example: at zoom 2 with 3 fitting, the step goes to 3; at zoom 5 with 3 fitting, min(6, 5) keeps
// it at 5.
void ZoomControl::zoomIn() { setZoom(std::min(zoom_ + 1, std::max(zoom_, automaticZoom()))); }

void ZoomControl::toggleFullScreen() {
    FormWindow* play = windows_.window(FormId::Play);
    if (!play || !play->isVisible()) return;
    play->setFullScreen(!play->fullScreen());
    if (preferences_) preferences_->setFullScreen(play->fullScreen());
    for (FormId form : {FormId::Say, FormId::Settings})
        if (FormWindow* shown = windows_.window(form)) places_.followFullScreen(*shown, zoom_);
}

}  // namespace tt
