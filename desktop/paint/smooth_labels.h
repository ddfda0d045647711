#pragma once

// Labels in a smooth face (the title) are not drawn into the one-pixel
// scene: the window draws them last, over the zoomed scene, at its own
// device resolution, so their curves stay smooth and their colour exact at
// every zoom. Labels in the bitmap face stay in the scene, crisp.

#include <QRect>

#include "shell/form.h"

class QPainter;

namespace tt {

// Draws the visible smooth labels of a scene with a painter that works in
// device pixels, `scale` of them to a game pixel, each cut to its box and to
// the client area (`client`, in game pixels).
void drawSmoothLabels(QPainter& painter, const FormObjects& objects, const QRect& client,
                      int scale);

}  // namespace tt
