#include "desktop/control_style.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>

namespace tt {

int ControlStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    // The toolkit makes a scroll bar's arrows as long as the bar's extent,
    // which it otherwise keeps at one size whatever the bar's.
    if (metric == PM_ScrollBarExtent) {
        if (const auto* bar = qobject_cast<const QScrollBar*>(widget))
            return bar->orientation() == Qt::Horizontal ? bar->height() : bar->width();
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize ControlStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                     const QSize& size, const QWidget* widget) const {
    QSize needed = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuItem) needed.rwidth() += needed.height();
    return needed;
}

ControlStyle& ControlStyle::instance() {
    static QPointer<ControlStyle> shared;
    if (!shared) {
        shared = new ControlStyle;
        shared->setParent(qApp);
    }
    return *shared;
}

}  // namespace tt
