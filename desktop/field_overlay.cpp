#include "desktop/field_overlay.h"

#include <QFontMetrics>
#include <QPainter>

#include <vector>

#include "desktop/fonts.h"

namespace tt {
namespace {

const QColor kShade(0, 0, 0, 170);
const QColor kText(255, 255, 255);

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The face of the windows' controls, at a size that reads at any zoom.
QFont overlayFont(int scale, qreal points = 0) {
    FontRow spec;
    if (points > 0) spec.points = static_cast<float>(points);
    return controlFont(spec, Zoom{scale, 1});
}

// "Paused" large, and under it the key that resumes.
void paintPaused(QPainter& painter, const QRect& field, int scale, const QString& resumeKey) {
    const QFont large = overlayFont(scale, 16);
    const QFont small = overlayFont(scale, 7);
    const int title = QFontMetrics(large).height();
    const int hint = QFontMetrics(small).height();
    const int band = title + hint + title / 2;
    const QRect strip(field.left(), field.center().y() - band / 2, field.width(), band);
    painter.fillRect(strip, kShade);
    painter.setPen(kText);
    const QRect text = strip.adjusted(0, title / 4, 0, -title / 4);
    painter.setFont(large);
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Paused"));
    painter.setFont(small);
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Press %1 to resume").arg(resumeKey));
}

// The game's keys, then the windows' own, in one column of keys and one of
// what they do.
void paintKeysPanel(QPainter& painter, const QRect& field, int scale, const std::vector<KeyHelp>& rows) {
    painter.setFont(overlayFont(scale, 7));
    const QFontMetrics metrics(painter.font());
    int keysWidth = 0;
    int doesWidth = 0;
    for (const KeyHelp& key : rows) {
        keysWidth = std::max(keysWidth, metrics.horizontalAdvance(toQString(key.keys)));
        doesWidth = std::max(doesWidth, metrics.horizontalAdvance(toQString(key.does)));
    }
    const int line = metrics.height();
    const int margin = 4 * scale;
    const int gap = 6 * scale;
    const QSize size(margin * 2 + keysWidth + gap + doesWidth,
                     margin * 2 + line * static_cast<int>(rows.size()));
    // Top middle, clear of the energy markers on the left.
    const QRect panel(field.left() + (field.width() - size.width()) / 2, field.top() + margin,
                      size.width(), size.height());
    painter.fillRect(panel, kShade);
    painter.setPen(kText);
    QPoint corner = panel.topLeft() + QPoint(margin, margin);
    for (const KeyHelp& key : rows) {
        const QRect keys(corner, QSize(keysWidth, line));
        painter.drawText(keys, Qt::AlignLeft | Qt::AlignVCenter, toQString(key.keys));
        painter.drawText(QRect(keys.topRight() + QPoint(gap + 1, 0), QSize(doesWidth, line)),
                         Qt::AlignLeft | Qt::AlignVCenter, toQString(key.does));
        corner.ry() += line;
    }
}

// A line of text on a shaded strip across the top or the bottom of the field.
void paintStrip(QPainter& painter, const QRect& field, int scale, const QString& text, bool top,
                Qt::TextElideMode elide) {
    painter.setFont(overlayFont(scale, 6.75));
    const QFontMetrics metrics(painter.font());
    const int margin = 2 * scale;
    const int height = metrics.height() + 2 * margin;
    const QRect strip(field.left(), top ? field.top() : field.bottom() + 1 - height, field.width(),
                      height);
    painter.fillRect(strip, kShade);
    painter.setPen(kText);
    painter.drawText(strip.adjusted(2 * margin, 0, -2 * margin, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(text, elide, field.width() - 4 * margin));
}

}  // namespace

QString FieldOverlay::noteThatFits(const QString& note) {
    if (note.size() <= kLongestNote) return note;
    const qsizetype kept = (kLongestNote - 1) / 2;
    // Never half a character: a pair of surrogates stays whole or goes.
    qsizetype head = kept;
    if (note.at(head - 1).isHighSurrogate()) --head;
    qsizetype tail = note.size() - kept;
    if (note.at(tail).isLowSurrogate()) ++tail;
    return note.left(head) + QChar(0x2026) + note.mid(tail);
}

void FieldOverlay::paint(QPainter& painter, const QRect& field, int scale) const {
    if (empty()) return;
    painter.save();
    painter.setClipRect(field, Qt::IntersectClip);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (keysPanel) paintKeysPanel(painter, field, scale, keyRows);
    // Before the first key the pause is told on a strip along the bottom,
    // under the keys panel the player is reading.
    if (paused && waiting)
        paintStrip(painter, field, scale, QStringLiteral("Press any key to start"), false, Qt::ElideRight);
    else if (paused)
        paintPaused(painter, field, scale, resumeKey);
    if (!band.isEmpty()) paintStrip(painter, field, scale, band, true, Qt::ElideRight);
    if (!note.isEmpty()) paintStrip(painter, field, scale, note, false, Qt::ElideMiddle);
    painter.restore();
}

}  // namespace tt
