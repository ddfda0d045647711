// Where the game's windows go: placed when they open, placed again round the
// start screen after a zoom step, and the say and settings windows handed
// to a fullscreen play field and back.

#include "desktop/window_places.h"

#include <QWindow>

#include "desktop/window_placement.h"
#include "desktop/window_set.h"
#include "desktop/zoom_fit.h"

namespace tt {

// The frame a window manager puts round the windows: the one a shown window
// has, or the usual one before any is shown.
QMargins WindowPlaces::frameMargins() const {
    for (FormId form : kAllForms) {
        const FormWindow* shown = windows_.window(form);
        if (!shown || !shown->isVisible() || shown->fullScreen()) continue;
        const QRect inner = shown->geometry();
        const QRect outer = shown->frameGeometry();
        // The window manager may not have framed a window it was just given.
        if (inner == outer) continue;
        return {inner.left() - outer.left(), inner.top() - outer.top(),
                outer.right() - inner.right(), outer.bottom() - inner.bottom()};
    }
    return kUsualFrame;
}

PlacedWindows WindowPlaces::placedWindows(int zoom) const {
    const QMargins frame = frameMargins();
    auto frameOf = [this, &frame, zoom](FormId form) -> QRect {
        const FormWindow* other = windows_.window(form);
        if (!other || other->fullScreen()) return {};
        // Where the window was put, rather than where Qt says it is: until
        // the window manager has framed a window Qt has its place wrong.
        const auto& corner = placedAt_[static_cast<std::size_t>(form)];
        return QRect(corner.value_or(other->pos()), windowSize(form, zoom).grownBy(frame));
    };
    return {frameOf(FormId::Main), frameOf(FormId::Play), frameOf(FormId::Say),
            windowSize(FormId::Play, zoom).grownBy(frame), frame.top() + menuBarHeight(FormId::Main, zoom)};
}

// What a window has above its client area.
int WindowPlaces::menuBarHeight(FormId form, int zoom) const {
    return windowSize(form, zoom).height() - clientSizeAt(form, zoom).height();
}

// A window's size follows from its form and the zoom alone; it is worked
// out here rather than read off the window, which a window manager resizes
// only some time after it is asked to.
QSize WindowPlaces::windowSize(FormId form, int zoom) const {
    const auto key = std::pair(form, zoom);
    auto known = windowSizes_.find(key);
    if (known == windowSizes_.end())
        known = windowSizes_.emplace(key, windowSizeAt(game_, form, key.second)).first;
    return known->second;
}

void WindowPlaces::placeNew(FormWindow& window, int zoom) {
    if (!programPlacesWindows()) {
        belongToPlayField(window);
        window.resize(windowSize(window.form(), zoom));
        return;
    }
    const QSize outer = windowSize(window.form(), zoom).grownBy(frameMargins());
    const QRect desk = availableDesktop();
    if (window.form() == FormId::Play && playFieldCorner_) {
        moveTo(window, clampToDesk(*playFieldCorner_, outer, desk), zoom);
        return;
    }
    moveTo(window, placeWindow(window.form(), outer, desk, placedWindows(zoom)), zoom);
}

// Placed by the client area's corner: a window manager may take a frame's
// corner given for a window it has not framed yet as the client's.
void WindowPlaces::moveTo(FormWindow& window, QPoint corner, int zoom) {
    if (!programPlacesWindows()) {
        window.resize(windowSize(window.form(), zoom));
        return;
    }
    placedAt_[static_cast<std::size_t>(window.form())] = corner;
    const QMargins frame = frameMargins();
    window.setGeometry(
        QRect(corner + QPoint(frame.left(), frame.top()), windowSize(window.form(), zoom)));
}

void WindowPlaces::placeAgain(int zoom) {
    const QRect desk = availableDesktop();
    for (FormId form : {FormId::Main, FormId::Play, FormId::Say, FormId::Settings}) {
        FormWindow* shown = windows_.window(form);
        if (!shown || shown->fullScreen()) continue;
        const QSize outer = windowSize(form, zoom).grownBy(frameMargins());
        const QPoint where = form == FormId::Main
                                 ? clampToDesk(placedWindows(zoom).main.topLeft(), outer, desk)
                                 : placeWindow(form, outer, desk, placedWindows(zoom));
        moveTo(*shown, where, zoom);
    }
}

// Where the compositor places the windows, the say and settings windows
// are marked as the play field's, so that it puts them beside or over the
// field rather than anywhere.
void WindowPlaces::belongToPlayField(FormWindow& window) {
    FormWindow* play = windows_.window(FormId::Play);
    if (!play || (window.form() != FormId::Say && window.form() != FormId::Settings)) return;
    window.winId();
    play->winId();
    window.windowHandle()->setTransientParent(play->windowHandle());
}

bool WindowPlaces::withheld(FormId form) const {
    const FormWindow* play = windows_.window(FormId::Play);
    return form == FormId::Say && play && play->fullScreen();
}

// A fullscreen play field is shown alone: the say window waits out of sight
// until it is back in its window. The settings window, being modal, belongs
// to the field meanwhile, so that the window manager keeps it above it. A
// window that changes hands is shown again where it was, and the keys go
// back to the field.
void WindowPlaces::followFullScreen(FormWindow& shown, int zoom, bool released) {
    if (shown.form() != FormId::Say && shown.form() != FormId::Settings) return;
    FormWindow* play = windows_.window(FormId::Play);
    const bool over = play && play->fullScreen() && !released;
    if (shown.form() == FormId::Say) {
        if (over) {
            shown.hide();
        } else if (!shown.isVisible() && game_.state(FormId::Say) == FormState::Shown) {
            moveTo(shown, placedAt_[static_cast<std::size_t>(FormId::Say)].value_or(shown.pos()), zoom);
            shown.show();
            if (play && !released) play->activateWindow();
        }
        return;
    }
    QWidget* owner = over ? play : nullptr;
    if (shown.parentWidget() == owner) return;
    const bool visible = shown.isVisible();
    const QPoint where = placedAt_[static_cast<std::size_t>(shown.form())].value_or(shown.pos());
    // Only a dialog is marked as belonging to another window.
    const Qt::WindowFlags flags = shown.windowFlags() & ~Qt::WindowType_Mask;
    shown.setParent(owner, flags | (owner ? Qt::Dialog : Qt::Window));
    moveTo(shown, where, zoom);
    if (!visible) return;
    shown.show();
    if (play && !released) play->activateWindow();
}

// The windows a fullscreen play field holds outlive it.
void WindowPlaces::releaseFromPlayField(int zoom) {
    for (FormId form : {FormId::Say, FormId::Settings})
        if (FormWindow* shown = windows_.window(form)) followFullScreen(*shown, zoom, true);
}

}  // namespace tt
