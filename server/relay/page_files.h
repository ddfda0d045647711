#pragma once

// The page's files, served from one folder: no path leads out of it, and
// only regular files are served.

#include <QByteArray>
#include <QString>

#include <optional>

namespace tt::server {

struct PageFile {
    QString path;
    QByteArray mimeType;
};

class PageFiles {
public:
    explicit PageFiles(const QString& folder);
    bool present() const { return !root_.isEmpty(); }
    // The file a request's URL path names ("/" is the page itself).
    std::optional<PageFile> find(const QString& urlPath) const;

private:
    QString root_;  // canonical; empty when the folder is not there
};

}  // namespace tt::server
