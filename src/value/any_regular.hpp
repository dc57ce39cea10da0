#ifndef ZUNLUMO_VALUE_ANY_REGULAR_HPP
#define ZUNLUMO_VALUE_ANY_REGULAR_HPP

// A value is two words: a pointer to the operation table of the held type and eight bytes
// holding the value itself (a number, a bool, a name's text pointer or a container's one
// pointer handle). Nothing is ever put on the heap by the value, so moves are word copies.

#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "value/forward.hpp"
#include "value/name.hpp"
#include "value/type_info.hpp"
#include "value/vector.hpp"

namespace vantle {
inline namespace version_1 {

struct empty_t {
    friend bool operator==(const empty_t&, const empty_t&) noexcept { return true; }
    friend bool operator!=(const empty_t&, const empty_t&) noexcept { return false; }
};

namespace implementation {

struct any_vtable_t {
    std::uintptr_t version;
    void (*destruct)(any_regular_t& self) noexcept;
    type_info_t (*type_info)(const any_regular_t& self) noexcept;
    // Copy-constructs into raw target storage; a null target builds nothing and gives null.
    any_regular_t* (*clone)(const any_regular_t& self, void* target);
    any_regular_t* (*move_clone)(any_regular_t& self, void* target) noexcept;
    void (*assign)(any_regular_t& self, const any_regular_t& other);
    bool (*equals)(const any_regular_t& self, const any_regular_t& other) noexcept;
    void (*exchange)(any_regular_t& self, any_regular_t& other) noexcept;
};

extern const any_vtable_t empty_vtable;
extern const any_vtable_t double_vtable;
extern const any_vtable_t bool_vtable;
extern const any_vtable_t name_vtable;
extern const any_vtable_t string_vtable;
extern const any_vtable_t array_vtable;
extern const any_vtable_t dictionary_vtable;

template <typename T> struct held_type : std::false_type {};
template <> struct held_type<empty_t> : std::true_type { static const any_vtable_t* table() noexcept { return &empty_vtable; } };
template <> struct held_type<double> : std::true_type { static const any_vtable_t* table() noexcept { return &double_vtable; } };
template <> struct held_type<bool> : std::true_type { static const any_vtable_t* table() noexcept { return &bool_vtable; } };
template <> struct held_type<name_t> : std::true_type { static const any_vtable_t* table() noexcept { return &name_vtable; } };
template <> struct held_type<string_t> : std::true_type { static const any_vtable_t* table() noexcept { return &string_vtable; } };
template <> struct held_type<array_t> : std::true_type { static const any_vtable_t* table() noexcept { return &array_vtable; } };
template <> struct held_type<dictionary_t> : std::true_type {
    static const any_vtable_t* table() noexcept { return &dictionary_vtable; }
};

// The by-value reads of a number or a string; the numeric ones never hit undefined behaviour
// on NaN or out-of-range numbers.
std::int32_t to_int32(double x) noexcept;
std::uint64_t to_low_uint32(double x) noexcept;
float to_float(double x) noexcept;

template <typename T> struct converted_type : std::false_type {};
template <> struct converted_type<int> : std::true_type {
    using source = double;
    static int convert(double x) noexcept { return to_int32(x); }
};
template <> struct converted_type<long> : std::true_type {
    using source = double;
    static long convert(double x) noexcept { return to_int32(x); }
};
template <> struct converted_type<unsigned long> : std::true_type {
    using source = double;
    static unsigned long convert(double x) noexcept { return static_cast<unsigned long>(to_low_uint32(x)); }
};
template <> struct converted_type<float> : std::true_type {
    using source = double;
    static float convert(double x) noexcept { return to_float(x); }
};
template <> struct converted_type<std::string> : std::true_type {
    using source = string_t;
    static std::string convert(const string_t& x) { return std::string(x); }
};

// The held type a read requires.
template <typename T, bool = held_type<T>::value>
struct read_source {
    using type = T;
};
template <typename T>
struct read_source<T, false> {
    using type = typename converted_type<T>::source;
};

} // namespace implementation

class any_regular_t {
public:
    using vtable_t = implementation::any_vtable_t;

    // Stored types are read by reference, converted types (the integers, float and
    // std::string) by value.
    template <typename T>
    using const_result_t = std::conditional_t<implementation::held_type<T>::value, const T&, T>;
    template <typename T>
    using result_t = std::conditional_t<implementation::held_type<T>::value, T&, T>;

    any_regular_t() noexcept : table_(&implementation::empty_vtable) {}
    any_regular_t(double x) noexcept : table_(&implementation::double_vtable) { ::new (storage()) double(x); }
    any_regular_t(bool x) noexcept : table_(&implementation::bool_vtable) { ::new (storage()) bool(x); }
    any_regular_t(int x) noexcept : any_regular_t(static_cast<double>(x)) {}
    any_regular_t(name_t x) noexcept : table_(&implementation::name_vtable) { ::new (storage()) name_t(x); }
    any_regular_t(string_t x) noexcept;
    any_regular_t(array_t x) noexcept;
    any_regular_t(dictionary_t x) noexcept;
    any_regular_t(const std::string& x);
    any_regular_t(empty_t) noexcept : any_regular_t() {}
    // A text pointer would otherwise quietly become a bool.
    any_regular_t(const char*) = delete;

    any_regular_t(const any_regular_t& x) { x.table_->clone(x, this); }
    any_regular_t(any_regular_t&& x) noexcept { x.table_->move_clone(x, this); }

    // Builds into raw storage; null storage builds nothing and gives null.
    template <typename... Args>
    static any_regular_t* construct(void* storage, Args&&... args) {
        if (!storage) return nullptr;
        return ::new (storage) any_regular_t(std::forward<Args>(args)...);
    }

    ~any_regular_t() { table_->destruct(*this); }

    any_regular_t& operator=(any_regular_t x) noexcept {
        table_->destruct(*this);
        x.table_->move_clone(x, this);
        return *this;
    }
    any_regular_t& operator=(double x) noexcept {
        if (table_ == &implementation::double_vtable)
            *static_cast<double*>(storage()) = x;
        else
            replace(any_regular_t(x));
        return *this;
    }
    any_regular_t& operator=(bool x) noexcept {
        if (table_ == &implementation::bool_vtable)
            *static_cast<bool*>(storage()) = x;
        else
            replace(any_regular_t(x));
        return *this;
    }
    any_regular_t& operator=(int x) noexcept { return *this = static_cast<double>(x); }
    any_regular_t& operator=(const char*) = delete;

    type_info_t type_info() const noexcept { return table_->type_info(*this); }

    template <typename T>
    const_result_t<T> cast() const {
        if constexpr (implementation::held_type<T>::value) {
            check(implementation::held_type<T>::table(), vantle::type_info<T>());
            return *static_cast<const T*>(storage());
        } else {
            static_assert(implementation::converted_type<T>::value, "not a type a value can be read as");
            using source = typename implementation::converted_type<T>::source;
            return implementation::converted_type<T>::convert(cast<source>());
        }
    }
    template <typename T>
    result_t<T> cast() {
        if constexpr (implementation::held_type<T>::value) {
            check(implementation::held_type<T>::table(), vantle::type_info<T>());
            return *static_cast<T*>(storage());
        } else {
            return static_cast<const any_regular_t&>(*this).cast<T>();
        }
    }

    // False, out untouched, when the held type is not the one required.
    template <typename T>
    bool cast(T& out) const {
        using source = typename implementation::read_source<T>::type;
        if (!holds(implementation::held_type<source>::table(), vantle::type_info<source>())) return false;
        out = cast<T>();
        return true;
    }

    friend bool operator==(const any_regular_t& a, const any_regular_t& b) noexcept {
        return (a.table_ == b.table_ || a.type_info() == b.type_info()) && a.table_->equals(a, b);
    }
    friend bool operator!=(const any_regular_t& a, const any_regular_t& b) noexcept { return !(a == b); }

    friend void swap(any_regular_t& a, any_regular_t& b) noexcept;

    // The raw eight bytes, for the operation tables.
    void* storage() noexcept { return &storage_; }
    const void* storage() const noexcept { return &storage_; }
    const vtable_t* table() const noexcept { return table_; }
    // Only for the operation tables, which build a value into raw storage.
    void set_table(const vtable_t* table) noexcept { table_ = table; }

private:
    bool holds(const vtable_t* table, type_info_t type) const noexcept {
        return table_ == table || this->type_info() == type;
    }
    void check(const vtable_t* table, type_info_t type) const {
        if (!holds(table, type)) throw bad_cast(this->type_info(), type);
    }
    // The temporary leaves holding the old value and is destroyed with it.
    void replace(any_regular_t temporary) noexcept { swap(*this, temporary); }

    const vtable_t* table_;
    std::aligned_storage_t<8, 8> storage_;
};

// Not-equal as a function object, for the algorithms.
struct any_regular_not_equal_t {
    bool operator()(const any_regular_t& a, const any_regular_t& b) const noexcept { return a != b; }
};

} // namespace version_1
} // namespace vantle

#endif
