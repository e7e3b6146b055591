/*
 * Turns numbers into cached strings, builds text in a reusable buffer, and splits, trims and
 * replaces text. The number methods go through Cached, which formats a value the first time it is
 * asked for and afterwards returns the stored string. An app reset empties the caches and the
 * buffer together. Whole-word replacement relies on the small character tests at the top, and path
 * trimming on BufferSplit.
 */
#include "foundation/text.h"

#include "engine/core/reset.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <unordered_map>

namespace foundation {
namespace {

struct Caches {
    std::unordered_map<int64_t, std::string> plain;
    std::unordered_map<int64_t, std::string> dot;
    std::unordered_map<uint32_t, std::string> unsignedPlain;
    std::unordered_map<int64_t, std::string> doubleDigits;
    std::unordered_map<int64_t, std::string> thousands;
};

Caches& TheCaches() {
    static Caches caches;
    return caches;
}

const bool kResets = engine::OnAppReset(&StringCache::Reset);

// Calls make just when the key is missing. The returned reference survives later insertions, since
// unordered_map does not move its elements when it rehashes, but it dangles once the entry is
// cleared.
template <class Key, class Make>
const std::string& Cached(std::unordered_map<Key, std::string>& cache, Key value, Make&& make) {
    auto found = cache.find(value);
    if (found != cache.end()) return found->second;
    return cache.emplace(value, make()).first->second;
}

std::string Grouped(int64_t value) {
    // Adding 1 before negating avoids overflow for INT64_MIN, which has no positive int64_t
    // counterpart; the last 1 is then added back as unsigned, giving 9223372036854775808.
    std::string digits = std::to_string(value < 0 ? -(value + 1) + 1ull : static_cast<uint64_t>(value));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one at i = 1
        // and i = 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

bool IsWordChar(char c) {
    // The cast is required because isalnum is undefined for negative char values, which bytes
    // above 127 can be.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// True where a word character meets a non-word character or an end of the text, so "cat" has
// boundaries at 0 and 3.
bool IsBoundary(std::string_view text, size_t at) {
    bool before = at > 0 && IsWordChar(text[at - 1]);
    bool after = at < text.size() && IsWordChar(text[at]);
    return before != after;
}

bool SameText(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (ignoreCase) {
            x = static_cast<char>(std::tolower(static_cast<unsigned char>(x)));
            y = static_cast<char>(std::tolower(static_cast<unsigned char>(y)));
        }
        if (x != y) return false;
    }
    return true;
}

// Inside a sprite tag's text: "<sprite>" before with no '<' between, or "</sprite>" after with no '<' between.
bool InsideSprite(std::string_view text, size_t start, size_t end) {
    // Takes the nearest '<' before the match; the check for 0 keeps start - 1 from wrapping round.
    // In "<sprite>coin</sprite>" the match "coin" finds the opening tag at 0. A tag with
    // attributes does not count, as the text must be exactly "<sprite>".
    size_t open = text.rfind('<', start == 0 ? 0 : start - 1);
    if (start > 0 && open != std::string_view::npos && text.substr(open).starts_with("<sprite>")) return true;
    size_t close = text.find('<', end);
    return close != std::string_view::npos && text.substr(close).starts_with("</sprite>");
}

}  // namespace

const std::string& StringCache::CachedString(int64_t value) {
    (void)kResets;
    return Cached(TheCaches().plain, value, [value] { return std::to_string(value); });
}

const std::string& StringCache::CachedString(uint32_t value) {
    return Cached(TheCaches().unsignedPlain, value, [value] { return std::to_string(value); });
}

const std::string& StringCache::CachedDotString(int64_t value) {
    return Cached(TheCaches().dot, value, [value] { return std::to_string(value) + "."; });
}

const std::string& StringCache::CachedDoubleDigits(int64_t value) {
    // 7 gives "07", while 12 and -3 stay "12" and "-3".
    return Cached(TheCaches().doubleDigits, value,
                  [value] { return (value >= 0 && value <= 9 ? "0" : "") + std::to_string(value); });
}

const std::string& StringCache::CachedThousandsString(int64_t value) {
    return Cached(TheCaches().thousands, value, [value] { return Grouped(value); });
}

const std::string& StringCache::CachedString(bool value) {
    static const std::string yes = "true", no = "false";
    return value ? yes : no;
}

const std::string& StringCache::CachedStringAnalytics(bool value) {
    static const std::string yes = "1", no = "0";
    return value ? yes : no;
}

// References handed out earlier from the cleared maps dangle after this call, so callers must not
// hold them across it.
void StringCache::PurgeCache() {
    Caches& caches = TheCaches();
    caches.plain.clear();
    caches.dot.clear();
    caches.unsignedPlain.clear();
    caches.doubleDigits.clear();
}

void StringCache::Reset() {
    TheCaches() = Caches{};
    SB::Clear();
}

// Replaces what the buffer held and returns the buffer itself, not a copy, so later appends show
// through the reference.
std::string& SB::AppendNew(std::string_view text) {
    _text.assign(text);
    return _text;
}
std::string& SB::AppendNew(float value) {
    _text = fmt::format("{}", value);
    return _text;
}
std::string& SB::Append(std::string_view text) {
    return _text.append(text);
}
std::string& SB::Append(float value) {
    return _text.append(fmt::format("{}", value));
}
std::string& SB::Append(char value) {
    _text.push_back(value);
    return _text;
}
std::string SB::ToStringClear() {
    return std::exchange(_text, {});
}

// Yields one more part than there are separators and keeps empty parts: "a//b" gives "a", "" and
// "b", and empty text gives one empty part.
void StringExtensions::BufferSplit(std::string_view value, char separator, std::vector<std::string>& buffer) {
    buffer.clear();
    size_t start = 0;
    for (size_t at = value.find(separator); at != std::string_view::npos; at = value.find(separator, start)) {
        buffer.emplace_back(value.substr(start, at - start));
        start = at + 1;
    }
    buffer.emplace_back(value.substr(start));
}

std::string BaseTypeExt::ToLowerFirstChar(std::string_view text) {
    std::string out(text);
    if (!out.empty() && std::isupper(static_cast<unsigned char>(out[0])))
        out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
    return out;
}

std::string BaseTypeExt::ToUpperFirstChar(std::string_view text) {
    std::string out(text);
    if (!out.empty() && std::islower(static_cast<unsigned char>(out[0])))
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// The length counts bytes, not characters.
std::string BaseTypeExt::Truncate(std::string_view text, size_t maxLength) {
    return std::string(text.substr(0, std::min(text.size(), maxLength)));
}

// Cuts towards zero without rounding: -1.27 with 1 digit becomes -12.7, then -12, then -1.2.
float BaseTypeExt::Truncate(float value, int digits) {
    double scale = std::pow(10.0, digits);
    return static_cast<float>(std::trunc(static_cast<double>(value) * scale) / scale);
}

bool BaseTypeExt::IsAllLetters(std::string_view text) {
    for (char c : text)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    // Empty text also ends up here and counts as all letters.
    return true;
}

double BaseTypeExt::NextDouble(engine::RandomGenerator& random, double minValue, double maxValue) {
    // Dropping the low 8 bits of a 32-bit draw leaves 24, so unit runs from 0 to just under 1 in
    // steps of 1/16777216.
    double unit = static_cast<double>(random.NextUInt() >> 8) / static_cast<double>(1u << 24);
    return (maxValue - minValue) * unit + minValue;
}

// Returns the folders from the first part equal to startAfterPart: "a/b/c/file.txt" with "b" gives
// "b/c", or "c" with exclude. No such part gives nullopt.
std::optional<std::string> BaseTypeExt::GetRightPartOfPath(std::string_view path, std::string_view startAfterPart,
                                                           bool exclude) {
    std::vector<std::string> parts;
    StringExtensions::BufferSplit(path, '/', parts);
    auto start = std::find(parts.begin(), parts.end(), startAfterPart);
    if (start == parts.end()) return std::nullopt;
    size_t from = static_cast<size_t>(start - parts.begin()) + (exclude ? 1 : 0);
    // Cannot wrap below zero, because BufferSplit yields at least one part.
    size_t to = parts.size() - 1;  // the last part, a file name, is left out
    std::string out;
    // When the part found is the last one, from is not below to and the result is an empty string.
    for (size_t i = from; i < to; ++i) out += (i > from ? "/" : "") + parts[i];
    return out;
}

std::string BaseTypeExt::ReplaceWholeWord(std::string_view text, std::string_view wordToFind,
                                          std::string_view replacement, bool ignoreCase) {
    // An empty word would match at a boundary without moving at forward, and the loop would not
    // end.
    if (wordToFind.empty()) return std::string(text);
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at + wordToFind.size();
        // Boundaries are tested on the original text, so "cat" is replaced in "cat concat" at 0
        // but not at 7, where 'n' comes before it.
        if (end <= text.size() && SameText(text.substr(at, wordToFind.size()), wordToFind, ignoreCase) &&
            IsBoundary(text, at) && IsBoundary(text, end) && !InsideSprite(text, at, end)) {
            out.append(replacement);
            // Scanning resumes after the matched word, so the replacement is not searched again
            // even if it contains the word.
            at = end;
        } else {
            out.push_back(text[at++]);
        }
    }
    return out;
}

}  // namespace foundation
