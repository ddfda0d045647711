#pragma once

// The style of the game's scroll bars and menus: the toolkit's own, with
// what it keeps at one size whatever the font grown with the zoom: a
// scroll bar's arrows as wide as the bar is high, instead of slivers, and
// its arrows drawn to match, and room in a menu for the tick column, which the toolkit draws as wide as
// the item is high without counting it in the menu's width (the text was
// cut short at large zooms). A menu bar takes the keyboard only while one
// of its menus is open: a lone Alt, or Esc out of a menu, leaves the keys
// with the window, so that Enter presses its button instead of opening a
// menu the player no longer sees as chosen.

#include <QProxyStyle>

namespace tt {

class ControlStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    // The toolkit draws a scroll bar's arrow at one small size however big
    // its button; the arrow is drawn again at the button's scale.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

    // The one shared instance, which the application owns.
    static ControlStyle& instance();
};

}  // namespace tt
