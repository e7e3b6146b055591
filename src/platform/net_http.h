#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

/// How a network request ended.
enum class NetResult {
    Success,
    Unreachable,      ///< no address, or one this client never contacts; nothing was sent
    ConnectionError,  ///< name lookup, connection, TLS handshake or certificate check failed, or the peer refused
    TimedOut,         ///< no complete answer within the request's time-out
    ProtocolError,    ///< an answer came, but not a good one: an HTTP error status, or bytes that are not HTTP
    DataError,        ///< the answer was larger than the request allows
};

const char* NetResultName(NetResult result);

/// Names a request for Cancel; 0 is never used.
using RequestId = uint64_t;

struct HttpRequest {
    std::string url;
    double timeoutSeconds = 10;         ///< for the whole exchange, name lookup and redirects included
    size_t maxBytes = size_t{1} << 20;  ///< a longer body ends the request with DataError
    /// A PEM file of the certificate authorities to trust instead of the system's (a test server's own).
    std::filesystem::path trustedCertificates;
    /// Also lets plain http:// through. Certificates are checked whenever the scheme is https.
    bool allowPlainHttp = false;
};

struct HttpResponse {
    NetResult result = NetResult::Unreachable;
    long status = 0;    ///< the HTTP status code; 0 when no answer came
    std::string body;   ///< the answer's bytes, as sent
    std::string error;  ///< what went wrong, naming the address; empty on success
    bool Ok() const { return result == NetResult::Success; }
};

/// HTTPS GET requests, carried out on the network thread. The answer comes to the callback on the main thread at a
/// later frame, never inside Get. Redirects are followed (to https only). An empty address, or one that is not
/// https (nor http when allowed), fails without any traffic.
class Http final {
public:
    using Callback = std::function<void(const HttpResponse& response)>;
    static RequestId Get(HttpRequest request, Callback done);
    /// Drops the request; its callback never runs. Unknown or finished ids are ignored.
    static void Cancel(RequestId id);
};

}  // namespace platform
