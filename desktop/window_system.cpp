#include "desktop/window_system.h"

#include <QDir>
#include <QJsonArray>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include <wayland-client.h>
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

// Why Qt's X11 platform would not start, or an empty string.
std::string xProblem() {
    const QByteArray display = qgetenv("DISPLAY");
    if (xServerAnswers(display)) return {};
    if (display.isEmpty()) return "no display; use --headless to run without one";
    return "no X server answers at DISPLAY " + quote(display.toStdString());
}

// Why Qt's Wayland platform would not start, or an empty string. A socket
// handed over in WAYLAND_SOCKET is left for Qt: a connection through it
// cannot be tried without taking it.
std::string waylandProblem() {
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET")) return {};
    // The one line is ours: the library's own words stay out of it while
    // it is asked, and are heard again afterwards, as Qt's platform uses it.
    wl_log_set_handler_client([](const char*, va_list) {});
    wl_display* display = wl_display_connect(nullptr);
    wl_log_set_handler_client([](const char* format, va_list words) { std::vfprintf(stderr, format, words); });
    if (display) {
        wl_display_disconnect(display);
        return {};
    }
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    return "no Wayland compositor answers at WAYLAND_DISPLAY " +
           quote(name.isEmpty() ? std::string("wayland-0") : name.toStdString());
}

// The platforms Qt tries, in turn, when none is asked for: Wayland first in
// a Wayland session, then X11.
QStringList defaultPlatforms() {
    const bool waylandSession = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                                qgetenv("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland");
    if (waylandSession) return {QStringLiteral("wayland"), QStringLiteral("xcb")};
    return {QStringLiteral("xcb")};
}

// Why the platform would not start, or an empty string; platforms other
// than X11 and Wayland need no display to be asked.
std::string platformProblem(const QString& platform) {
    if (platform == QStringLiteral("xcb")) return xProblem();
    if (platform.startsWith(QStringLiteral("wayland"))) return waylandProblem();
    return {};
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
    // Qt starts the first that works; its problem is told when none does.
    std::string first;
    for (const QString& platform : wanted.isEmpty() ? defaultPlatforms() : wanted) {
        const std::string problem = platformProblem(platform);
        if (problem.empty()) return {};
        if (first.empty()) first = problem;
    }
    return first;
}

}  // namespace tt
