/*
 * Drives hiredis's asynchronous client from Qt's event loop. `open` installs hooks through which
 * hiredis asks for read and write notifiers on its socket, and those notifiers call back into
 * hiredis's read and write handlers. Each command carries an id as hiredis's private data, and
 * `pending_` maps that id to its `Reply`, which `replied` hands over and erases. All subscription
 * traffic shares id zero and is split into `message_` and `subscribed_` calls. When the connection
 * fails, closes or is closed, each still-pending reply is called with null.
 */
#include "server/redis_link.h"

#include <hiredis/async.h>
#include <hiredis/hiredis.h>

#include <utility>

namespace tt::server {
namespace {

// The id of replies nobody waits for one by one: a subscription's news.
constexpr std::uint64_t kNews = 0;

// `data` holds the link set in `open` and is cleared by `close`, so hiredis callbacks that come
// after that find null and return.
RedisLink* linkOf(const redisAsyncContext* context) { return static_cast<RedisLink*>(context->data); }

// Ids travel through hiredis's pointer-sized private data and come back unchanged; command ids
// start at 1, so none ever equals `kNews`.
void* asPrivate(std::uint64_t id) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)); }
std::uint64_t fromPrivate(void* id) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(id)); }

}  // namespace

RedisLink::RedisLink(Changed changed, Message message, Subscribed subscribed)
    : changed_(std::move(changed)), message_(std::move(message)), subscribed_(std::move(subscribed)) {}

RedisLink::~RedisLink() { close(); }

void RedisLink::open(const std::string& host, int port) {
    // A link holds one connection at a time: reopening first fails the old replies and drops the
    // old notifiers.
    close();
    redisAsyncContext* context = redisAsyncConnect(host.c_str(), port);
    if (!context) return changed_(false, "out of memory");
    // An immediate failure is reported from inside `open`, and the context is freed here because
    // no callback will ever run for it.
    if (context->err) {
        const std::string why = context->errstr;
        redisAsyncFree(context);
        return changed_(false, why);
    }
    context_ = context;
    context_->data = this;
    // The hooks below receive this pointer, so the captureless lambdas, which become plain
    // function pointers for hiredis, can still reach the link.
    context_->ev.data = this;
    context_->ev.addRead = [](void* link) { watch(link, QSocketNotifier::Read, true); };
    context_->ev.delRead = [](void* link) { watch(link, QSocketNotifier::Read, false); };
    context_->ev.addWrite = [](void* link) { watch(link, QSocketNotifier::Write, true); };
    context_->ev.delWrite = [](void* link) { watch(link, QSocketNotifier::Write, false); };
    context_->ev.cleanup = unwatch;
    // Connecting finishes later; `up_` stays false until `connected`, so commands sent before then
    // get a null reply straight away.
    redisAsyncSetConnectCallback(context_, connected);
    redisAsyncSetDisconnectCallback(context_, disconnected);
}

void RedisLink::close() {
    up_ = false;
    if (context_) {
        redisAsyncContext* context = std::exchange(context_, nullptr);
        // Its last callbacks find no link to call.
        context->data = nullptr;
        redisAsyncFree(context);
        // `unwatch`, the cleanup hook, may already have run inside the free; forgetting twice does
        // nothing, because each pointer is empty after its first release.
        forgetNotifiers();
    }
    for (auto& [id, reply] : std::exchange(pending_, {}))
        if (reply) reply(nullptr);
}

void RedisLink::command(const std::vector<std::string>& arguments, Reply reply) {
    // When there is no live connection, the reply is called with null synchronously, inside this
    // call.
    if (!context_ || !up_) {
        if (reply) reply(nullptr);
        return;
    }
    const std::uint64_t id = ++lastId_;
    pending_.emplace(id, std::move(reply));
    send(arguments, id);
}

void RedisLink::pubsub(const std::vector<std::string>& arguments) {
    // Pub/sub commands have no reply entry: their confirmations and news all arrive in `replied`
    // under `kNews`, and while the link is down they are dropped.
    if (context_ && up_) send(arguments, kNews);
}

void RedisLink::send(const std::vector<std::string>& arguments, std::uint64_t id) {
    std::vector<const char*> parts;
    std::vector<std::size_t> lengths;
    for (const std::string& argument : arguments) {
        parts.push_back(argument.data());
        lengths.push_back(argument.size());
    }
    // The argv form sends each argument with an explicit length, so arguments may hold any bytes,
    // NUL included.
    redisAsyncCommandArgv(context_, replied, asPrivate(id), static_cast<int>(parts.size()), parts.data(),
                          lengths.data());
}

void RedisLink::connected(const redisAsyncContext* context, int status) {
    RedisLink* link = linkOf(context);
    if (!link) return;
    if (status != REDIS_OK) {
        // hiredis frees the context after this.
        link->context_ = nullptr;
        link->forgetNotifiers();
        return link->lost(context->errstr ? context->errstr : "cannot connect");
    }
    link->up_ = true;
    link->changed_(true, {});
}

// Runs after both a remote close and an error; hiredis frees the context afterwards.
void RedisLink::disconnected(const redisAsyncContext* context, int) {
    RedisLink* link = linkOf(context);
    if (!link) return;
    link->context_ = nullptr;
    link->forgetNotifiers();
    link->lost(context->err && context->errstr ? context->errstr : "connection closed");
}

void RedisLink::lost(const std::string& why) {
    up_ = false;
    // Pending replies fail before `changed_` runs, so a listener that reopens from there starts
    // with an empty map.
    for (auto& [id, reply] : std::exchange(pending_, {}))
        if (reply) reply(nullptr);
    changed_(false, why);
}

void RedisLink::replied(redisAsyncContext* context, void* reply, void* id) {
    RedisLink* link = linkOf(context);
    if (!link) return;
    const auto* answer = static_cast<const redisReply*>(reply);
    if (fromPrivate(id) == kNews) {
        // News must be a three-element array of kind, channel and payload; `message` goes to
        // `message_`, `subscribe` confirms a subscription, and any other kind, such as
        // `unsubscribe`, is ignored.
        if (!answer || answer->type != REDIS_REPLY_ARRAY || answer->elements != 3 ||
            answer->element[0]->type != REDIS_REPLY_STRING || answer->element[1]->type != REDIS_REPLY_STRING)
            return;
        const std::string kind(answer->element[0]->str, answer->element[0]->len);
        const std::string channel(answer->element[1]->str, answer->element[1]->len);
        if (kind == "message" && answer->element[2]->type == REDIS_REPLY_STRING && link->message_)
            link->message_(channel, std::string(answer->element[2]->str, answer->element[2]->len));
        else if (kind == "subscribe" && link->subscribed_)
            link->subscribed_(channel);
        return;
    }
    const auto found = link->pending_.find(fromPrivate(id));
    if (found == link->pending_.end()) return;
    // The handler is moved out and erased before it runs, so it can send commands or close the
    // link without touching this entry.
    Reply handler = std::move(found->second);
    link->pending_.erase(found);
    if (handler) handler(answer);
}

void RedisLink::watch(void* data, QSocketNotifier::Type type, bool on) {
    auto* link = static_cast<RedisLink*>(data);
    if (!link->context_) return;
    // There is one notifier per direction, made on the first enable and only toggled afterwards; a
    // disable that comes before any enable does nothing.
    std::unique_ptr<QSocketNotifier>& notifier = type == QSocketNotifier::Read ? link->reading_ : link->writing_;
    if (!notifier) {
        if (!on) return;
        notifier = std::make_unique<QSocketNotifier>(link->context_->c.fd, type);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [link, type] {
            // The context can have gone in an earlier callback during the same pass of the event
            // loop.
            if (!link->context_) return;
            if (type == QSocketNotifier::Read) redisAsyncHandleRead(link->context_);
            else redisAsyncHandleWrite(link->context_);
        });
    }
    notifier->setEnabled(on);
}

void RedisLink::unwatch(void* data) { static_cast<RedisLink*>(data)->forgetNotifiers(); }

// A notifier may be the one whose signal is running: it goes once the
// event loop is back.
void RedisLink::forgetNotifiers() {
    for (auto* notifier : {&reading_, &writing_})
        if (*notifier) {
            (*notifier)->setEnabled(false);
            notifier->release()->deleteLater();
        }
}

}  // namespace tt::server
