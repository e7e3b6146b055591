#pragma once

#include "engine/core/object.h"
#include "engine/core/random.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace foundation {

/// Texts of numbers that labels show again and again, made once and then shared: a repeated value costs a lookup
/// and no new text. Each entry stays the same text object until PurgeCache. Main thread only.
class StringCache final {
public:
    /// Plain decimal: "-5", "1234".
    static const std::string& CachedString(int64_t value);
    static const std::string& CachedString(uint32_t value);
    static const std::string& CachedString(int32_t value) { return CachedString(static_cast<int64_t>(value)); }
    static const std::string& GetString(int64_t value) { return CachedString(value); }
    static const std::string& GetString(uint32_t value) { return CachedString(value); }
    static const std::string& GetString(int32_t value) { return CachedString(value); }
    /// Plain decimal and a dot: "7.".
    static const std::string& CachedDotString(int64_t value);
    static const std::string& GetDotString(int64_t value) { return CachedDotString(value); }
    /// Two digits for 0 to 9 ("07"), plain decimal otherwise (negative values too).
    static const std::string& CachedDoubleDigits(int64_t value);
    static const std::string& GetDoubleDigitsString(int64_t value) { return CachedDoubleDigits(value); }
    /// Groups of three digits split by commas, whatever the device's language: "1,234,567".
    static const std::string& CachedThousandsString(int64_t value);
    static const std::string& GetThousandsString(int64_t value) { return CachedThousandsString(value); }
    static const std::string& CachedString(bool value);
    /// "1" or "0".
    static const std::string& CachedStringAnalytics(bool value);
    /// Empties every cache but the thousands texts.
    static void PurgeCache();
    static void Reset();
};

/// One shared text builder; whoever starts with it finishes with it before anyone else does.
class SB final {
public:
    static std::string& AppendNew(std::string_view text);
    static std::string& AppendNew(float value);
    static std::string& Append(std::string_view text);
    static std::string& Append(float value);
    static std::string& Append(char value);
    static const std::string& GetString() { return _text; }
    static std::string ToStringClear();
    static void Clear() { _text.clear(); }

private:
    static inline std::string _text;
};

struct StringExtensions {
    /// Splits `value` at each `separator` into `buffer`, empty pieces included: "a,b," gives a, b and "".
    static void BufferSplit(std::string_view value, char separator, std::vector<std::string>& buffer);
};

/// Small helpers on texts, numbers, enumerations and lists.
struct BaseTypeExt {
    static std::string ToLowerFirstChar(std::string_view text);
    static std::string ToUpperFirstChar(std::string_view text);
    static std::string Truncate(std::string_view text, size_t maxLength);
    /// The value with `digits` decimals, the rest cut toward zero.
    static float Truncate(float value, int digits);
    /// Every character a letter; true for an empty text.
    static bool IsAllLetters(std::string_view text);
    static bool NullEmpty(std::string_view text) { return text.empty(); }
    /// min to max, max excluded.
    static double NextDouble(engine::RandomGenerator& random, double minValue, double maxValue);
    /// The parts of `path` (split at '/') from `startAfterPart` (after it with `exclude`) up to the last one,
    /// joined by '/'; none when no part is `startAfterPart`.
    static std::optional<std::string> GetRightPartOfPath(std::string_view path, std::string_view startAfterPart,
                                                         bool exclude);
    /// Replaces each whole-word `wordToFind`, taken as plain text, outside <sprite>...</sprite> tags.
    static std::string ReplaceWholeWord(std::string_view text, std::string_view wordToFind,
                                        std::string_view replacement, bool ignoreCase = false);
    /// The upper 32 bits from `b`, the lower from `a`.
    static uint64_t PackWith(int32_t a, int32_t b) {
        return static_cast<uint64_t>(static_cast<uint32_t>(b)) << 32 | static_cast<uint32_t>(a);
    }
    static void Unpack(uint64_t value, int32_t& a, int32_t& b) {
        a = static_cast<int32_t>(static_cast<uint32_t>(value));
        b = static_cast<int32_t>(static_cast<uint32_t>(value >> 32));
    }
    /// floor(i / 10) x 10: -15 gives -20.
    static int32_t FloorToTen(int32_t i) { return (i >= 0 ? i / 10 : (i - 9) / 10) * 10; }

    /// Whether two values of an enumeration share a set bit.
    template <class E>
    static bool HasFlagUnsafe(E lhs, E rhs) {
        static_assert(std::is_enum_v<E>);
        if constexpr (sizeof(E) != 1 && sizeof(E) != 2 && sizeof(E) != 4 && sizeof(E) != 8)
            throw std::invalid_argument("Size does not match a known Enum backing type.");
        using U = std::make_unsigned_t<std::underlying_type_t<E>>;
        return (static_cast<U>(lhs) & static_cast<U>(rhs)) != 0;
    }

    /// Each distinct entry once, in the order of first appearance. With `removeNullRefs`, empty handles go too;
    /// `editorEditing` keeps one empty slot at the end when entries were dropped and none is left empty.
    template <class T>
    static void RemoveDuplicates(std::vector<T>& list, bool removeNullRefs, bool editorEditing) {
        std::vector<T> kept;
        bool hasNull = false;
        for (const T& entry : list) {
            if (removeNullRefs && IsNull(entry)) continue;
            if (std::find(kept.begin(), kept.end(), entry) != kept.end()) continue;
            hasNull = hasNull || IsNull(entry);
            kept.push_back(entry);
        }
        bool changed = kept.size() != list.size();
        list = std::move(kept);
        if (editorEditing && !removeNullRefs && changed && !hasNull) list.push_back(T{});
    }
    /// Removes every empty entry; whether any went.
    template <class T>
    static bool RemoveNullEntries(std::vector<T>& list) {
        return std::erase_if(list, [](const T& entry) { return IsNull(entry); }) > 0;
    }

private:
    template <class T>
    static bool IsNull(const T& entry) {
        if constexpr (std::is_pointer_v<T>)
            return entry == nullptr;
        else if constexpr (requires { entry.IsValid(); })
            return !entry.IsValid();
        else
            return false;
    }
};

}  // namespace foundation
