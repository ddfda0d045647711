/*
 * Converts room protocol messages to and from JSON text with nlohmann::json. Encoding visits the
 * message variant and builds one object carrying a "type" field. Presence is written and read by
 * the same helpers in both directions, and the server's copy adds "from". Decoding parses without
 * exceptions, reads "type" and hands the object to a reader that accepts it only when each
 * required field has the right JSON type; unknown types, missing fields and wrong types all give
 * no message. Malformed entries inside the welcome's lists are skipped rather than failing the
 * whole message.
 */
#include "rooms/messages.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "rooms/limits.h"
#include "rooms/overloaded.h"

namespace tt::rooms {
namespace {

using nlohmann::json;

std::string dump(const json& object) {
    // Compact output with non-ASCII kept as is; invalid UTF-8 in a string is written as U+FFFD
    // instead of throwing, so encoding can't fail on bad text.
    return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The reads below fail (nothing) unless the field is there with its type.
std::optional<std::string> text(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

std::optional<double> number(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) return std::nullopt;
    // Any JSON number, integer or floating, is read as a double.
    return found->get<double>();
}

std::optional<bool> flag(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_boolean()) return std::nullopt;
    return found->get<bool>();
}

// An optional field: absent or null is "none", any other type is an error.
bool optionalText(const json& object, const char* key, std::optional<std::string>& into) {
    const auto found = object.find(key);
    // A null leaves `into` unchanged, just as a missing field does.
    if (found == object.end() || found->is_null()) return true;
    if (!found->is_string()) return false;
    into = found->get<std::string>();
    return true;
}

// Places are mostly whole twips: written without a fraction, they are
// shorter on the wire.
json place(double value) {
    // Whole values under 1e15 in size are written as integers: 120.0 becomes 120, while 120.5
    // stays 120.5. The bound keeps the int64 cast in range and exact, and NaN fails the equality
    // and stays a double.
    const double whole = std::trunc(value);
    if (whole == value && std::abs(whole) < 1e15) return static_cast<std::int64_t>(whole);
    return value;
}

// A presence goes twenty times a second: an empty say line is left out.
json presenceFields(const Presence& presence) {
    json object{{"picture", presence.picture}, {"left", place(presence.left)}, {"top", place(presence.top)},
                {"field", presence.field}};
    if (!presence.say.empty()) object["say"] = presence.say;
    return object;
}

std::optional<Presence> readPresence(const json& object) {
    const auto picture = text(object, "picture");
    const auto left = number(object, "left");
    const auto top = number(object, "top");
    const auto field = flag(object, "field");
    std::optional<std::string> say;
    // say may be absent or null; any other non-string type rejects the whole presence.
    if (!picture || !left || !top || !field || !optionalText(object, "say", say)) return std::nullopt;
    return Presence{*picture, *left, *top, *field, say.value_or("")};
}

std::optional<Hello> readHello(const json& object) {
    const auto version = object.find("version");
    const auto name = text(object, "name");
    // version must be a JSON integer, so 1.0 is refused even though its value is whole.
    if (version == object.end() || !version->is_number_integer() || !name) return std::nullopt;
    Hello hello;
    hello.version = version->get<int>();
    hello.name = *name;
    if (!optionalText(object, "room", hello.room) || !optionalText(object, "token", hello.token))
        return std::nullopt;
    return hello;
}

std::optional<json> parseObject(std::string_view frame) {
    // With exceptions off, bad JSON gives a discarded value instead of throwing; a top-level array
    // or scalar is refused as well.
    json object = json::parse(frame, nullptr, false);
    if (object.is_discarded() || !object.is_object()) return std::nullopt;
    return object;
}

std::vector<ChatLine> readHistory(const json& lines) {
    std::vector<ChatLine> history;
    for (const json& line : lines) {
        // An entry that isn't an object, or that lacks a string from or text, is dropped without
        // failing the welcome.
        if (!line.is_object()) continue;
        const auto from = text(line, "from");
        const auto said = text(line, "text");
        if (from && said) history.push_back({*from, *said});
    }
    return history;
}

std::optional<Welcome> readWelcome(const json& object) {
    Welcome welcome;
    const auto room = text(object, "room");
    const auto name = text(object, "name");
    const auto token = text(object, "token");
    const auto others = object.find("others");
    const auto history = object.find("history");
    // others and history must both be arrays, even when empty; only resumed may be missing.
    if (!room || !name || !token || others == object.end() || !others->is_array() ||
        history == object.end() || !history->is_array())
        return std::nullopt;
    welcome.room = *room;
    welcome.name = *name;
    welcome.token = *token;
    welcome.resumed = flag(object, "resumed").value_or(false);
    for (const json& other : *others) {
        if (!other.is_object()) continue;
        const auto otherName = text(other, "name");
        // A missing or non-boolean connected counts as connected.
        if (otherName) welcome.others.push_back({*otherName, flag(other, "connected").value_or(true)});
    }
    welcome.history = readHistory(*history);
    return welcome;
}

}  // namespace

std::string encode(const ClientMessage& message) {
    return dump(std::visit(
        Overloaded{
            [](const Hello& hello) {
                // room and token are written only when set, which is how a hello asks for a new
                // room or no kept seat.
                json object{{"type", "hello"}, {"version", hello.version}, {"name", hello.name}};
                if (hello.room) object["room"] = *hello.room;
                if (hello.token) object["token"] = *hello.token;
                return object;
            },
            [](const Presence& presence) {
                json object = presenceFields(presence);
                object["type"] = "presence";
                return object;
            },
            [](const Chat& chat) { return json{{"type", "chat"}, {"text", chat.text}}; },
            [](const Leave&) { return json{{"type", "leave"}}; },
            [](const Ping&) { return json{{"type", "ping"}}; },
        },
        message));
}

std::string encode(const ServerMessage& message) {
    return dump(std::visit(
        Overloaded{
            [](const Welcome& welcome) {
                json others = json::array();
                for (const Other& other : welcome.others)
                    others.push_back({{"name", other.name}, {"connected", other.connected}});
                json history = json::array();
                for (const ChatLine& line : welcome.history)
                    history.push_back({{"from", line.from}, {"text", line.text}});
                // The version comes from kProtocolVersion, since Welcome carries none.
                return json{{"type", "welcome"}, {"version", kProtocolVersion}, {"room", welcome.room},
                            {"name", welcome.name}, {"token", welcome.token},
                            {"resumed", welcome.resumed}, {"others", others}, {"history", history}};
            },
            [](const TheirPresence& presence) {
                json object = presenceFields(presence.presence);
                object["type"] = "presence";
                object["from"] = presence.from;
                return object;
            },
            [](const ChatLine& line) {
                return json{{"type", "chat"}, {"from", line.from}, {"text", line.text}};
            },
            [](const Joined& joined) {
                return json{{"type", "joined"}, {"name", joined.name}, {"resumed", joined.resumed}};
            },
            [](const Dropped& dropped) { return json{{"type", "dropped"}, {"name", dropped.name}}; },
            [](const Left& left) { return json{{"type", "left"}, {"name", left.name}}; },
            [](const Refused& refused) { return json{{"type", "refused"}, {"reason", refused.reason}}; },
            [](const Pong&) { return json{{"type", "pong"}}; },
        },
        message));
}

std::optional<ClientMessage> decodeClient(std::string_view frame) {
    const auto object = parseObject(frame);
    if (!object) return std::nullopt;
    const auto type = text(*object, "type");
    if (!type) return std::nullopt;
    if (*type == "hello") return readHello(*object);
    if (*type == "presence") return readPresence(*object);
    if (*type == "chat") {
        const auto said = text(*object, "text");
        if (!said) return std::nullopt;
        return Chat{*said};
    }
    if (*type == "leave") return Leave{};
    if (*type == "ping") return Ping{};
    return std::nullopt;
}

std::optional<ServerMessage> decodeServer(std::string_view frame) {
    const auto object = parseObject(frame);
    if (!object) return std::nullopt;
    const auto type = text(*object, "type");
    if (!type) return std::nullopt;
    // Read once for joined, dropped and left, which need only a name; one of these without a
    // string name falls through to no message.
    const auto name = text(*object, "name");
    if (*type == "welcome") return readWelcome(*object);
    if (*type == "presence") {
        const auto from = text(*object, "from");
        const auto presence = readPresence(*object);
        if (!from || !presence) return std::nullopt;
        return TheirPresence{*from, *presence};
    }
    if (*type == "chat") {
        const auto from = text(*object, "from");
        const auto said = text(*object, "text");
        if (!from || !said) return std::nullopt;
        return ChatLine{*from, *said};
    }
    // A missing or non-boolean resumed counts as a fresh join.
    if (*type == "joined" && name) return Joined{*name, flag(*object, "resumed").value_or(false)};
    if (*type == "dropped" && name) return Dropped{*name};
    if (*type == "left" && name) return Left{*name};
    if (*type == "refused") {
        const auto reason = text(*object, "reason");
        if (!reason) return std::nullopt;
        return Refused{*reason};
    }
    if (*type == "pong") return Pong{};
    return std::nullopt;
}

}  // namespace tt::rooms
