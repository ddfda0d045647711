#include "desktop/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tt {
namespace {

const QString kExists = QStringLiteral("the file exists, and a picture never replaces one");

enum class Place { New, Existing, Null, Other };

// What `path` names now. The null device keeps nothing, so a picture sent
// there is as good as written; every other device, a FIFO, a socket or a
// terminal could block, take orders or be destroyed by a picture.
Place placeOf(const QString& path) {
    struct stat found {};
    if (::stat(QFile::encodeName(path).constData(), &found) != 0) return Place::New;
    if (S_ISREG(found.st_mode)) return Place::Existing;
    struct stat null {};
    if (S_ISCHR(found.st_mode) && ::stat("/dev/null", &null) == 0 && null.st_rdev == found.st_rdev)
        return Place::Null;
    return Place::Other;
}

// Gives the finished file its name unless something has taken the name
// meanwhile. A file system that cannot rename that way may still link.
QString moveIntoPlace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno == EINVAL || errno == ENOSYS) {
        if (::link(from.constData(), to.constData()) == 0) return {};
    }
    const int why = errno;
    return why == EEXIST ? kExists : QString::fromLocal8Bit(std::strerror(why));
}

}  // namespace

QString writeWhole(const QString& path, const QByteArray& bytes) {
    switch (placeOf(path)) {
    case Place::Null: return {};
    case Place::Other: return QStringLiteral("not a regular file");
    case Place::Existing: return kExists;
    case Place::New: break;
    }
    QTemporaryFile file(QFileInfo(path).absoluteDir().filePath(QStringLiteral(".picture-XXXXXX")));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
    file.close();
    return moveIntoPlace(QFile::encodeName(file.fileName()), QFile::encodeName(path));
}

QByteArray encodePng(const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) return {};
    return png;
}

}  // namespace tt
