#pragma once

#include "platform/net_http.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct LookupResult {
    NetResult result = NetResult::Unreachable;
    std::vector<std::string> addresses;  ///< numeric addresses, in the resolver's order, without duplicates
    std::string error;                   ///< what went wrong, naming the host; empty on success
    bool Ok() const { return result == NetResult::Success; }
};

/// Name lookups on the worker thread. The result comes to the callback on the main thread at a later frame.
class NameLookup final {
public:
    using Callback = std::function<void(const LookupResult& result)>;
    /// An empty host is unreachable; past `timeoutSeconds` the lookup ends with TimedOut.
    static RequestId Resolve(std::string host, Callback done, double timeoutSeconds = 10);
    static void Cancel(RequestId id);
};

}  // namespace platform
