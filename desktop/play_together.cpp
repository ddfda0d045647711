/*
 * Connects the desktop to online rooms: a room from the command line or the dialog becomes a
 * RoomLink, and hosting first starts a RoomHost in this process and joins it over the loopback
 * address. Each join replaces the link, while a started host is kept for later rooms. Every change
 * the link reports rebuilds the tail of all window titles. The dialog's answers are kept in the
 * preferences and offered back the next time it opens.
 */
#include "desktop/play_together.h"

#include <QUrl>

#include "desktop/files/preferences.h"
#include "desktop/room/room_host.h"
#include "desktop/room/room_link.h"
#include "desktop/windows/window_set.h"

namespace tt {
namespace {

// The account's name, when the player has given none.
QString accountName() {
    // With USER unset or empty the name is "Player".
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? QStringLiteral("Player") : user;
}

std::vector<QUrl> roomUrls(const QString& servers) {
    std::vector<QUrl> urls;
    for (const QString& server : servers.split(u','))
        urls.emplace_back(QStringLiteral("ws://%1/rooms").arg(server.trimmed()));
    return urls;
}

}  // namespace

PlayTogether::PlayTogether(Game& game, WindowSet& windows, Preferences& preferences, std::ostream& err)
    : game_(game), windows_(windows), preferences_(preferences), err_(err) {}

PlayTogether::~PlayTogether() = default;

void PlayTogether::join(const RoomChoice& choice) {
    // With no servers there is nothing to join and no link is made.
    if (choice.servers.empty()) return;
    const QString name = choice.name.empty() ? accountName() : QString::fromStdString(choice.name);
    joinServers(QString::fromStdString(choice.servers), QString::fromStdString(choice.room), name);
}

PlayTogetherChoice PlayTogether::lastChoice() const {
    // Only a stored mode of "host" means hosting; any other text, or none, means joining.
    PlayTogetherChoice last{preferences_.playTogether(QStringLiteral("name")),
                            preferences_.playTogether(QStringLiteral("mode")) == QStringLiteral("host"),
                            preferences_.playTogether(QStringLiteral("address")),
                            preferences_.playTogether(QStringLiteral("room"))};
    if (last.name.isEmpty()) last.name = accountName();
    return last;
}

void PlayTogether::remember(const PlayTogetherChoice& choice) {
    preferences_.setPlayTogether(QStringLiteral("name"), choice.name);
    preferences_.setPlayTogether(QStringLiteral("mode"), choice.host ? QStringLiteral("host") : QStringLiteral("join"));
    // Hosting leaves the stored address and room alone, so the dialog still offers the last room
    // joined.
    if (choice.host) return;
    preferences_.setPlayTogether(QStringLiteral("address"), choice.address);
    preferences_.setPlayTogether(QStringLiteral("room"), choice.room);
}

void PlayTogether::ask() {
    const auto choice = askPlayTogether(lastChoice(), windows_.window(FormId::Main));
    // A cancelled dialog changes nothing and keeps the current room.
    if (!choice) return;
    remember(*choice);
    // A new room: the last one is left first, and the field shows no one.
    if (link_ && link_->client().welcomed()) {
        windows_.playerInput().roomLine("them");
        windows_.playerInput().roomLine("chat You left room " + link_->client().room());
    }
    // The old link is left before the new one is made, so only one link exists at a time.
    leave();
    if (choice->host)
        host(choice->name);
    else
        joinServers(choice->address, choice->room, choice->name);
}

void PlayTogether::host(const QString& name) {
    // A host already running is reused; one that cannot start is dropped, so the next attempt
    // tries again.
    if (!host_) {
        host_ = std::make_unique<RoomHost>();
        if (!host_->start()) {
            host_.reset();
            err_ << "turnip-trek: cannot host a room: no port to listen on\n";
            windows_.playerInput().roomLine("chat Cannot host a room here: no port to listen on");
            return;
        }
    }
    // Cleared so the message telling the host what to share appears once for this new room.
    toldHosting_ = false;
    // The room code is left empty when joining one's own host.
    joinServers(QStringLiteral("127.0.0.1:%1").arg(host_->port()), QString(), name);
}

void PlayTogether::joinServers(const QString& servers, const QString& room, const QString& name) {
    link_ = std::make_unique<RoomLink>(game_, windows_.playerInput(), roomUrls(servers),
                                       online::RoomClient(name.toStdString(), room.toStdString()), err_);
    link_->onChanged([this] { showInTitles(); });
    link_->open();
    // Called at once as well, so the titles change before the link first reports anything.
    showInTitles();
}

// "Ember2 - Online" stays first; the room's code and who is there follow.
void PlayTogether::showInTitles() {
    if (!link_) {
        windows_.setTitleTail({});
        return;
    }
    const online::RoomClient& client = link_->client();
    QString tail;
    // For room "X" hosted at address A with player "P", the tail is " - room X at A with P".
    if (!client.room().empty()) tail += QStringLiteral(" - room ") + QString::fromStdString(client.room());
    if (host_) tail += QStringLiteral(" at ") + host_->address();
    if (!client.other().empty()) tail += QStringLiteral(" with ") + QString::fromStdString(client.other());
    // "(reconnecting)" only shows once the room had welcomed the player and the connection has
    // since dropped.
    if (!link_->connected() && client.welcomed()) tail += QStringLiteral(" (reconnecting)");
    windows_.setTitleTail(tail);
    // The host tells the player once what to tell a friend.
    if (host_ && client.welcomed() && !std::exchange(toldHosting_, true))
        windows_.playerInput().roomLine("chat Hosting room " + client.room() + " at " + host_->address().toStdString() +
                                        ": give a friend this address and code");
}

void PlayTogether::afterTicks() {
    if (link_) link_->afterTicks();
}

void PlayTogether::leave() {
    // Leaving with no link does nothing, so it can be called again safely.
    if (!link_) return;
    link_->leave();
    link_.reset();
    showInTitles();
}

}  // namespace tt
