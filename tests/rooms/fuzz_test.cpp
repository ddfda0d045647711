// Random and mutated frames from seeded generators: every frame that is no
// message of the protocol is answered by a refusal, and nothing crashes (the
// sanitizer build runs this too).

#include <gtest/gtest.h>

#include <random>

#include "relay_fixture.h"

namespace tt::rooms::test {
namespace {

using Fuzz = RelayFixture;

std::vector<std::string> seeds() {
    return {encode(Hello{kProtocolVersion, "Ana", "ABC234", {}}),
            encode(Presence{"VoltClimb1", 100, 200, true, "hey"}),
            encode(Chat{"hello \xF0\x9F\xA5\x95"}),
            encode(Leave{}),
            encode(Ping{}),
            R"({"type":"presence","picture":"PipLeft","left":1e400,"top":-1e400,"field":false,"say":""})",
            R"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]])"};
}

std::string mutate(std::string frame, std::mt19937_64& random) {
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < edits; ++i) {
        const std::size_t at = frame.empty() ? 0 : random() % frame.size();
        switch (random() % 4) {
            case 0: if (!frame.empty()) frame[at] = static_cast<char>(random()); break;
            case 1: frame.insert(at, 1, static_cast<char>(random())); break;
            case 2: if (!frame.empty()) frame.erase(at, 1 + random() % 8); break;
            default: frame.insert(at, frame.substr(0, random() % (frame.size() + 1))); break;
        }
    }
    return frame;
}

std::string randomBytes(std::mt19937_64& random) {
    std::string bytes(random() % 64, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

TEST_F(Fuzz, EveryFrameIsAMessageOrRefused) {
    std::mt19937_64 random{1213};
    const auto base = seeds();
    ConnectionId ana = join("Ana", "ABC234");
    join("Bo", "ABC234");
    for (int i = 0; i < 20'000; ++i) {
        const std::string frame = (i % 5 == 0) ? randomBytes(random) : mutate(base[random() % base.size()], random);
        // The hello frames of this loop test the first message too.
        const ConnectionId fresh = (i % 50 == 0) ? connect() : 0;
        if (fresh) {
            relay.text(fresh, frame, now);
            relay.takeActions();
        }
        received(ana);
        relay.text(ana, frame, now);
        advance(kMessageRefillMs);
        const auto back = received(ana);
        const bool decoded = decodeClient(frame).has_value();
        const bool refused = std::any_of(back.begin(), back.end(), [](const ServerMessage& message) {
            return std::holds_alternative<Refused>(message);
        });
        if (!decoded && frame.size() <= kMaxFrameBytes) {
            ASSERT_TRUE(refused) << frame;
        }
        if (closedWith(ana)) {  // it left, or was refused: in again, in a room of its own
            closes.clear();
            ana = join("Ana");
        }
    }
}

}  // namespace
}  // namespace tt::rooms::test
