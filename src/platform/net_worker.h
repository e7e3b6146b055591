#pragma once

// The network thread behind Http, Udp and NameLookup. Only their .cpp files include this.

#include "platform/main_thread.h"
#include "platform/net_http.h"
#include "platform/net_udp.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

struct sockaddr;
struct sockaddr_storage;

namespace platform::net {

/// "192.0.2.1:123" or "[::1]:123".
std::string FormatAddress(const sockaddr* address);
/// Blocking: the first address of `host` for datagrams to `port`, an IPv4 one when there is one. Empty on success,
/// else what went wrong, naming the host.
std::string LookUpDatagramPeer(const std::string& host, uint16_t port, sockaddr_storage& address, unsigned& length);

/// One request's way back to its caller. It is answered once, by whichever thread finishes first.
struct PendingBase {
    virtual ~PendingBase() = default;
    /// Main thread: drops the callback, so that nothing it holds is released on another thread.
    virtual void Forget() = 0;
    std::atomic<bool> answered{false};
    bool cancelled = false;  ///< Main thread only.
};

template <class Result>
struct Pending final : PendingBase {
    Pending(RequestId id, std::function<void(const Result&)> callback)
        : id(id), callback(std::move(callback)), sender(MainThread::Here()) {}
    void Forget() override { callback = nullptr; }
    RequestId id;
    std::function<void(const Result&)> callback;  ///< Main thread only.
    MainThread::Sender sender;
};

/// Main thread: a new id, remembered until its answer is delivered so that Cancel can find it.
RequestId Track(std::shared_ptr<PendingBase> pending);
void Untrack(RequestId id);
/// Main thread: marks the request cancelled; false when it was not pending.
bool Cancel(RequestId id);

/// Any thread: hands `result` to the caller's callback at the next frame, unless the request was answered already.
template <class Result>
void Answer(const std::shared_ptr<Pending<Result>>& pending, Result result) {
    if (pending->answered.exchange(true)) return;
    pending->sender.Post([pending, result = std::move(result)] {
        Untrack(pending->id);
        if (pending->cancelled || !pending->callback) return;
        auto callback = std::move(pending->callback);
        callback(result);
    });
}

struct HttpJob {
    std::shared_ptr<Pending<HttpResponse>> pending;
    HttpRequest request;
};

struct UdpJob {
    std::shared_ptr<Pending<UdpReply>> pending;
    UdpRequest request;
    std::string host;
    uint16_t port = 0;
};

/// The one network thread: HTTP transfers over libcurl's multi interface, UDP exchanges and request deadlines.
/// It starts with the first request; name lookups run on the Worker.
class NetThread final {
public:
    static void Start(HttpJob job);
    static void Start(UdpJob job);
    /// Runs `expire` on the network thread `seconds` from now unless the request is dropped first.
    static void Deadline(RequestId id, double seconds, std::function<void()> expire);
    static void Drop(RequestId id);
    /// Ends every request without an answer and joins the thread. Main thread only.
    static void Stop();
};

}  // namespace platform::net
