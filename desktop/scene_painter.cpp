#include "desktop/scene_painter.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>

#include "desktop/fonts.h"
#include "desktop/picture_library.h"
#include "desktop/whole_lines.h"

namespace tt {
namespace {

QColor toColour(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

bool hasTransparentPixels(const Picture& picture) {
    for (std::uint32_t pixel : *picture.pixels)
        if ((pixel >> 24) != 0xff) return true;
    return false;
}

}  // namespace

ScenePainter::ScenePainter(const FormLayout& layout)
    : layout_(layout),
      kindIndex_(kindIndices(layout.objects)),
      backColour_(layout.backColour ? toColour(*layout.backColour)
                                    : QGuiApplication::palette().color(QPalette::Window)),
      rowDrawables_(layout.objects.size()),
      labelTexts_(static_cast<std::size_t>(
          std::count_if(layout.objects.begin(), layout.objects.end(),
                        [](const ObjectRow& spec) { return spec.kind == ObjectKind::Label; }))) {}

const ScenePainter::Drawable& ScenePainter::drawable(std::size_t row, const Picture& picture) {
    const void* key = picture.pixels.get();
    Drawable& remembered = rowDrawables_[row];
    if (remembered.pixels == key) return remembered;
    auto found = drawables_.find(key);
    if (found == drawables_.end()) {
        // Opaque pictures are copied as they are; the others skip their
        // transparent pixels by blending with alpha 0.
        const QImage::Format format = hasTransparentPixels(picture)
                                          ? QImage::Format_ARGB32_Premultiplied
                                          : QImage::Format_RGB32;
        found = drawables_.emplace(key, EmbeddedPictures::toImage(picture).convertToFormat(format))
                    .first;
    }
    remembered = {key, &found->second, found->second.hasAlphaChannel()};
    return remembered;
}

void ScenePainter::drawLabel(QPainter& painter, const Label& label, std::size_t index) {
    if (label.caption.empty() && !label.opaqueBackground) return;
    const QRect box = pixelRect(label.left, label.top, label.width, label.height);
    // Only the part inside the client area is drawn, so a label far larger
    // than its window costs no more than the window.
    const QRect shown = box.intersected(frame_.rect());
    if (shown.isEmpty()) return;
    if (label.opaqueBackground) painter.fillRect(shown, backColour_);
    // Smooth faces are drawn by the window, at its own resolution.
    if (label.caption.empty() || isSmoothFace(label.font)) return;
    // Laying text out is slow next to copying pixels, so a caption is drawn
    // once into a picture of its own and reused until it changes.
    LabelText& text = labelTexts_[index];
    if (text.box != box || text.shown != shown || text.caption != label.caption) {
        text.caption = label.caption;
        text.box = box;
        text.shown = shown;
        text.image = QImage(shown.size(), QImage::Format_ARGB32_Premultiplied);
        text.image.fill(Qt::transparent);
        QPainter writer(&text.image);
        writer.translate(box.topLeft() - shown.topLeft());
        const QFont font = sceneFont(label.font);
        writer.setFont(font);
        writer.setPen(label.colour ? toColour(*label.colour)
                                   : QGuiApplication::palette().color(QPalette::WindowText));
        // A label's caption is shown as it is: words wrap inside the box and
        // the lines that do not fit whole are left out.
        const QString caption = QString::fromStdString(label.caption);
        constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        const QRect inside(QPoint(0, 0), box.size());
        writer.setClipRect(QRect(0, 0, box.width(),
                                 wholeLinesHeight(caption, font, &text.image, box.width(), box.height())));
        writer.drawText(inside, kFlags, caption);
        if (label.font.bold && isBitmapFace(font))
            writer.drawText(inside.translated(1, 0), kFlags, caption);
    }
    painter.drawImage(shown.topLeft(), text.image);
}

// The row from which drawing starts: the topmost opaque picture that covers
// the whole client area hides everything below it, the back colour too.
std::size_t ScenePainter::firstVisibleRow(const FormObjects& objects) {
    const QRect client = frame_.rect();
    std::size_t first = layout_.objects.size();
    for (std::size_t row = 0; row < layout_.objects.size(); ++row) {
        if (layout_.objects[row].kind != ObjectKind::Image) continue;
        const Image& image = objects.images[kindIndex_[row]];
        if (!image.visible || !image.picture()) continue;
        const Drawable& pixels = drawable(row, *image.picture());
        if (pixels.seeThrough) continue;
        if (QRect(QPoint(toPixels(image.left), toPixels(image.top)), pixels.image->size())
                .contains(client))
            return row;
    }
    return first;
}

void ScenePainter::render(const FormObjects& objects, const QRegion& area) {
    const std::size_t first = firstVisibleRow(objects);
    QPainter& painter = *painter_;
    painter.setClipRegion(area);
    if (first == layout_.objects.size()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(frame_.rect(), backColour_);
    }
    const auto specs = layout_.objects;
    for (std::size_t row = std::min(first + 1, specs.size()); row-- > 0;) {
        const std::uint16_t index = kindIndex_[row];
        switch (specs[row].kind) {
        case ObjectKind::Image: {
            const Image& image = objects.images[index];
            if (!image.visible || !image.picture()) break;
            const Drawable& pixels = drawable(row, *image.picture());
            // Opaque pictures are copied; the others blend, which skips
            // their transparent pixels.
            painter.setCompositionMode(pixels.seeThrough ? QPainter::CompositionMode_SourceOver
                                                         : QPainter::CompositionMode_Source);
            painter.drawImage(QPoint(toPixels(image.left), toPixels(image.top)), *pixels.image);
            break;
        }
        case ObjectKind::Label: {
            const Label& label = objects.labels[index];
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            if (label.visible) drawLabel(painter, label, index);
            break;
        }
        default: break;  // controls are real widgets on top of the scene
        }
    }
}

void ScenePainter::redraw(const FormObjects& objects, const QRegion& area) {
    const QSize size(toPixels(layout_.clientWidth), toPixels(layout_.clientHeight));
    // The format of the windows' backing store, so that the zoom into it is
    // a plain scaled copy, with no conversion of every pixel; the frame
    // itself is always opaque.
    if (frame_.size() != size) {
        painter_.reset();
        frame_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        painter_ = std::make_unique<QPainter>(&frame_);
        render(objects, QRegion(frame_.rect()));
        return;
    }
    render(objects, area);
}

}  // namespace tt
