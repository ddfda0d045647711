#pragma once

// The client area of a form's window: paints the scene zoomed with crisp
// pixels and turns clicks on pictures into the game's input. Its keys go to
// the game through the windows' keys (window_keys.h), which decide what
// each means.

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string_view>

#include "shell/game.h"
#include "shell/scene_changes.h"
#include "desktop/paint/field_overlay.h"
#include "script/form_input.h"
#include "desktop/paint/scene_painter.h"
#include "desktop/paint/zoom.h"

namespace tt {

class ClientArea final : public QWidget {
public:
    ClientArea(const Game& game, FormId form, const Zoom& zoom, FormInput* input,
               QWidget* parent);

    // Draws the scene again where it changed since the last look, and
    // repaints that part of the window.
    void syncScene(const FormObjects& objects);
    // The topmost visible image under a game pixel that has a click handler.
    std::optional<ImageRef> clickableImageAt(QPoint pixel) const;

    const Zoom& zoom() const { return zoom_; }
    // Takes the size of the layout at another zoom and repaints.
    void setZoom(const Zoom& zoom);
    // What to draw over the scene for the player; nullptr for nothing.
    void setOverlay(const FieldOverlay* overlay);
    // What the scene shows, controls included, without the overlay.
    QPixmap grabScene();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Brings the frame in step with the game; returns the game pixels drawn.
    QRegion drawScene(const FormObjects& objects);
    void repaintGamePixels(const QRegion& gamePixels);
    void drawZoomed(QPainter& painter, const QImage& frame, const QRegion& area, int scale);

    const Game& game_;
    FormId form_;
    const FormLayout& layout_;
    Zoom zoom_;
    FormInput* input_;
    ScenePainter painter_;
    SceneWatch watch_;
    std::optional<ImageRef> pressed_;
    const FieldOverlay* overlay_ = nullptr;
    bool grabbing_ = false;
};

}  // namespace tt
