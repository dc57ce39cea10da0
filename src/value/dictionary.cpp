/*
 * Supplies the out-of-line parts of the dictionary: the capacity choice that the map template
 * calls when it allocates a block, and the helpers that append a dictionary to an array or read an
 * entry by key. The readers share one search that yields a pointer or null, and differ in how they
 * report a missing key.
 */
#include "value/dictionary.hpp"

#include <stdexcept>

namespace vantle {
inline namespace version_1 {

namespace implementation {

// Must stay in ascending order, since the capacity search is binary.
const std::uint64_t closed_hash_capacities[closed_hash_capacity_count] = {
    3ull,         7ull,         17ull,        37ull,        79ull,         163ull,        331ull,       673ull,
    1361ull,      2729ull,      5471ull,      10949ull,     21911ull,      43853ull,      87719ull,     175447ull,
    350899ull,    701819ull,    1403641ull,   2807303ull,   5614657ull,    11229331ull,   22458671ull,  44917381ull,
    89834777ull,  179669557ull, 359339171ull, 718678369ull, 1437356741ull, 2874713497ull, 4294967295ull,
};

// Rounds a request up to a listed size: 0 gives 3, 7 gives 7, and a full table of 7 asking for 14
// gets 17.
std::uint64_t closed_hash_capacity(std::uint64_t n) {
    const std::uint64_t* const end = closed_hash_capacities + closed_hash_capacity_count;
    const std::uint64_t* found = std::lower_bound(closed_hash_capacities, end, n);
    // No table that large exists; asking for one is an allocation that cannot succeed.
    if (found == end) throw_bad_alloc();
    return *found;
}

} // namespace implementation

void push_back(array_t& array, dictionary_t dictionary) {
    any_regular_t value(std::move(dictionary));
    array.push_back(value);
}

namespace {

// The pointer leads into the map's own block. Inserting a new key may displace the entry or move
// all entries to a larger block, so use it before the dictionary changes.
const any_regular_t* lookup(const dictionary_t& dictionary, name_t key) noexcept {
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : &found->second;
}

template <typename T>
bool read(const dictionary_t& dictionary, name_t key, T& out) {
    const any_regular_t* value = lookup(dictionary, key);
    return value && value->cast(out);
}

} // namespace

// The reference is no copy and has the same short life as the looked-up pointer.
const any_regular_t& get_value(const dictionary_t& dictionary, name_t key) {
    const any_regular_t* value = lookup(dictionary, key);
    if (!value) throw std::out_of_range(make_string("dictionary_t: key '", key.c_str(), "' not found"));
    return *value;
}

// No cast takes place here, so false can only mean a missing key.
bool get_value(const dictionary_t& dictionary, name_t key, any_regular_t& out) {
    const any_regular_t* value = lookup(dictionary, key);
    if (!value) return false;
    out = *value;
    return true;
}

bool get_value(const dictionary_t& d, name_t key, bool& out) { return read(d, key, out); }
bool get_value(const dictionary_t& d, name_t key, double& out) { return read(d, key, out); }
bool get_value(const dictionary_t& d, name_t key, int& out) { return read(d, key, out); }
bool get_value(const dictionary_t& d, name_t key, long& out) { return read(d, key, out); }
bool get_value(const dictionary_t& d, name_t key, unsigned long& out) { return read(d, key, out); }
bool get_value(const dictionary_t& d, name_t key, float& out) { return read(d, key, out); }
bool get_value(const dictionary_t& d, name_t key, std::string& out) { return read(d, key, out); }

} // namespace version_1
} // namespace vantle
