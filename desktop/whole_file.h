#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tt {

// Writes the whole of `bytes` into a new file, or nothing: the file is
// written beside its place and moved there only once complete, and only if
// nothing has the name by then, so no file is ever replaced (the null device
// takes anything and keeps nothing); a FIFO, a device or a terminal is
// refused too. Returns why it failed, empty on success.
QString writeWhole(const QString& path, const QByteArray& bytes);

// `picture` encoded as a PNG; empty when it cannot be.
QByteArray encodePng(const QImage& picture);

}  // namespace tt
