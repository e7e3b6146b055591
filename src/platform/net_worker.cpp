/*
 * Carries HTTP and UDP requests on one network thread built round a libcurl multi handle. Callers
 * append jobs to a locked command block and wake the thread; each pass of its loop takes them,
 * advances the transfers, fires deadlines and sleeps until a socket, a command or the next due
 * time. UDP names are looked up on the worker, whose answers return through the same block under
 * the request's id. Cancelling marks the request answered, then drops it from the thread. Stop
 * joins the thread before it frees the multi handle, and a later job starts a new one.
 */
#include "platform/net_worker.h"

#include "engine/core/reset.h"
#include "platform/worker.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace platform::net {
namespace {

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------------------------------------------------------
// Requests in flight, as the main thread knows them.

std::unordered_map<RequestId, std::weak_ptr<PendingBase>>& Tracked() {
    // Holds weak pointers, so the table does not keep a request alive; the jobs and closures that
    // share it do. There is no lock, so other threads must stay away.
    static std::unordered_map<RequestId, std::weak_ptr<PendingBase>> tracked;
    return tracked;
}

// Raised before use, so the first id is 1. A reset does not set it back, so an answer that arrives
// late cannot match a newer request.
RequestId lastId = 0;

// ---------------------------------------------------------------------------------------------------------------
// What other threads hand to the network thread.

struct DeadlineJob {
    RequestId id;
    Clock::time_point when;
    std::function<void()> expire;
};

// A lookup's answer on its way from the worker to the network thread. It names its exchange by id,
// not by pointer, because the exchange may be gone when it arrives.
struct Resolved {
    RequestId id;
    sockaddr_storage address;
    socklen_t length;
    std::string error;  ///< empty when the lookup found an address
};

// The mutex guards every other field. Senders append to a list and wake the thread, which empties
// all the lists at once in TakeCommands.
struct Commands {
    std::mutex mutex;
    std::vector<HttpJob> http;
    std::vector<UdpJob> udp;
    std::vector<DeadlineJob> deadlines;
    std::vector<Resolved> resolved;
    std::vector<RequestId> dropped;
    bool stop = false;
    CURLM* multi = nullptr;  ///< set while the thread runs, so that a command can wake it

    // Call with the mutex held: Stop clears `multi` under it before freeing the handle, so a
    // wake-up cannot reach a freed one.
    void WakeLocked() {
        if (multi) curl_multi_wakeup(multi);
    }
};

// Never destroyed: a lookup on the worker may hand in its answer while the program ends.
Commands& TheCommands() {
    static Commands* commands = new Commands();
    return *commands;
}

double ClampSeconds(double seconds) {
    // Written as a negation so that NaN, which fails every comparison, also becomes 0.001; -5 does
    // too, while 200000 is cut to 86400 below.
    if (!(seconds > 0.001)) return 0.001;
    return std::min(seconds, 86400.0);
}

// ---------------------------------------------------------------------------------------------------------------
// The network thread's own state.

struct Transfer {
    // libcurl keeps raw pointers to this object and to its error buffer, so it must stay at one
    // address until its easy handle is cleaned up.
    HttpJob job;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

// The socket stays -1 until the name is resolved; until then just the deadline or a drop can end
// the exchange.
struct Exchange {
    UdpJob job;
    Clock::time_point deadline;
    int socket = -1;
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // With maxBytes 10 and 8 bytes held, a chunk of 3 would make 11 and is refused, while a chunk
    // of 2 fits exactly.
    if (transfer->body.size() + bytes > transfer->job.request.maxBytes) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

NetResult Classify(CURLcode code, const Transfer& transfer) {
    switch (code) {
        case CURLE_OK: return NetResult::Success;
        case CURLE_OPERATION_TIMEDOUT: return NetResult::TimedOut;
        case CURLE_WRITE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        // A write error means an oversized answer only if Receive raised the flag; otherwise the
        // content itself was at fault.
        case CURLE_FILESIZE_EXCEEDED: return transfer.tooLarge ? NetResult::DataError : NetResult::ProtocolError;
        case CURLE_UNSUPPORTED_PROTOCOL:  // after our own scheme check, this is an answer that is not HTTP
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_PARTIAL_FILE: return NetResult::ProtocolError;
        default: return NetResult::ConnectionError;
    }
}

// Lives on the network thread's stack and is used there alone, so its members need no lock; other
// threads reach it through Commands.
class Thread {
public:
    explicit Thread(CURLM* multi) : _multi(multi) {}
    void Run();

private:
    bool TakeCommands();
    void Begin(HttpJob job);
    void Begin(UdpJob job);
    void Send(const Resolved& resolved);
    void Finish(CURLMsg* message);
    void Remove(RequestId id);
    void ReceiveReply(Exchange& exchange);
    void ExpireDeadlines();
    void CloseExchange(Exchange& exchange);
    void AbandonAll();
    int WaitMilliseconds() const;

    CURLM* _multi;
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> _transfers;
    std::unordered_map<RequestId, Exchange> _exchanges;
    std::vector<DeadlineJob> _deadlines;
};

void Thread::Run() {
    std::vector<curl_waitfd> sockets;
    std::vector<RequestId> owners;
    // Commands come first in a pass, so a UDP socket opened by Send is already among those waited
    // on below.
    while (TakeCommands()) {
        int running = 0;
        curl_multi_perform(_multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &left))
            if (message->msg == CURLMSG_DONE) Finish(message);
        ExpireDeadlines();

        sockets.clear();
        owners.clear();
        for (auto& [id, exchange] : _exchanges)
            if (exchange.socket >= 0) {
                sockets.push_back({exchange.socket, CURL_WAIT_POLLIN, 0});
                // Runs parallel to `sockets`: owners[i] is the request whose socket is sockets[i].
                owners.push_back(id);
            }
        // Returns early when one of curl's own sockets or one of these is ready, or when a command
        // calls curl_multi_wakeup.
        curl_multi_poll(_multi, sockets.data(), static_cast<unsigned>(sockets.size()), WaitMilliseconds(), nullptr);
        for (size_t i = 0; i < sockets.size(); ++i) {
            if (!sockets[i].revents) continue;
            // Looked up again by id, because ReceiveReply erases entries as this loop goes on.
            auto found = _exchanges.find(owners[i]);
            if (found != _exchanges.end()) ReceiveReply(found->second);
        }
    }
    AbandonAll();
}

bool Thread::TakeCommands() {
    Commands& commands = TheCommands();
    std::vector<HttpJob> http;
    std::vector<UdpJob> udp;
    std::vector<DeadlineJob> deadlines;
    std::vector<Resolved> resolved;
    std::vector<RequestId> dropped;
    {
        // The lists are swapped out under the lock and worked through without it, so senders wait
        // no longer than the swaps take.
        std::lock_guard lock(commands.mutex);
        if (commands.stop) return false;
        http.swap(commands.http);
        udp.swap(commands.udp);
        deadlines.swap(commands.deadlines);
        resolved.swap(commands.resolved);
        dropped.swap(commands.dropped);
    }
    for (HttpJob& job : http) Begin(std::move(job));
    for (UdpJob& job : udp) Begin(std::move(job));
    for (DeadlineJob& job : deadlines) _deadlines.push_back(std::move(job));
    for (const Resolved& answer : resolved) Send(answer);
    // Drops come last: a request started and cancelled between two passes is begun above and
    // removed here. The other way round, the drop would find nothing and the request would run on.
    for (RequestId id : dropped) Remove(id);
    return true;
}

void Thread::Begin(HttpJob job) {
    auto transfer = std::make_unique<Transfer>();
    // Moved in before any option is set, since `request` and the pointers given to curl refer to
    // this final copy.
    transfer->job = std::move(job);
    const HttpRequest& request = transfer->job.request;
    CURL* easy = curl_easy_init();
    if (!easy) {
        Answer(transfer->job.pending,
               HttpResponse{NetResult::ConnectionError, 0, {}, "GET " + request.url + ": no transfer"});
        return;
    }
    transfer->easy = easy;
    const char* schemes = request.allowPlainHttp ? "http,https" : "https";
    // Rounded to the nearest millisecond: 0.0015 s becomes 2. A value of 0 would mean no time-out
    // to curl, hence the floor of 1 where it is set.
    long milliseconds = static_cast<long>(ClampSeconds(request.timeoutSeconds) * 1000.0 + 0.5);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, schemes);
    // Redirects get the same list as the first address, so an https-only request fails if it is
    // sent on to plain http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, schemes);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, milliseconds));
    // Keeps curl from using signals for its time-outs, which do not mix with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.trustedCertificates.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, request.trustedCertificates.c_str());
    // Requests to the local machine bypass a proxy that the environment may name.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Longarm/" LONGARM_VERSION);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    // Lets Finish get from a bare easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_multi_add_handle(_multi, easy);
    RequestId id = transfer->job.pending->id;
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl stay
    // good.
    _transfers[id] = std::move(transfer);
}

void Thread::Finish(CURLMsg* message) {
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    if (!transfer) return;
    const HttpRequest& request = transfer->job.request;
    HttpResponse response;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
    // Copied now, because the message does not survive the removal of its handle at the end.
    CURLcode code = message->data.result;
    response.result = Classify(code, *transfer);
    if (code != CURLE_OK) {
        // Takes the most telling text there is: our own size limit, then curl's message for this
        // transfer, then the general text for the code.
        std::string detail = transfer->tooLarge   ? fmt::format("the answer is longer than {} bytes", request.maxBytes)
                             : transfer->error[0] ? std::string(transfer->error)
                                                  : std::string(curl_easy_strerror(code));
        response.error = "GET " + request.url + ": " + detail;
    } else if (response.status < 200 || response.status >= 300) {
        // To curl an HTTP error page is a successful transfer, so a 404 arrives as CURLE_OK and is
        // turned into a failure here.
        response.result = NetResult::ProtocolError;
        response.error = fmt::format("GET {}: HTTP status {}", request.url, response.status);
    }
    // Failures carry along whatever part of the body had arrived.
    response.body = std::move(transfer->body);
    Answer(transfer->job.pending, std::move(response));
    // Destroys the Transfer, and `request` with it, so nothing may touch them after this.
    Remove(transfer->job.pending->id);
}

void Thread::Begin(UdpJob job) {
    RequestId id = job.pending->id;
    Exchange& exchange = _exchanges[id];
    // The time runs from here, before the lookup, so a slow name server uses up the same allowance
    // as a slow peer.
    exchange.deadline =
        Clock::now() + std::chrono::microseconds(static_cast<int64_t>(ClampSeconds(job.request.timeoutSeconds) * 1e6));
    std::string host = job.host;
    uint16_t port = job.port;
    exchange.job = std::move(job);
    // getaddrinfo blocks, and on this thread it would stall every other request. The answer
    // therefore comes back as a command, and Send picks it up in a later pass.
    Worker::Run([id, host, port] {
        Resolved resolved{id, {}, 0, {}};
        unsigned length = 0;
        resolved.error = LookUpDatagramPeer(host, port, resolved.address, length);
        resolved.length = length;
        Commands& commands = TheCommands();
        std::lock_guard lock(commands.mutex);
        commands.resolved.push_back(std::move(resolved));
        commands.WakeLocked();
    });
}

void Thread::Send(const Resolved& resolved) {
    auto found = _exchanges.find(resolved.id);
    if (found == _exchanges.end()) return;  // timed out or dropped meanwhile
    Exchange& exchange = found->second;
    const std::string& address = exchange.job.request.address;
    // Answers before erasing, since `address` and `exchange` refer into the map entry. Callers
    // return at once, as both references are dead afterwards.
    auto fail = [&](std::string error) {
        Answer(exchange.job.pending, UdpReply{NetResult::ConnectionError, {}, {}, address + ": " + error});
        CloseExchange(exchange);
        _exchanges.erase(found);
    };
    if (!resolved.error.empty()) return fail(resolved.error);
    const auto* peer = reinterpret_cast<const sockaddr*>(&resolved.address);
    // Non-blocking, so that a read with nothing to fetch returns at once and does not hold up the
    // other requests.
    exchange.socket = ::socket(peer->sa_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (exchange.socket < 0) return fail(std::string("no socket: ") + std::strerror(errno));
    // Once connected, the socket takes datagrams from this peer alone and reports its refusals as
    // errors on a later read.
    if (::connect(exchange.socket, peer, resolved.length) != 0)
        return fail("cannot reach " + FormatAddress(peer) + ": " + std::strerror(errno));
    const std::string& payload = exchange.job.request.payload;
    ssize_t sent = ::send(exchange.socket, payload.data(), payload.size(), 0);
    if (sent != static_cast<ssize_t>(payload.size()))
        return fail("cannot send to " + FormatAddress(peer) + ": " + std::strerror(errno));
}

void Thread::ReceiveReply(Exchange& exchange) {
    // One buffer serves all exchanges, which works because a reply is copied out before the next
    // one is read.
    static thread_local std::vector<char> buffer(65536);
    sockaddr_storage from{};
    socklen_t length = sizeof from;
    // MSG_TRUNC makes the result the datagram's full length, so an oversized reply is reported
    // with its real size.
    ssize_t got = ::recvfrom(exchange.socket, buffer.data(), buffer.size(), MSG_TRUNC,
                             reinterpret_cast<sockaddr*>(&from), &length);
    // Nothing to read after all; the exchange stays open and its deadline keeps running.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    const UdpRequest& request = exchange.job.request;
    UdpReply reply;
    if (got < 0) {
        reply.result = NetResult::ConnectionError;
        reply.error = request.address + (errno == ECONNREFUSED ? std::string(": refused, nothing listens there")
                                                               : std::string(": ") + std::strerror(errno));
    } else if (static_cast<size_t>(got) > request.maxReply) {
        reply.result = NetResult::DataError;
        reply.error = fmt::format("{}: a reply of {} bytes is longer than {}", request.address, got, request.maxReply);
    } else {
        reply.result = NetResult::Success;
        reply.payload.assign(buffer.data(), static_cast<size_t>(got));
        reply.from = FormatAddress(reinterpret_cast<const sockaddr*>(&from));
    }
    RequestId id = exchange.job.pending->id;
    Answer(exchange.job.pending, std::move(reply));
    // Erases the entry that `exchange` and `request` refer to, so it has to be the last step.
    Remove(id);
}

void Thread::ExpireDeadlines() {
    Clock::time_point now = Clock::now();
    for (auto it = _exchanges.begin(); it != _exchanges.end();) {
        Exchange& exchange = it->second;
        if (exchange.deadline > now) {
            ++it;
            continue;
        }
        Answer(exchange.job.pending, UdpReply{NetResult::TimedOut,
                                              {},
                                              {},
                                              fmt::format("{}: no reply within {} s", exchange.job.request.address,
                                                          exchange.job.request.timeoutSeconds)});
        CloseExchange(exchange);
        // erase returns the next entry, which is why the loop header advances nothing.
        it = _exchanges.erase(it);
    }
    for (size_t i = 0; i < _deadlines.size();) {
        if (_deadlines[i].when > now) {
            ++i;
            continue;
        }
        std::function<void()> expire = std::move(_deadlines[i].expire);
        // Taken out before it is called, so it fires once. The next job slides into index i, which
        // therefore stays as it is.
        _deadlines.erase(_deadlines.begin() + static_cast<long>(i));
        expire();
    }
}

int Thread::WaitMilliseconds() const {
    long curlWait = -1;
    curl_multi_timeout(_multi, &curlWait);
    // curl gives -1 when it has no timer of its own; the wait is then 1 s at most, as it is for
    // longer timers.
    long wait = curlWait < 0 ? 1000 : std::min(curlWait, 1000L);
    Clock::time_point now = Clock::now();
    auto until = [&](Clock::time_point when) {
        // The cast drops fractions, so 1 is added: with 2.7 ms left the wait is 3, not 2. Waking
        // just before the deadline would find nothing due and go round again for no use.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - now).count() + 1;
        return std::max<long>(0, static_cast<long>(left));
    };
    for (const auto& [id, exchange] : _exchanges) wait = std::min(wait, until(exchange.deadline));
    for (const DeadlineJob& job : _deadlines) wait = std::min(wait, until(job.when));
    return static_cast<int>(wait);
}

void Thread::CloseExchange(Exchange& exchange) {
    if (exchange.socket >= 0) ::close(exchange.socket);
    // Makes a second call do nothing; without it, a descriptor number reused elsewhere in the
    // program could be closed.
    exchange.socket = -1;
}

// Ends whatever the id stands for, be it transfer, exchange or deadlines, without answering it. An
// unknown id changes nothing, so a drop may arrive after the request has finished.
void Thread::Remove(RequestId id) {
    if (auto found = _transfers.find(id); found != _transfers.end()) {
        // The order matters: the handle leaves the multi handle, is then cleaned up, and after
        // that the Transfer it points into may go.
        curl_multi_remove_handle(_multi, found->second->easy);
        curl_easy_cleanup(found->second->easy);
        _transfers.erase(found);
    }
    if (auto found = _exchanges.find(id); found != _exchanges.end()) {
        CloseExchange(found->second);
        _exchanges.erase(found);
    }
    std::erase_if(_deadlines, [id](const DeadlineJob& job) { return job.id == id; });
}

// Gives up everything in hand without answering any request or running any deadline.
void Thread::AbandonAll() {
    while (!_transfers.empty()) Remove(_transfers.begin()->first);
    while (!_exchanges.empty()) Remove(_exchanges.begin()->first);
    _deadlines.clear();
}

// ---------------------------------------------------------------------------------------------------------------
// Starting and stopping the thread, from the main thread.

struct Runner {
    std::thread thread;
    // Destroying a std::thread that is still joinable ends the program, so the thread is joined
    // first.
    ~Runner() { NetThread::Stop(); }
};

// Null until a first job is queued, which lets Stop return without creating a runner.
Runner*& TheRunner() {
    static Runner* runner = nullptr;
    return runner;
}

void EnsureRunning() {
    // After Stop the thread is no longer joinable, so the next job passes this line and starts a
    // new one.
    if (TheRunner() && TheRunner()->thread.joinable()) return;
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Made after libcurl's start-up, so that it is destroyed before libcurl's own clean-up at exit.
    static Runner runner;
    TheRunner() = &runner;
    CURLM* multi = curl_multi_init();
    Commands& commands = TheCommands();
    {
        std::lock_guard lock(commands.mutex);
        // Cleared before the thread starts; a flag left from an earlier Stop would end its loop in
        // the first pass.
        commands.stop = false;
        commands.multi = multi;
    }
    runner.thread = std::thread([multi] {
        Thread thread(multi);
        thread.Run();
    });
}

template <class Job>
void Queue(std::vector<Job> Commands::*list, Job job) {
    EnsureRunning();
    Commands& commands = TheCommands();
    std::lock_guard lock(commands.mutex);
    (commands.*list).push_back(std::move(job));
    // Without the wake-up the job could lie here for up to a second, the longest the thread
    // sleeps.
    commands.WakeLocked();
}

void ResetNetwork() {
    // Comes first: once the thread is joined, it can no longer answer a request while the loop
    // below marks it.
    NetThread::Stop();
    for (auto& [id, weak] : Tracked())
        if (std::shared_ptr<PendingBase> pending = weak.lock()) {
            // Work still queued for the worker can read this flag and skip its lookup.
            pending->answered = true;
            pending->Forget();
        }
    Tracked().clear();
}

// Initialising this constant is what registers the reset.
const bool registered = engine::OnAppReset(&ResetNetwork);

}  // namespace

std::string FormatAddress(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET) {
        auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        return fmt::format("{}:{}", text, ntohs(v4->sin_port));
    }
    if (address->sa_family == AF_INET6) {
        auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        // The brackets set the port apart from the address's own colons, so the text has the form
        // that Udp::SplitAddress reads. Ports are stored in network byte order, hence ntohs.
        return fmt::format("[{}]:{}", text, ntohs(v6->sin6_port));
    }
    return "?";
}

// Blocks until the resolver answers. An empty return means success; `address` and `length` are
// written in that case only.
std::string LookUpDatagramPeer(const std::string& host, uint16_t port, sockaddr_storage& address, unsigned& length) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    // Passed as the service, the number is put into each result by getaddrinfo, so the port needs
    // no setting afterwards.
    std::string service = std::to_string(port);
    int status = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    std::string error;
    if (status != 0 || !found) {
        error = fmt::format("no address for '{}': {}", host, gai_strerror(status));
    } else {
        // Starts with the first result and gives way to the first IPv4 one: a v6, v4 list yields
        // the v4 address, an all-v6 list its first entry.
        const addrinfo* chosen = found;
        for (const addrinfo* each = found; each; each = each->ai_next)
            if (each->ai_family == AF_INET) {
                chosen = each;
                break;
            }
        // Copied out before the list that owns it is freed; sockaddr_storage has room for either
        // family.
        std::memcpy(&address, chosen->ai_addr, chosen->ai_addrlen);
        length = chosen->ai_addrlen;
    }
    if (found) freeaddrinfo(found);
    return error;
}

RequestId Track(std::shared_ptr<PendingBase> pending) {
    (void)registered;
    RequestId id = ++lastId;
    Tracked()[id] = pending;
    return id;
}

void Untrack(RequestId id) {
    Tracked().erase(id);
}

bool Cancel(RequestId id) {
    auto found = Tracked().find(id);
    if (found == Tracked().end()) return false;
    if (std::shared_ptr<PendingBase> pending = found->second.lock()) {
        // The request is marked before the thread is told, because the drop is only queued and the
        // thread may be busy with this request right now.
        pending->cancelled = true;
        pending->answered = true;
        pending->Forget();
    }
    Tracked().erase(found);
    NetThread::Drop(id);
    return true;
}

void NetThread::Start(HttpJob job) {
    Queue(&Commands::http, std::move(job));
}

void NetThread::Start(UdpJob job) {
    Queue(&Commands::udp, std::move(job));
}

void NetThread::Deadline(RequestId id, double seconds, std::function<void()> expire) {
    // Counted from the call, so the time a job waits in the command list is part of the allowance.
    auto when = Clock::now() + std::chrono::microseconds(static_cast<int64_t>(ClampSeconds(seconds) * 1e6));
    Queue(&Commands::deadlines, DeadlineJob{id, when, std::move(expire)});
}

void NetThread::Drop(RequestId id) {
    Commands& commands = TheCommands();
    std::lock_guard lock(commands.mutex);
    // No thread is running, so there is nothing to drop, and none is started for it.
    if (!commands.multi) return;
    commands.dropped.push_back(id);
    commands.WakeLocked();
}

void NetThread::Stop() {
    Runner* runner = TheRunner();
    if (!runner || !runner->thread.joinable()) return;
    Commands& commands = TheCommands();
    CURLM* multi = nullptr;
    {
        std::lock_guard lock(commands.mutex);
        commands.stop = true;
        // Wakes the thread out of its sleep, so that the join below need not wait for the current
        // poll to run out.
        commands.WakeLocked();
    }
    // Joined with the mutex free, since TakeCommands needs it to see the stop flag.
    runner->thread.join();
    {
        std::lock_guard lock(commands.mutex);
        multi = commands.multi;
        // From here on a lookup that ends late still files its answer but wakes nobody.
        commands.multi = nullptr;
        commands.http.clear();
        commands.udp.clear();
        commands.deadlines.clear();
        commands.resolved.clear();
        commands.dropped.clear();
    }
    // Comes after the join, by which time AbandonAll has removed every easy handle from it.
    curl_multi_cleanup(multi);
}

}  // namespace platform::net
