#pragma once

// A relay on a virtual clock with a seeded random source, and the little a
// test needs to play its clients: connect, say something, read what came.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "rooms/relay.h"

namespace tt::rooms::test {

class RelayFixture : public ::testing::Test {
protected:
    explicit RelayFixture(ServerLimits limits = {})
        : relay(limits, [this] { return generator(); }) {}

    ConnectionId connect(const std::string& address = "127.0.0.1") {
        const ConnectionId id = ++lastId;
        relay.open(id, address, now);
        collect();
        return id;
    }

    void say(ConnectionId id, const ClientMessage& message) { frame(id, encode(message)); }

    void frame(ConnectionId id, const std::string& text) {
        relay.text(id, text, now);
        collect();
    }

    // A connection that has said hello and got its welcome.
    ConnectionId join(const std::string& name, std::optional<std::string> room = {},
                      const std::string& address = "127.0.0.1") {
        const ConnectionId id = connect(address);
        say(id, Hello{kProtocolVersion, name, std::move(room), {}});
        return id;
    }

    void advance(Millis ms) {
        now += ms;
        relay.tick(now);
        collect();
    }

    // Time passes while these connections stay alive (a pong every ten
    // seconds, as the server's pings get from a live client).
    void wait(Millis ms, std::initializer_list<ConnectionId> living) {
        for (Millis step = 0; step < ms;) {
            const Millis next = std::min<Millis>(10'000, ms - step);
            for (ConnectionId id : living) relay.alive(id, now);
            advance(next);
            step += next;
        }
    }

    // Everything sent to `id` since the last look, decoded.
    std::vector<ServerMessage> received(ConnectionId id) {
        std::vector<ServerMessage> messages;
        for (const std::string& text : std::exchange(inbox[id], {})) {
            const auto message = decodeServer(text);
            EXPECT_TRUE(message) << text;
            if (message) messages.push_back(*message);
        }
        return messages;
    }

    template <class T>
    std::vector<T> receivedOf(ConnectionId id) {
        std::vector<T> found;
        for (const ServerMessage& message : received(id))
            if (const T* wanted = std::get_if<T>(&message)) found.push_back(*wanted);
        return found;
    }

    Welcome welcomeOf(ConnectionId id) {
        const auto welcomes = receivedOf<Welcome>(id);
        EXPECT_EQ(welcomes.size(), 1u);
        return welcomes.empty() ? Welcome{} : welcomes.front();
    }

    // The reason the relay closed `id` with, if it did.
    std::optional<std::string> closedWith(ConnectionId id) const {
        const auto found = closes.find(id);
        if (found == closes.end()) return std::nullopt;
        return found->second;
    }

    Relay relay;
    Millis now = 1'000;
    std::map<ConnectionId, std::vector<std::string>> inbox;
    std::map<ConnectionId, std::string> closes;

private:
    void collect() {
        for (Action& action : relay.takeActions()) {
            if (auto* send = std::get_if<Send>(&action)) inbox[send->to].push_back(std::move(send->text));
            else if (auto* close = std::get_if<Close>(&action)) closes[close->who] = close->reason;
        }
    }

    std::mt19937_64 generator{20261213};
    ConnectionId lastId = 0;
};

}  // namespace tt::rooms::test
