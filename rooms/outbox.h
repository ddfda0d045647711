#pragma once

// What the relay has decided to send or close, for the socket layer to carry
// out, and how far each reader is behind. A reader that falls behind gets
// only the latest presence; one that falls too far behind is closed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "rooms/messages.h"

namespace tt::rooms {

using ConnectionId = std::uint64_t;

struct Send {
    ConnectionId to;
    std::string text;
};

// Close the connection; the refusal that says why has been sent just before.
struct Close {
    ConnectionId who;
    std::string reason;
};

using Action = std::variant<Send, Close>;

class Outbox {
public:
    // False when the reader is too far behind: it must be closed.
    bool send(ConnectionId to, const ServerMessage& message);
    // Presence is held instead while the reader is behind, the latest only;
    // `encoded`, when given, is the presence as encoded already.
    bool sendPresence(ConnectionId to, const TheirPresence& presence, const std::string& encoded = {});
    void refuseAndClose(ConnectionId who, const std::string& reason);
    // The socket wrote this many bytes; held presence goes out once the
    // reader has caught up.
    void written(ConnectionId to, std::size_t bytes);
    void forget(ConnectionId who);

    std::vector<Action> take();
    bool empty() const { return actions_.empty(); }

private:
    struct Reader {
        std::size_t backlog = 0;
        std::optional<TheirPresence> held;
    };

    bool sendText(ConnectionId to, std::string text);

    std::unordered_map<ConnectionId, Reader> readers_;
    std::vector<Action> actions_;
};

}  // namespace tt::rooms
