/*
 * Changes the toolkit's style in four places and leaves every other case to QProxyStyle. A scroll
 * bar's thickness sets the size of its arrow buttons, the arrows of horizontal bars are repainted
 * at that size, menu items are widened, and Alt navigation of the menu bar is turned off. instance
 * hands out one shared style.
 */
#include "desktop/control_style.h"

#include <QApplication>
#include <QPainter>
#include <QPolygonF>
#include <QStyleOptionSlider>
#include <QPointer>
#include <QScrollBar>

namespace tt {

int ControlStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    // The toolkit makes a scroll bar's arrows as long as the bar's extent,
    // which it otherwise keeps at one size whatever the bar's.
    if (metric == PM_ScrollBarExtent) {
        // A null or non-scroll-bar widget fails the cast and falls to the base style; a horizontal
        // bar 24 pixels high gets an extent of 24.
        if (const auto* bar = qobject_cast<const QScrollBar*>(widget))
            return bar->orientation() == Qt::Horizontal ? bar->height() : bar->width();
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int ControlStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returned) const {
    if (hint == SH_MenuBar_AltKeyNavigation) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
}

QSize ControlStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                     const QSize& size, const QWidget* widget) const {
    QSize needed = QProxyStyle::sizeFromContents(type, option, size, widget);
    // The item grows by its own height: a 100 by 24 item becomes 124 wide.
    if (type == CT_MenuItem) needed.rwidth() += needed.height();
    return needed;
}

namespace {

// A triangle pointing left or right in the middle of a button.
void drawArrow(QPainter& painter, const QRectF& button, bool right, const QColor& colour) {
    // For a button 24 high, half is 4: the tip sits 4 past the centre, and the base, 4 behind it,
    // spans 6 above and below.
    const qreal half = button.height() / 6;
    const QPointF centre = button.center();
    const qreal tip = right ? half : -half;
    const QPolygonF arrow{{centre.x() + tip, centre.y()},
                          {centre.x() - tip, centre.y() - half * 1.5},
                          {centre.x() - tip, centre.y() + half * 1.5}};
    // Saved and restored so the antialiasing, pen and brush set here do not reach what is painted
    // next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(arrow);
    painter.restore();
}

}  // namespace

void ControlStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    // The base style paints first, so the new arrows cover its small ones; a non-slider option
    // casts to null and is left as drawn.
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar || bar->orientation != Qt::Horizontal) return;
    const QColor colour = option->palette.color(
        option->state & State_Enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    for (const auto& [part, right] : {std::pair(SC_ScrollBarSubLine, false), std::pair(SC_ScrollBarAddLine, true)})
        drawArrow(*painter, subControlRect(control, option, part, widget), right, colour);
}

ControlStyle& ControlStyle::instance() {
    static QPointer<ControlStyle> shared;
    if (!shared) {
        // The QPointer empties once the application deletes its child, so a later call makes a
        // fresh style.
        shared = new ControlStyle;
        shared->setParent(qApp);
    }
    return *shared;
}

}  // namespace tt
