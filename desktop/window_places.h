#pragma once

// Where the game's windows go: placed when they open, placed again round the
// start screen after a zoom step, and the say and settings windows handed
// to a fullscreen play field and back.

#include <QMargins>
#include <QPoint>
#include <QSize>

#include <array>
#include <map>
#include <optional>
#include <utility>

#include "desktop/window_placement.h"
#include "shell/game.h"

namespace tt {

class FormWindow;
class WindowSet;

class WindowPlaces {
public:
    WindowPlaces(const Game& game, const WindowSet& windows) : game_(game), windows_(windows) {}

    // A form's window at a zoom, its frame left out.
    QSize windowSize(FormId form, int zoom) const;
    // The frame a window manager puts round the windows.
    QMargins frameMargins() const;
    void placeNew(FormWindow& window, int zoom);
    // After a zoom step the start screen keeps its corner and the others
    // take their places round it again.
    void placeAgain(int zoom);
    void followFullScreen(FormWindow& window, int zoom, bool released = false);
    // Whether the form's window stays out of sight while the game shows it:
    // the say window while the play field is fullscreen.
    bool withheld(FormId form) const;
    void releaseFromPlayField(int zoom);
    // The form's window is gone.
    void forget(FormId form) { placedAt_[static_cast<std::size_t>(form)].reset(); }
    // Where the player left the play field's frame in an earlier run: a new
    // play field opens there, as far as the screen has room.
    void rememberPlayField(std::optional<QPoint> corner) { playFieldCorner_ = corner; }

private:
    PlacedWindows placedWindows(int zoom) const;
    int menuBarHeight(FormId form, int zoom) const;
    void belongToPlayField(FormWindow& window);
    void moveTo(FormWindow& window, QPoint corner, int zoom);

    const Game& game_;
    const WindowSet& windows_;
    mutable std::map<std::pair<FormId, int>, QSize> windowSizes_;
    // Where each window's frame was put.
    std::array<std::optional<QPoint>, kFormCount> placedAt_{};
    std::optional<QPoint> playFieldCorner_;
};

}  // namespace tt
