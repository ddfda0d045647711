#pragma once

// The zoom of every window, changed by whole steps within what fits the
// screen, and the play field fullscreen at the largest zoom that fills it.

#include "desktop/zoom_fit.h"
#include "shell/game.h"

namespace tt {

class Preferences;
class WindowPlaces;
class WindowSet;

class ZoomControl {
public:
    ZoomControl(WindowSet& windows, WindowPlaces& places, int zoom)
        : windows_(windows), places_(places), zoom_(zoom) {}

    int zoom() const { return zoom_; }
    void setZoom(int zoom);
    // The largest zoom at which every window fits the screen.
    int automaticZoom() const;
    // One step up, but never past what fits unless already there.
    void zoomIn();
    void zoomOut() { setZoom(zoom_ - 1); }
    // Whether a step is left that way; where none is, the step does nothing.
    bool canZoomIn() const;
    bool canZoomOut() const { return zoom_ > kLowestZoom; }
    // The play field fullscreen, or back in its window.
    void toggleFullScreen();
    // Where the player's zoom and fullscreen are remembered; nullptr for
    // nowhere.
    void remember(Preferences* preferences) { preferences_ = preferences; }

private:
    WindowSet& windows_;
    WindowPlaces& places_;
    int zoom_;
    Preferences* preferences_ = nullptr;
};

}  // namespace tt
