#pragma once

// One connection to Redis on Qt's event loop: hiredis's asynchronous client
// with its socket watched by Qt. Its own small adapter rather than the one
// hiredis ships, whose notifiers are deleted inside their own signal and
// whose context outlives a lost connection in a way Qt does not forgive.

#include <QObject>
#include <QSocketNotifier>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct redisAsyncContext;
struct redisReply;

namespace tt::server {

class RedisLink {
public:
    // A reply, or nothing when the link went before it came.
    using Reply = std::function<void(const redisReply*)>;
    // News on a subscribed channel.
    using Message = std::function<void(const std::string& channel, const std::string& payload)>;
    // A subscription in force: news published from now on arrives.
    using Subscribed = std::function<void(const std::string& channel)>;
    // Up, or down with why.
    using Changed = std::function<void(bool up, const std::string& why)>;

    RedisLink(Changed changed, Message message = {}, Subscribed subscribed = {});
    ~RedisLink();
    RedisLink(const RedisLink&) = delete;
    RedisLink& operator=(const RedisLink&) = delete;

    // Starts connecting; `changed` says how it went.
    void open(const std::string& host, int port);
    // Drops the connection: pending replies get nothing (a null reply),
    // `changed` is not called.
    void close();
    bool up() const { return up_; }

    void command(const std::vector<std::string>& arguments, Reply reply = {});
    // SUBSCRIBE and UNSUBSCRIBE, whose news goes to `message`.
    void pubsub(const std::vector<std::string>& arguments);

private:
    static void connected(const redisAsyncContext* context, int status);
    static void disconnected(const redisAsyncContext* context, int status);
    static void replied(redisAsyncContext* context, void* reply, void* id);
    static void watch(void* link, QSocketNotifier::Type type, bool on);
    static void unwatch(void* link);

    void send(const std::vector<std::string>& arguments, std::uint64_t id);
    void lost(const std::string& why);
    void forgetNotifiers();

    Changed changed_;
    Message message_;
    Subscribed subscribed_;
    redisAsyncContext* context_ = nullptr;
    bool up_ = false;
    std::unique_ptr<QSocketNotifier> reading_;
    std::unique_ptr<QSocketNotifier> writing_;
    std::map<std::uint64_t, Reply> pending_;
    std::uint64_t lastId_ = 0;
};

}  // namespace tt::server
