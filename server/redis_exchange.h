#pragma once

// The rooms shared with other relays through Redis: the directory changed
// by scripts, news by publish/subscribe, each relay's heartbeat. When Redis
// goes, the relay keeps what it holds itself, refuses what needs the
// others, says so once, and tries again, less and less often.

#include <QTimer>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rooms/room_exchange.h"
#include "server/redis_link.h"
#include "server/redis_url.h"

namespace tt::server {

class RedisExchange : public rooms::RoomExchange {
public:
    using Log = std::function<void(const std::string&)>;

    RedisExchange(RedisAddress address, std::string relay, Log log);
    // After each reply and each piece of news: the relay has work for its
    // sockets.
    void whenHeard(std::function<void()> heard) { heard_ = std::move(heard); }
    void start();

    void listen(rooms::RoomListener* listener) override { listener_ = listener; }
    void join(const rooms::JoinRequest& request, JoinDone done) override;
    void drop(const std::string& room, const std::string& name, rooms::Millis now) override;
    void leave(const std::string& room, const std::string& name) override;
    void keepChat(const std::string& room, const rooms::ChatLine& line) override;
    void publish(const std::string& room, const rooms::ServerMessage& message) override;
    void subscribe(const std::string& room) override;
    void unsubscribe(const std::string& room) override;
    void beat(const std::vector<std::string>& rooms, rooms::Millis now) override;
    bool shared() const override { return shared_; }

private:
    void linkChanged(bool up, const std::string& why);
    void news(const std::string& channel, const std::string& payload);
    void subscribed(const std::string& channel);
    void send(const std::string& room, const rooms::ServerMessage& message);
    void back();
    void script(const char* body, std::vector<std::string> arguments, RedisLink::Reply reply = {});
    // A change of the directory, made now or, while Redis is out of reach,
    // once it is back.
    void change(const char* body, std::vector<std::string> arguments);
    void heard();

    RedisAddress address_;
    std::string relay_;
    Log log_;
    std::function<void()> heard_;
    rooms::RoomListener* listener_ = nullptr;
    RedisLink commands_;
    RedisLink news_;
    std::set<std::string> rooms_;
    // News of rooms whose subscription is not yet in force waits for it, so
    // that this relay's players miss none of their own room's news.
    std::map<std::string, std::vector<rooms::ServerMessage>> unconfirmed_;
    std::vector<std::pair<const char*, std::vector<std::string>>> waiting_;
    bool shared_ = false;
    bool everShared_ = false;
    bool saidLost_ = false;
    int backOffMs_ = 0;
    QTimer retry_;
};

}  // namespace tt::server
