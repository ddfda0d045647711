// turnip-trek-server: the page and the rooms for playing together.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QRandomGenerator>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "server/relay/page_files.h"
#include "server/redis_exchange.h"
#include "server/relay/room_server.h"
#include "server/server_options.h"
#include "server/stop_signals.h"

namespace {

using namespace tt::server;

// The page: where the build puts it when the program runs from the build
// tree, where the package installs it beside the program otherwise.
QString defaultPageFolder(const QString& programFolder) {
    // Canonical paths are compared so a different spelling of the build folder still counts as
    // running from the build tree.
    if (QFileInfo(programFolder).canonicalFilePath() == QFileInfo(QStringLiteral(TT_BUILD_DIR)).canonicalFilePath())
        return QStringLiteral(TT_BUILD_PAGE_DIR);
    // The installed page folder is relative to the program folder, and cleanPath collapses any
    // ".." in it.
    return QDir::cleanPath(programFolder + QStringLiteral("/" TT_INSTALLED_PAGE_DIR));
}

QHostAddress hostAddress(const std::string& host) {
    // "localhost" is mapped to the IPv4 loopback address by hand, because it is a name rather than
    // a numeric address.
    if (host == "localhost") return QHostAddress(QHostAddress::LocalHost);
    return QHostAddress(QString::fromStdString(host));
}

int run(const ServerOptions& options, int argc, char** argv) {
    StopSignals::block();
    QCoreApplication app(argc, argv);
    const QHostAddress address = hostAddress(options.host);
    // A host that is not a literal address fails here with exit code 2, the same code as bad
    // options.
    if (address.isNull()) {
        std::fprintf(stderr, "turnip-trek-server: '%s' is no IP address to listen on\n", options.host.c_str());
        return 2;
    }
    const QString folder = options.web ? QString::fromStdString(*options.web)
                                       : defaultPageFolder(QCoreApplication::applicationDirPath());
    PageFiles page(folder);
    // A missing page is only reported. The server still starts and serves the rooms.
    if (!page.present())
        std::fprintf(stderr, "turnip-trek-server: no page in %s: serving the rooms only\n", qPrintable(folder));
    // Several relays behind one name share rooms through Redis, each known
    // there by an id of its own.
    std::unique_ptr<RedisExchange> shared;
    if (options.redis) {
        // The relay's id is 64 random bits written in hex. news uses it to recognise this relay's
        // own publications.
        const QString relay = QString::number(QRandomGenerator::system()->generate64(), 16);
        shared = std::make_unique<RedisExchange>(*options.redis, relay.toStdString(), [](const std::string& line) {
            std::fprintf(stderr, "turnip-trek-server: %s\n", line.c_str());
        });
    }
    // shared is declared before server, so it is destroyed after the server that holds its raw
    // pointer. Without --redis that pointer is null.
    RoomServer server(options.limits, std::move(page), shared.get());
    server.setOtherRelays(options.relays);
    // A result of zero means listening failed. Otherwise it is the port to announce.
    const quint16 port = server.start(address, static_cast<quint16>(options.port));
    if (port == 0) {
        std::fprintf(stderr, "turnip-trek-server: cannot listen on %s:%d\n", options.host.c_str(), options.port);
        return 1;
    }
    const bool v6 = address.protocol() == QAbstractSocket::IPv6Protocol;
    const std::string shown = v6 ? "[" + options.host + "]" : options.host;
    std::printf("listening on http://%s:%u/\n", shown.c_str(), port);
    // stdout gets only the listening line, flushed so that a process reading the pipe sees it at
    // once.
    std::fflush(stdout);
    std::fprintf(stderr, "turnip-trek-server: started, rooms at ws://%s:%u/rooms\n", shown.c_str(), port);
    if (shared) {
        // Registered before start, so the callback is in place before any reply can arrive.
        shared->whenHeard([&server] { server.deliver(); });
        shared->start();
    }
    StopSignals stop([&](int signal) {
        std::fprintf(stderr, "turnip-trek-server: %s: closing every connection\n",
                     signal == SIGINT ? "interrupted" : "terminated");
        // Exit code 0 is returned only after shutDown reports that connections are closed.
        server.shutDown([] { QCoreApplication::exit(0); });
    });
    return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    // The program name is excluded, so parseServerOptions sees only the options.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed = parseServerOptions(arguments);
    if (const auto* error = std::get_if<OptionError>(&parsed)) {
        std::fprintf(stderr, "turnip-trek-server: %s\nTry 'turnip-trek-server --help' for the options.\n",
                     error->message.c_str());
        return 2;
    }
    const auto& options = std::get<ServerOptions>(parsed);
    if (options.help) {
        std::fputs(serverUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("turnip-trek-server %s\n", TT_VERSION);
        return 0;
    }
    return run(options, argc, argv);
}
