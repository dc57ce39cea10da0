#ifndef ZUNLUMO_VALUE_FORWARD_HPP
#define ZUNLUMO_VALUE_FORWARD_HPP

// The value types refer to one another (a value can hold an array of values, a dictionary
// maps names to values), so their declarations, with the default template arguments, are
// made once here.

#include <functional>

#include <boost/container_hash/hash_fwd.hpp>

namespace vantle {
inline namespace version_1 {

class name_t;
class string_t;
class string16_t;
struct empty_t;
class any_regular_t;
struct new_delete_t;

template <typename T>
class capture_allocator;

template <typename T, typename A = capture_allocator<T>>
class vector;

template <typename K, typename V>
struct pair;

template <typename K, typename V, typename H = boost::hash<K>, typename E = std::equal_to<K>,
          typename A = capture_allocator<pair<K, V>>>
class closed_hash_map;

using array_t = vector<any_regular_t>;
using dictionary_t = closed_hash_map<name_t, any_regular_t>;

} // namespace version_1
} // namespace vantle

#endif
