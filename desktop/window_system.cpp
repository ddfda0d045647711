#include "desktop/window_system.h"

#include <QDir>
#include <QJsonArray>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>

#include <algorithm>

#include <xcb/xcb.h>

#include "script/quote.h"

namespace tt {
namespace {

// Where Qt looks for its platform plugins: the folders QT_PLUGIN_PATH and
// QT_QPA_PLATFORM_PLUGIN_PATH add, then its own.
QStringList platformFolders() {
    QStringList folders;
    for (const QString& path : qEnvironmentVariable("QT_PLUGIN_PATH").split(':', Qt::SkipEmptyParts))
        folders << path + QStringLiteral("/platforms");
    for (const QString& path :
         qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(':', Qt::SkipEmptyParts))
        folders << path;
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    return folders;
}

// The names the platform plugins answer to, from their metadata: reading it
// loads no plugin.
QStringList platformNames() {
    QStringList names;
    for (const QString& folder : platformFolders()) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData();
            for (const QJsonValue key : meta.value(QStringLiteral("MetaData")).toObject().value(
                     QStringLiteral("Keys")).toArray())
                names << key.toString().toLower();
        }
    }
    return names;
}

bool xServerAnswers(const QByteArray& display) {
    xcb_connection_t* connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

}  // namespace

std::string windowSystemProblem() {
    const QString asked = qEnvironmentVariable("QT_QPA_PLATFORM");
    // Qt takes a list to try in turn, each name with its own options.
    QStringList wanted;
    for (const QString& entry : asked.split(';', Qt::SkipEmptyParts))
        wanted << entry.section(':', 0, 0).trimmed().toLower();
    if (!wanted.isEmpty()) {
        const QStringList known = platformNames();
        const bool any = std::any_of(wanted.begin(), wanted.end(),
                                     [&](const QString& name) { return known.contains(name); });
        if (!any) return "no window system named " + quote(asked.toStdString());
    }
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const bool xcb = wanted.isEmpty() ? !wayland : wanted.front() == QStringLiteral("xcb");
    const QByteArray display = qgetenv("DISPLAY");
    if (xcb && !xServerAnswers(display)) {
        if (display.isEmpty()) return "no display; use --headless to run without one";
        return "no X server answers at DISPLAY " + quote(display.toStdString());
    }
    return {};
}

}  // namespace tt
