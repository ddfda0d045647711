#include "desktop/windows/client_area.h"

#include <QMouseEvent>
#include <QPainter>

#include "desktop/paint/smooth_labels.h"
#include "desktop/paint/zoomed_copy.h"
#include "forms/game_forms.h"

namespace tt {
ClientArea::ClientArea(const Game& game, FormId form, const Zoom& zoom, FormInput* input,
                       QWidget* parent)
    : QWidget(parent),
      game_(game),
      form_(form),
      layout_(formDefinition(form).layout),
      zoom_(zoom),
      input_(input),
      painter_(layout_),
      watch_(layout_) {
    setObjectName(QStringLiteral("clientArea"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setZoom(zoom);
    // The play field takes the keys itself; forms with controls leave the
    // focus to them.
    if (formDefinition(form).behaviour.keyDown) setFocusPolicy(Qt::StrongFocus);
}

void ClientArea::setZoom(const Zoom& zoom) {
    zoom_ = zoom;
    setFixedSize(zoom_.logicalSize(toPixels(layout_.clientWidth)),
                 zoom_.logicalSize(toPixels(layout_.clientHeight)));
    update();
}

void ClientArea::setOverlay(const FieldOverlay* overlay) {
    overlay_ = overlay;
    update();
}

QPixmap ClientArea::grabScene() {
    grabbing_ = true;
    QPixmap picture = grab();
    grabbing_ = false;
    return picture;
}

void ClientArea::syncScene(const FormObjects& objects) {
    repaintGamePixels(drawScene(objects));
}

QRegion ClientArea::drawScene(const FormObjects& objects) {
    QRegion changed;
    for (const PixelBox& box : watch_.look(objects))
        changed |= QRect(box.left, box.top, box.width, box.height);
    if (!changed.isEmpty()) painter_.redraw(objects, changed);
    return changed;
}

void ClientArea::repaintGamePixels(const QRegion& gamePixels) {
    // A game pixel may straddle a logical pixel at fractional screen scales.
    for (const QRect& part : gamePixels) update(zoom_.logicalRect(part).adjusted(-1, -1, 1, 1));
}

namespace {

// The device pixels of a region given in logical pixels, every pixel a
// logical pixel touches included.
QRegion deviceRegion(const QRegion& logical, qreal ratio) {
    if (ratio == 1) return logical;
    QRegion device;
    for (const QRect& part : logical)
        device |= QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio).toAlignedRect();
    return device;
}

}  // namespace

void ClientArea::drawZoomed(QPainter& painter, const QImage& frame, const QRegion& area,
                            int scale) {
    if (const DirectTarget direct = directTarget(painter); direct.image) {
        for (const QRect& part : area & direct.allowed)
            copyZoomed(frame, scale, *direct.image, direct.origin, part);
        return;
    }
    // Anywhere else (a grab, a screen of another depth) the painter scales,
    // in one pass over the whole game pixels under each part.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const QRect& part : area) {
        const QRect source = QRect(QPoint(part.left() / scale, part.top() / scale),
                                   QPoint(part.right() / scale, part.bottom() / scale))
                                 .intersected(frame.rect());
        if (source.isEmpty()) continue;
        painter.drawImage(QRect(source.topLeft() * scale, source.size() * scale), frame, source);
    }
}

void ClientArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Draw in device pixels, where every game pixel is a whole block.
    const qreal ratio = devicePixelRatioF();
    painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    const QRect device(0, 0, qCeil(width() * ratio), qCeil(height() * ratio));
    const FormObjects* objects = game_.loaded(form_);
    if (!objects) {
        painter.fillRect(device, painter_.backColour());
        return;
    }
    // Only the part asked for is drawn, each game pixel straight into its
    // whole block of device pixels: no zoomed copy is kept, so painting
    // costs what the window shows, not the zoom squared.
    const int scale = zoom_.devicePixelsPerPixel();
    const QImage& frame = painter_.frame();
    const QSize drawn = frame.size() * scale;
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    drawZoomed(painter, frame, deviceRegion(event->region(), ratio) & QRect(QPoint(), drawn), scale);
    // Any sliver a fractional screen scale leaves at the edges.
    if (drawn.width() < device.width())
        painter.fillRect(QRect(drawn.width(), 0, device.width() - drawn.width(), device.height()),
                         painter_.backColour());
    if (drawn.height() < device.height())
        painter.fillRect(QRect(0, drawn.height(), device.width(), device.height() - drawn.height()),
                         painter_.backColour());
    drawSmoothLabels(painter, *objects, frame.rect(), scale);
    if (overlay_ && !grabbing_) overlay_->paint(painter, QRect(QPoint(), drawn), scale);
}

std::optional<ImageRef> ClientArea::clickableImageAt(QPoint pixel) const {
    return game_.clickableImageAt(form_, pixel.x(), pixel.y());
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !input_) return;
    pressed_ = clickableImageAt(zoom_.gamePixel(event->position()));
}

// A click is a press and a release on the same picture.
void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !input_) return;
    const auto released = clickableImageAt(zoom_.gamePixel(event->position()));
    const auto pressed = pressed_;
    pressed_.reset();
    if (pressed && released && pressed->index == released->index) input_->click(*pressed);
}

}  // namespace tt
