// The room rules alone, with no socket: what one presence or chat line costs
// the relay, in rooms of two, many rooms at once.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "rooms/relay.h"

namespace {

using namespace tt::rooms;

struct Pairs {
    // `random` is declared before `relay`, so it is built first and the lambda can draw from it.
    // Its fixed seed of 1 gives the same room codes on every run.
    explicit Pairs(int rooms) : relay({1'000'000, 1'000'000, 1'000'000}, [this] { return random(); }) {
        for (int room = 0; room < rooms; ++room) {
            const ConnectionId first = 2 * room + 1;
            relay.open(first, "10.0." + std::to_string(room), 0);
            relay.text(first, encode(Hello{kProtocolVersion, "Ana", std::nullopt, std::nullopt}), 0);
            // Assumes the first action is a Send holding a Welcome; `std::get` throws otherwise.
            const auto actions = relay.takeActions();
            const auto welcome = decodeServer(std::get<Send>(actions.front()).text);
            const std::string code = std::get<Welcome>(*welcome).room;
            relay.open(first + 1, "10.1." + std::to_string(room), 0);
            relay.text(first + 1, encode(Hello{kProtocolVersion, "Bo", code, std::nullopt}), 0);
            // Drops the join's actions so that the timed loop starts with an empty queue.
            relay.takeActions();
        }
    }
    std::mt19937_64 random{1};
    Relay relay;
};

void PresenceRelayed(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    Pairs pairs(rooms);
    Millis now = 0;
    Presence presence{"EmberWalkRight", 1200, 1500, true, "hello there"};
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Each round is one presence spacing later than the last for every sender.
        now += kPresenceSpacingMs;
        for (int room = 0; room < rooms; ++room) {
            // Varies the frame between rounds, e.g. now 4500 gives left 1500.
            presence.left = static_cast<double>(now % 3000);
            const ConnectionId from = 2 * room + 1;
            pairs.relay.text(from, encode(presence), now);
            pairs.relay.alive(from + 1, now);
        }
        for (const Action& action : pairs.relay.takeActions())
            if (const auto* send = std::get_if<Send>(&action)) {
                bytes += send->text.size();
                // Reports each send as written to its connection, as a socket would after sending
                // it.
                pairs.relay.written(send->to, send->text.size());
            }
    }
    // One item is one presence line, so rooms lines per iteration.
    state.SetItemsProcessed(state.iterations() * rooms);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(PresenceRelayed)->Arg(1)->Arg(100)->Arg(2500);

void ChatRelayed(benchmark::State& state) {
    Pairs pairs(1);
    Millis now = 0;
    for (auto _ : state) {
        // Chat lines are spaced by the refill time, one per iteration from connection 1 to its
        // partner 2.
        now += kChatRefillMs;
        pairs.relay.text(1, encode(Chat{"hello, turnips! how is the weather over there?"}), now);
        pairs.relay.alive(2, now);
        for (const Action& action : pairs.relay.takeActions())
            if (const auto* send = std::get_if<Send>(&action)) pairs.relay.written(send->to, send->text.size());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ChatRelayed);

}  // namespace

BENCHMARK_MAIN();
