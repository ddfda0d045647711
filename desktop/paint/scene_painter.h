#pragma once

// Draws a form's scene: the back colour, then its visible images and labels
// from the bottom of the z-order to the top, at one screen pixel per game
// pixel. The window scales the result with crisp pixels as it paints, then
// draws the labels in a smooth face over it (see smooth_labels.h).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>

#include "shell/form.h"
#include "desktop/paint/smooth_labels.h"
#include "desktop/paint/zoom.h"

namespace tt {

class ScenePainter {
public:
    explicit ScenePainter(const FormLayout& layout);

    // Draws the scene again inside `area` (game pixels), where it changed;
    // the first time, everywhere.
    void redraw(const FormObjects& objects, const QRegion& area);
    // The last scene drawn, one pixel per game pixel.
    const QImage& frame() const { return frame_; }

    QColor backColour() const { return backColour_; }

private:
    void render(const FormObjects& objects, const QRegion& area);
    std::size_t firstVisibleRow(const FormObjects& objects);
    // The picture converted for drawing, and whether it has see-through
    // pixels; remembered by row, where the picture seldom changes.
    struct Drawable {
        const void* pixels = nullptr;
        const QImage* image = nullptr;
        bool seeThrough = false;
    };
    const Drawable& drawable(std::size_t row, const Picture& picture);
    void drawLabel(QPainter& painter, const Label& label, std::size_t index);

    const FormLayout& layout_;
    std::vector<std::uint16_t> kindIndex_;
    QColor backColour_;
    // Pictures converted once for fast drawing, by their shared pixels.
    std::unordered_map<const void*, QImage> drawables_;
    std::vector<Drawable> rowDrawables_;
    // Each label's caption as last drawn, by label.
    struct LabelText {
        std::string caption;
        QRect box;    // where the whole label lies
        QRect shown;  // the part of it inside the client area
        QImage image;
    };
    std::vector<LabelText> labelTexts_;
    QImage frame_;
    // Kept open on the frame between redraws: opening a painter costs more
    // than most redraws of a moving sprite.
    std::unique_ptr<QPainter> painter_;
};

}  // namespace tt
