/*
 * Reads the app's clock, turns dates into fixed-width text and back, and opens links. Text and
 * Parse both go through seconds since 1970 and a pair of calendar helpers that undo each other, so
 * a date survives the round trip to the whole second. Link opening goes to the device unless a
 * replacement is set in g_opener, which an app reset clears.
 */
#include "publisher_sdk/sdk_clock.h"

#include "engine/app.h"
#include "engine/core/reset.h"
#include "platform/device.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>

namespace publisher_sdk {
namespace {

constexpr int64_t kSecondsPerDay = 86'400;

// Days from 1970-01-01 to a civil date, and back (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March so that the leap day comes last. January and February
    // therefore belong to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, zero for 1 March. For 1970-01-01 the year is 1969, this gives
    // (153 * 10 + 2) / 5 = 306, the day of the era is 135080, and the result is 4 * 146097 +
    // 135080 - 719468 = 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    // Integer division rounds towards zero, so negative days are shifted first to land in the era
    // below.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March: day 306 gives 1532 / 153 = 10, which becomes January, and the year
    // goes up by one again below.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// Succeeds only if the number fills the whole width: "7/" read as two digits fails. `at` moves on
// success only.
bool ReadNumber(std::string_view text, size_t& at, size_t digits, int64_t& out) {
    if (at + digits > text.size()) return false;
    auto [end, error] = std::from_chars(text.data() + at, text.data() + at + digits, out);
    if (error != std::errc() || end != text.data() + at + digits) return false;
    at += digits;
    return true;
}

bool Expect(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

bool (*g_opener)(std::string_view) = nullptr;

void ResetOpener() {
    g_opener = nullptr;
}
const bool kResets = engine::OnAppReset(&ResetOpener);

}  // namespace

engine::Date SdkClock::Now() {
    engine::App* app = engine::App::Current();
    return app ? app->GetClock().UtcNow() : engine::Date{};
}

std::string SdkClock::Text(engine::Date date) {
    int64_t seconds = (date.ticks - engine::Date::kUnixEpochTicks) / engine::Date::kTicksPerSecond;
    // Rounds down for times before 1970: half a second before the epoch divides to 0 and must
    // become -1.
    if ((date.ticks - engine::Date::kUnixEpochTicks) % engine::Date::kTicksPerSecond < 0) --seconds;
    int64_t days = seconds / kSecondsPerDay;
    int64_t rest = seconds % kSecondsPerDay;
    // Brings the time of day into 0 to 86399. Second -1 becomes 86399 on day -1, which prints as
    // 12/31/1969 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    int64_t y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", m, d, y, rest / 3600, rest / 60 % 60, rest % 60);
}

std::optional<engine::Date> SdkClock::Parse(std::string_view text) {
    size_t at = 0;
    int64_t month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    // The reads run left to right and stop at the first mismatch, since each one starts where the
    // last ended. The final comparison rejects trailing text.
    if (!ReadNumber(text, at, 2, month) || !Expect(text, at, '/') || !ReadNumber(text, at, 2, day) ||
        !Expect(text, at, '/') || !ReadNumber(text, at, 4, year) || !Expect(text, at, ' ') ||
        !ReadNumber(text, at, 2, hour) || !Expect(text, at, ':') || !ReadNumber(text, at, 2, minute) ||
        !Expect(text, at, ':') || !ReadNumber(text, at, 2, second) || at != text.size())
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    int64_t unix = days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    return engine::Date{engine::Date::kUnixEpochTicks + unix * engine::Date::kTicksPerSecond};
}

bool LinkOpener::Open(std::string_view url) {
    // This check comes before the replacement, so an address the device would refuse does not
    // reach a test's opener.
    if (!platform::Device::IsOpenableUrl(url)) return platform::Device::OpenUrl(url);  // refused there, and logged
    if (g_opener) return g_opener(url);
    return platform::Device::OpenUrl(url);
}

void LinkOpener::SetForTests(bool (*opener)(std::string_view)) {
    g_opener = opener;
}

}  // namespace publisher_sdk
