// A time server's reply as the time client checks and reads it, and the clock offset the game takes from it.

#include "services/network_time.h"
#include "fuzz_support.h"
#include "publisher_sdk/sdk_clock.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    std::string_view reply(reinterpret_cast<const char*>(data), size);
    if (!services::NtpClient::CheckReply(reply).empty()) return 0;
    engine::Date time = services::NtpClient::ParseNetworkTime(reply);
    std::string text = publisher_sdk::SdkClock::Text(time);
    std::optional<engine::Date> parsed = publisher_sdk::SdkClock::Parse(text);
    if (!parsed || parsed->ToUnixSeconds() != std::floor(time.ToUnixSeconds()))
        fuzzing::Lost("the network time does not survive its own text", text, parsed ? "a different time" : "nothing");
    (void)time.SecondsSince(engine::Date::FromUnixSeconds(1.7e9));
    return 0;
}
