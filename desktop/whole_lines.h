#pragma once

// A label shows whole lines of its caption: where the next wrapped line
// does not fit in the box, none of it is drawn, rather than the top of its
// letters as stray dots under the last line that fits.

#include <QString>

class QFont;
class QPaintDevice;

namespace tt {

// The height from the box's top that the whole lines of `text` take, laid
// out as the painter lays out word-wrapped text in a box `width` wide, as
// many as fit in `height`. The first line is kept even where it is cut, as
// a label too small for one line shows what it can.
int wholeLinesHeight(const QString& text, const QFont& font, QPaintDevice* device, int width,
                     int height);

}  // namespace tt
