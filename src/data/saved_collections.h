#pragma once

#include "data/record_codec.h"
#include "engine/content/fields.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace data {

/// A set that keeps its values in the order they were first added, also across saves. Small sets only: a lookup
/// walks the values.
template <class T>
class OrderedSet {
public:
    OrderedSet() = default;
    OrderedSet(std::initializer_list<T> values) {
        for (const T& value : values) Add(value);
    }

    bool Contains(const T& value) const { return std::find(_values.begin(), _values.end(), value) != _values.end(); }
    /// False when the value was there already.
    bool Add(const T& value) {
        if (Contains(value)) return false;
        _values.push_back(value);
        return true;
    }
    /// False when the value was not there.
    bool Remove(const T& value) {
        auto found = std::find(_values.begin(), _values.end(), value);
        if (found == _values.end()) return false;
        _values.erase(found);
        return true;
    }
    void Clear() { _values.clear(); }
    size_t Count() const { return _values.size(); }
    bool Empty() const { return _values.empty(); }
    const std::vector<T>& Values() const { return _values; }
    auto begin() const { return _values.begin(); }
    auto end() const { return _values.end(); }
    bool operator==(const OrderedSet&) const = default;

    /// Saved as a list; a value listed twice is kept once.
    void Describe(engine::Fields& fields) {
        fields.Visit("", _values, engine::Fields::Need::Required);
        if (!fields.IsReading()) return;
        std::vector<T> read = std::move(_values);
        _values.clear();
        for (const T& value : read) Add(value);
    }

private:
    std::vector<T> _values;
};

/// A map keyed by whole numbers, saved as an object whose member names are the keys in decimal.
template <class V>
class IntMap : public std::map<int32_t, V> {
public:
    using std::map<int32_t, V>::map;

    void Describe(engine::Fields& fields) {
        std::map<std::string, V> named;
        if (!fields.IsReading())
            for (const auto& [key, value] : *this) named.emplace(std::to_string(key), value);
        fields.Visit("", named, engine::Fields::Need::Required);
        if (!fields.IsReading()) return;
        this->clear();
        for (auto& [name, value] : named) this->emplace(ParseKey(name), std::move(value));
    }

private:
    static int32_t ParseKey(const std::string& name) {
        size_t used = 0;
        long long key = 0;
        try {
            key = std::stoll(name, &used, 10);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != name.size() || key < INT32_MIN || key > INT32_MAX)
            throw RecordFormatError("'" + name + "' is not a whole-number key");
        return static_cast<int32_t>(key);
    }
};

}  // namespace data
