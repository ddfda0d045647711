#include "desktop/whole_lines.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace tt {

// Lines are placed as the painter places them for drawText: each a leading
// below the last, its top on a whole pixel.
int wholeLinesHeight(const QString& text, const QFont& font, QPaintDevice* device, int width,
                     int height) {
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font, device).leading();
    qreal bottom = -leading;
    int shown = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        bottom = std::ceil(bottom + leading) + line.ascent() + line.descent();
        if (shown > 0 && bottom > height) break;
        shown = static_cast<int>(std::ceil(bottom));
    }
    layout.endLayout();
    return std::min(shown, height);
}

}  // namespace tt
