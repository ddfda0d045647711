/*
 * Queues send and close actions for the socket layer and tracks, for each connection, how many
 * queued bytes are not yet written. Each queued text adds to that backlog, and written() takes
 * bytes off it. A send that would push the backlog past kMaxBacklogBytes is refused and reported
 * false. Presence for a reader whose backlog exceeds kHoldPresenceBytes is held instead, a newer
 * one replacing an older one, and is sent once written() brings the backlog back under.
 */
#include "rooms/outbox.h"

#include <algorithm>
#include <utility>

#include "rooms/limits.h"

namespace tt::rooms {

bool Outbox::send(ConnectionId to, const ServerMessage& message) { return sendText(to, encode(message)); }

bool Outbox::sendText(ConnectionId to, std::string text) {
    Reader& reader = readers_[to];
    if (reader.backlog + text.size() > kMaxBacklogBytes) return false;
    reader.backlog += text.size();
    actions_.push_back(Send{to, std::move(text)});
    return true;
}

bool Outbox::sendPresence(ConnectionId to, const TheirPresence& presence, const std::string& encoded) {
    Reader& reader = readers_[to];
    if (reader.backlog > kHoldPresenceBytes) {
        reader.held = presence;
        return true;
    }
    return encoded.empty() ? send(to, presence) : sendText(to, encoded);
}

void Outbox::refuseAndClose(ConnectionId who, const std::string& reason) {
    actions_.push_back(Send{who, encode(Refused{reason})});
    actions_.push_back(Close{who, reason});
    readers_.erase(who);
}

void Outbox::written(ConnectionId to, std::size_t bytes) {
    const auto found = readers_.find(to);
    if (found == readers_.end()) return;
    Reader& reader = found->second;
    // Clamped so that a report larger than the backlog leaves zero instead of wrapping the
    // unsigned count.
    reader.backlog -= std::min(bytes, reader.backlog);
    if (reader.held && reader.backlog <= kHoldPresenceBytes) {
        TheirPresence latest = std::move(*reader.held);
        reader.held.reset();
        send(to, latest);
    }
}

void Outbox::forget(ConnectionId who) { readers_.erase(who); }

std::vector<Action> Outbox::take() { return std::exchange(actions_, {}); }

}  // namespace tt::rooms
