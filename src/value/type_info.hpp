#ifndef ZUNLUMO_VALUE_TYPE_INFO_HPP
#define ZUNLUMO_VALUE_TYPE_INFO_HPP

// Run-time type descriptors without std::type_info: one constant record per type, so a match
// is decided by comparing two pointers and only a mismatch walks the names.

#include <algorithm>
#include <iterator>
#include <string>
#include <typeinfo>

#include "value/forward.hpp"

namespace vantle {
inline namespace version_1 {

// A descriptor record: optional std::type_info, name text, null-terminated parameter list.
struct type_record_t {
    const std::type_info* type_info;
    const char* name;
    const type_record_t* const* parameters;
};

class type_info_t {
public:
    constexpr explicit type_info_t(const type_record_t* record) noexcept : record_(record) {}

    const type_record_t* record() const noexcept { return record_; }

    friend bool operator==(const type_info_t& a, const type_info_t& b) noexcept;
    friend bool operator!=(const type_info_t& a, const type_info_t& b) noexcept { return !(a == b); }
    friend bool operator<(const type_info_t& a, const type_info_t& b) noexcept;

private:
    const type_record_t* record_;
};

// Descriptor of a value type; defined for the value types of the library only.
template <typename T>
type_info_t type_info() noexcept;

namespace implementation {
extern const type_record_t double_record;
extern const type_record_t bool_record;
extern const type_record_t name_record;
extern const type_record_t string_record;
extern const type_record_t empty_record;
extern const type_record_t any_regular_record;
extern const type_record_t dictionary_record;
extern const type_record_t array_record;

// The slow path of descriptor equality, once the record pointers differ.
bool equal_records(const type_record_t* a, const type_record_t* b) noexcept;
} // namespace implementation

template <> inline type_info_t type_info<double>() noexcept { return type_info_t(&implementation::double_record); }
template <> inline type_info_t type_info<bool>() noexcept { return type_info_t(&implementation::bool_record); }
template <> inline type_info_t type_info<name_t>() noexcept { return type_info_t(&implementation::name_record); }
template <> inline type_info_t type_info<string_t>() noexcept { return type_info_t(&implementation::string_record); }
template <> inline type_info_t type_info<empty_t>() noexcept { return type_info_t(&implementation::empty_record); }
template <> inline type_info_t type_info<any_regular_t>() noexcept {
    return type_info_t(&implementation::any_regular_record);
}
template <> inline type_info_t type_info<dictionary_t>() noexcept {
    return type_info_t(&implementation::dictionary_record);
}
template <> inline type_info_t type_info<array_t>() noexcept { return type_info_t(&implementation::array_record); }

inline bool operator==(const type_info_t& a, const type_info_t& b) noexcept {
    return a.record_ == b.record_ || implementation::equal_records(a.record_, b.record_);
}

// Appends the printable name, name<p1,p2>, to the text.
void append_name(type_info_t type, std::string& out);

template <typename O>
O append_name(const type_info_t& type, O out) {
    std::string text;
    append_name(type, text);
    return std::copy(text.begin(), text.end(), out);
}

// True when the record or any parameter record carries a std::type_info.
bool requires_std_rtti(type_info_t type) noexcept;

// The failure of a typed read of a value.
class bad_cast : public std::bad_cast {
public:
    bad_cast();
    bad_cast(type_info_t from, type_info_t to);
    bad_cast(const std::type_info& from, const std::type_info& to);
    bad_cast(const bad_cast&) = default;
    bad_cast& operator=(const bad_cast&) = default;
    ~bad_cast() override;

    const char* what() const noexcept override;

private:
    std::string message_;
};

} // namespace version_1
} // namespace vantle

#endif
