#include "desktop/whole_file.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSaveFile>

namespace tt {
namespace {

enum class Place { New, Regular, Null, Other };

// What `path` names now. The null device keeps nothing, so a picture sent
// there is as good as written; every other device, a FIFO, a socket or a
// terminal could block, take orders or be destroyed by a picture.
Place placeOf(const QString& path) {
    struct stat found {};
    if (::stat(QFile::encodeName(path).constData(), &found) != 0) return Place::New;
    if (S_ISREG(found.st_mode)) return Place::Regular;
    struct stat null {};
    if (S_ISCHR(found.st_mode) && ::stat("/dev/null", &null) == 0 && null.st_rdev == found.st_rdev)
        return Place::Null;
    return Place::Other;
}

}  // namespace

QString writeWhole(const QString& path, const QByteArray& bytes) {
    switch (placeOf(path)) {
    case Place::Null: return {};
    case Place::Other: return QStringLiteral("not a regular file");
    case Place::New:
    case Place::Regular: break;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}

QByteArray encodePng(const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) return {};
    return png;
}

}  // namespace tt
