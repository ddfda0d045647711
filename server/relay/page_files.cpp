#include "server/relay/page_files.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

namespace tt::server {

PageFiles::PageFiles(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isDir()) root_ = info.canonicalFilePath();
}

std::optional<PageFile> PageFiles::find(const QString& urlPath) const {
    if (root_.isEmpty() || !urlPath.startsWith('/')) return std::nullopt;
    QString relative = urlPath.mid(1);
    if (relative.isEmpty() || relative.endsWith('/')) relative += QStringLiteral("index.html");
    // No way up out of the folder; links in it are followed, as the folder's
    // owner made them (the package links the page's fonts to the installed
    // ones).
    if (relative.split('/').contains(QStringLiteral(".."))) return std::nullopt;
    const QFileInfo file(root_ + '/' + relative);
    const QString real = file.canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real).isFile()) return std::nullopt;
    static const QMimeDatabase types;
    QByteArray type = types.mimeTypeForFile(real, QMimeDatabase::MatchExtension).name().toUtf8();
    // Browsers compile WebAssembly as it streams in only when it is named so.
    if (real.endsWith(QStringLiteral(".wasm"))) type = "application/wasm";
    return PageFile{real, type};
}

}  // namespace tt::server
