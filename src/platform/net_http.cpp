/*
 * Checks an address's scheme and hands the request to the network thread, or answers it at once as
 * unreachable; the request is tracked first, so both ways return an id.
 */
#include "platform/net_http.h"

#include "platform/net_worker.h"

#include <cctype>

namespace platform {
namespace {

bool StartsWithScheme(std::string_view url, std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    // `scheme` must be given in lower case, as just the address's letters are lowered.
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

}  // namespace

const char* NetResultName(NetResult result) {
    switch (result) {
        case NetResult::Success: return "success";
        case NetResult::Unreachable: return "unreachable";
        case NetResult::ConnectionError: return "connection error";
        case NetResult::TimedOut: return "timed out";
        case NetResult::ProtocolError: return "protocol error";
        case NetResult::DataError: return "data error";
    }
    return "?";
}

RequestId Http::Get(HttpRequest request, Callback done) {
    auto pending = std::make_shared<net::Pending<HttpResponse>>(0, std::move(done));
    // Set before the job starts, since the network thread files the transfer under this id.
    pending->id = net::Track(pending);
    bool allowed = StartsWithScheme(request.url, "https://") ||
                   (request.allowPlainHttp && StartsWithScheme(request.url, "http://"));
    if (!allowed) {
        std::string error = request.url.empty() ? std::string("GET: no address")
                                                : "GET " + request.url + ": not an address this client contacts";
        net::Answer(pending, HttpResponse{NetResult::Unreachable, 0, {}, std::move(error)});
        return pending->id;
    }
    net::NetThread::Start(net::HttpJob{pending, std::move(request)});
    return pending->id;
}

void Http::Cancel(RequestId id) {
    net::Cancel(id);
}

}  // namespace platform
