/*
 * Picks a folder for screenshots and saves a picture there as a PNG under a time-stamped name that
 * never replaces an existing file. saveScreenshot makes the folder, encodes, names the file
 * through freeName and writes it. It stops at the first failure and returns that failure's reason
 * as the error, with an empty path.
 */
#include "desktop/field_screenshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

#include "desktop/whole_file.h"
#include "script/path_quote.h"

namespace tt {
namespace {

QString freeName(const QDir& folder, const QDateTime& when) {
    const QString stem =
        QStringLiteral("turnip-trek-") + when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString name = stem + QStringLiteral(".png");
    // Tries the plain name first, then -2, -3 and onward until no file has the name.
    for (int number = 2; folder.exists(name); ++number)
        name = stem + QStringLiteral("-%1.png").arg(number);
    return folder.filePath(name);
}

}  // namespace

QString picturesFolder() {
    // Without a home folder Qt answers with the root folder, and the
    // pictures would go to /Pictures.
    const QString home = QDir::homePath();
    if (home.isEmpty() || QDir(home).isRoot() || !QFileInfo(home).isDir()) return {};
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return pictures.isEmpty() ? home : pictures;
}

SavedPicture saveScreenshot(const QImage& picture, const QString& folder, const QDateTime& when) {
    if (folder.isEmpty()) return {{}, QStringLiteral("no home folder to save pictures in")};
    std::error_code problem;
    // A folder that already exists is not an error; only a failure to make one sets the problem.
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), problem);
    if (problem)
        return {{}, QString::fromStdString("cannot make the folder " + quotePath(QFile::encodeName(folder).toStdString()) +
                                           ": " + problem.message())};
    // Encoding happens before naming and writing, so a failed encode writes no file.
    const QByteArray png = encodePng(picture);
    if (png.isEmpty()) return {{}, QStringLiteral("cannot encode the picture")};
    const QString path = freeName(QDir(folder), when);
    if (const QString problem = writeWhole(path, png); !problem.isEmpty())
        return {{}, QStringLiteral("cannot write %1: %2")
                        .arg(QString::fromStdString(quotePath(QFile::encodeName(path).toStdString())), problem)};
    return {path, {}};
}

}  // namespace tt
