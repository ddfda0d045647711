/*
 * Shares rooms among relays through Redis over two links: commands_ runs Lua scripts and PUBLISH,
 * while news_ carries subscriptions. While both links are up (shared_), joins, drops, leaves, chat
 * and beats go to Redis as scripts, and room news is published on tt:news:ROOM channels and read
 * back through news. When a link fails, both close, news reaches only this relay's players,
 * changes queue up to a limit and reconnection is retried with growing delays. On return, queued
 * changes run, kept rooms are restored and subscriptions renewed. Until Redis confirms a room's
 * subscription, that room's messages wait in unconfirmed_.
 */
#include "server/redis_exchange.h"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "server/redis_scripts.h"

namespace tt::server {
namespace {

using nlohmann::json;

// The retry delay doubles from the first value and is capped at the last: 500, 1000, 2000, 4000,
// 5000, 5000 ms.
constexpr int kFirstRetryMs = 500;
constexpr int kLastRetryMs = 5'000;
// Changes that wait for Redis past this many are dropped: the relay's own
// seats are restored anyway once it is back.
constexpr std::size_t kMaxWaitingChanges = 10'000;
// Channels per SUBSCRIBE command. back sends a batch once it holds this many channels after the
// command word.
constexpr std::size_t kChannelsPerSubscribe = 500;
const std::string kNewsPrefix = "tt:news:";

std::string ms(rooms::Millis value) { return std::to_string(value); }

std::string lineJson(const rooms::ChatLine& line) {
    // Compact output. Invalid UTF-8 is replaced rather than throwing, so any chat text can be
    // kept.
    return json{{"from", line.from}, {"text", line.text}}.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Each history entry is a JSON string holding one line's JSON, as lineJson writes it. Entries that
// are not strings, do not parse, or lack a string from and text are skipped, and a non-array gives
// an empty history.
std::vector<rooms::ChatLine> readLines(const json& lines) {
    std::vector<rooms::ChatLine> history;
    if (!lines.is_array()) return history;
    for (const json& each : lines) {
        if (!each.is_string()) continue;
        // Parsing without exceptions yields a discarded value, which fails is_object.
        const json line = json::parse(each.get<std::string>(), nullptr, false);
        if (line.is_object() && line.value("from", json()).is_string() && line.value("text", json()).is_string())
            history.push_back({line["from"].get<std::string>(), line["text"].get<std::string>()});
    }
    return history;
}

rooms::JoinOutcome readJoin(const redisReply* reply) {
    // Any reply that is missing, not a string or not an object means "rooms unavailable". Only a
    // string "refused" passes Redis's own reason through.
    if (!reply || reply->type != REDIS_REPLY_STRING) return rooms::NotSeated{"rooms unavailable"};
    const json answer = json::parse(std::string(reply->str, reply->len), nullptr, false);
    if (!answer.is_object()) return rooms::NotSeated{"rooms unavailable"};
    if (answer.contains("refused") && answer["refused"].is_string())
        return rooms::NotSeated{answer["refused"].get<std::string>()};
    if (!answer.value("room", json()).is_string() || !answer.value("name", json()).is_string() ||
        !answer.value("token", json()).is_string())
        return rooms::NotSeated{"rooms unavailable"};
    // "resumed" defaults to false when absent. The others and history are filled below.
    rooms::Seated seated{answer["room"], answer["name"], answer["token"], answer.value("resumed", false), {}, {}};
    // An empty list comes from Lua as an empty object.
    if (answer["others"].is_array())
        for (const json& other : answer["others"])
            if (other.is_array() && other.size() == 2 && other[0].is_string() && other[1].is_boolean())
                seated.others.push_back({other[0].get<std::string>(), other[1].get<bool>()});
    seated.history = readLines(answer["history"]);
    return seated;
}

}  // namespace

RedisExchange::RedisExchange(RedisAddress address, std::string relay, Log log)
    : address_(std::move(address)),
      relay_(std::move(relay)),
      log_(std::move(log)),
      commands_([this](bool up, const std::string& why) { linkChanged(up, why); }),
      news_([this](bool up, const std::string& why) { linkChanged(up, why); },
            [this](const std::string& channel, const std::string& payload) { news(channel, payload); },
            [this](const std::string& channel) { subscribed(channel); }) {
    // Single-shot, so each failure schedules at most one retry, and the retry reopens both links.
    retry_.setSingleShot(true);
    QObject::connect(&retry_, &QTimer::timeout, [this] { start(); });
}

void RedisExchange::start() {
    commands_.open(address_.host, address_.port);
    news_.open(address_.host, address_.port);
}

void RedisExchange::linkChanged(bool up, const std::string& why) {
    if (up) {
        // back runs once both links are up. Whichever link comes up second triggers it, and a
        // further up event while already shared does nothing.
        if (commands_.up() && news_.up() && !shared_) back();
        return;
    }
    shared_ = false;
    // What waited for a subscription reaches this relay's own players.
    for (auto& [room, waiting] : std::exchange(unconfirmed_, {}))
        for (const rooms::ServerMessage& message : waiting)
            if (listener_ && rooms_.contains(room)) listener_->roomEvent(rooms::RoomEvent{room, message, true});
    // Logged once per outage. The wording differs for a relay that never reached Redis.
    if (!saidLost_) {
        log_((everShared_ ? "lost Redis at " : "cannot reach Redis at ") + address_.shown() + " (" + why +
             "): serving this relay's own rooms, refusing joins that need the others, trying again");
        saidLost_ = true;
    }
    // Both links close even if only one failed, so the next attempt brings them up together.
    commands_.close();
    news_.close();
    // When both links report failure, the second report finds the retry pending and leaves the
    // delay as it is.
    if (retry_.isActive()) return;
    backOffMs_ = backOffMs_ == 0 ? kFirstRetryMs : std::min(2 * backOffMs_, kLastRetryMs);
    retry_.start(backOffMs_);
}

void RedisExchange::back() {
    // Set first, so the replayed scripts below go straight to Redis instead of back into the
    // queue.
    shared_ = true;
    backOffMs_ = 0;
    log_((saidLost_ ? "Redis back at " : "sharing rooms through ") + address_.shown() +
         (saidLost_ ? ": rooms shared again" : ""));
    saidLost_ = false;
    everShared_ = true;
    // The queue is swapped out before replaying. Commands on the one link run in the order sent,
    // so queued changes land before the restores.
    for (auto& [body, arguments] : std::exchange(waiting_, {})) script(body, std::move(arguments));
    if (listener_)
        for (const rooms::KeptRoom& kept : listener_->keptRooms()) {
            json seats = json::array();
            // Each seat becomes a three-element array of name, token and connected flag.
            for (const rooms::KeptSeat& seat : kept.seats) seats.push_back({seat.name, seat.token, seat.connected});
            json history = json::array();
            for (const rooms::ChatLine& line : kept.history) history.push_back(lineJson(line));
            script(scripts::kRestore, {relay_, ms(rooms::kRelayGoneMs), ms(rooms::kRoomKeptMs),
                                       std::to_string(rooms::kHistoryLines), kept.room, seats.dump(), history.dump()});
        }
    std::vector<std::string> subscribe{"SUBSCRIBE"};
    for (const std::string& room : rooms_) {
        // The room is marked unconfirmed before its SUBSCRIBE goes out, so publishes made
        // meanwhile wait for the confirmation.
        unconfirmed_[room];
        subscribe.push_back(kNewsPrefix + room);
        if (subscribe.size() > kChannelsPerSubscribe) news_.pubsub(std::exchange(subscribe, {"SUBSCRIBE"}));
    }
    // Sends the last partial batch, skipped when it holds only the command word.
    if (subscribe.size() > 1) news_.pubsub(subscribe);
}

void RedisExchange::join(const rooms::JoinRequest& request, JoinDone done) {
    // While Redis is away a join that needs it is refused at once, and done runs before join
    // returns.
    if (!shared_) return done(rooms::NotSeated{"rooms unavailable"});
    script(scripts::kJoin,
           {relay_, ms(rooms::kRelayGoneMs), ms(rooms::kRoomKeptMs), request.room.value_or(""),
            request.token.value_or(""), request.newToken, json(request.names).dump(), json(request.freshCodes).dump()},
           [this, done](const redisReply* reply) {
               // A relay that is gone hears nothing more.
               if (!listener_) return;
               // readJoin turns a null or malformed reply into NotSeated.
               done(readJoin(reply));
               heard();
           });
}

void RedisExchange::drop(const std::string& room, const std::string& name, rooms::Millis) {
    // Queued by change while Redis is away. The Millis argument plays no part.
    change(scripts::kDrop, {relay_, ms(rooms::kRoomKeptMs), room, name});
}

void RedisExchange::leave(const std::string& room, const std::string& name) {
    change(scripts::kLeave, {relay_, ms(rooms::kRoomKeptMs), room, name});
}

void RedisExchange::keepChat(const std::string& room, const rooms::ChatLine& line) {
    // The script is given the history length so Redis can keep the room's chat to that many lines.
    change(scripts::kChat, {ms(rooms::kRoomKeptMs), room, lineJson(line), std::to_string(rooms::kHistoryLines)});
}

void RedisExchange::publish(const std::string& room, const rooms::ServerMessage& message) {
    if (shared_) {
        const auto waiting = unconfirmed_.find(room);
        // A room whose subscription is unconfirmed holds the message, to be published in order by
        // subscribed or delivered locally if the link fails.
        if (waiting != unconfirmed_.end()) return waiting->second.push_back(message);
        return send(room, message);
    }
    // Out of Redis's reach the news is this relay's players' alone.
    if (listener_ && rooms_.contains(room)) listener_->roomEvent(rooms::RoomEvent{room, message, true});
}

void RedisExchange::send(const std::string& room, const rooms::ServerMessage& message) {
    // Presence is marked, so that the relay's own comes back unread.
    const char* kind = std::holds_alternative<rooms::TheirPresence>(message) ? " p " : " n ";
    commands_.command({"PUBLISH", kNewsPrefix + room, relay_ + kind + rooms::encode(message)});
}

void RedisExchange::subscribe(const std::string& room) {
    // Subscribing to a known room does nothing. While unshared the room is only remembered, and
    // back subscribes it later.
    if (!rooms_.insert(room).second || !shared_) return;
    unconfirmed_[room];
    news_.pubsub({"SUBSCRIBE", kNewsPrefix + room});
}

void RedisExchange::unsubscribe(const std::string& room) {
    // Messages held for the room are dropped with it.
    unconfirmed_.erase(room);
    if (rooms_.erase(room) && shared_) news_.pubsub({"UNSUBSCRIBE", kNewsPrefix + room});
}

void RedisExchange::subscribed(const std::string& channel) {
    if (!channel.starts_with(kNewsPrefix)) return;
    // Confirmations for channels that are not held, such as ones re-confirmed or already
    // unsubscribed, are ignored.
    const auto waiting = unconfirmed_.find(channel.substr(kNewsPrefix.size()));
    if (waiting == unconfirmed_.end()) return;
    const std::string room = waiting->first;
    // Held messages are published in arrival order. The vector is emptied before the room's entry
    // is erased.
    for (const rooms::ServerMessage& message : std::exchange(waiting->second, {})) send(room, message);
    unconfirmed_.erase(room);
}

void RedisExchange::beat(const std::vector<std::string>& rooms, rooms::Millis) {
    // Beats are skipped while Redis is away. The arguments are the relay id, three timings, then
    // every room name.
    if (!shared_) return;
    std::vector<std::string> arguments{relay_, ms(rooms::kRelayGoneMs), ms(rooms::kSeatKeptMs), ms(rooms::kRoomKeptMs)};
    arguments.insert(arguments.end(), rooms.begin(), rooms.end());
    script(scripts::kBeat, std::move(arguments));
}

void RedisExchange::news(const std::string& channel, const std::string& payload) {
    if (!listener_ || !channel.starts_with(kNewsPrefix)) return;
    // RELAY KIND JSON, KIND p for presence and n for the rest.
    const auto space = payload.find(' ');
    // The payload needs a space, a kind letter and a second space before the message, so "a1 n" is
    // dropped.
    if (space == std::string::npos || payload.size() < space + 3) return;
    // Own payloads are recognised by the relay id before the first space.
    const bool ours = payload.compare(0, space, relay_) == 0 && space == relay_.size();
    // This relay's own presence is skipped. Its other news comes back and is delivered marked as
    // its own.
    if (ours && payload[space + 1] == 'p') return;
    std::string encoded = payload.substr(space + 3);
    const auto message = rooms::decodeServer(encoded);
    if (!message) return;
    // The event carries the encoded text along with the decoded message.
    listener_->roomEvent(rooms::RoomEvent{channel.substr(kNewsPrefix.size()), *message, ours, std::move(encoded)});
    heard();
}

void RedisExchange::script(const char* body, std::vector<std::string> arguments, RedisLink::Reply reply) {
    // The common script body is prefixed to each script. With zero keys declared, every value
    // arrives as an argument.
    std::vector<std::string> command{"EVAL", std::string(scripts::kCommon) + body, "0"};
    for (std::string& argument : arguments) command.push_back(std::move(argument));
    commands_.command(command, std::move(reply));
}

void RedisExchange::change(const char* body, std::vector<std::string> arguments) {
    if (shared_) return script(body, std::move(arguments));
    // Past the limit further changes are lost. The kept-room restore in back re-sends this relay's
    // seats.
    if (waiting_.size() < kMaxWaitingChanges) waiting_.emplace_back(body, std::move(arguments));
}

void RedisExchange::heard() {
    // Nothing happens when no heard callback is set.
    if (heard_) heard_();
}

}  // namespace tt::server
