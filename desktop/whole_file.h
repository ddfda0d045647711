#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tt {

// Writes the whole of `bytes` or nothing: a file is written beside its place
// and renamed there only once complete. Only a regular file or a new one is
// written (the null device takes anything and keeps nothing); a FIFO, a
// device or a terminal is refused. Returns why it failed, empty on success.
QString writeWhole(const QString& path, const QByteArray& bytes);

// `picture` encoded as a PNG; empty when it cannot be.
QByteArray encodePng(const QImage& picture);

}  // namespace tt
