#include "value/any_regular.hpp"

#include <cmath>
#include <limits>

#include "value/dictionary.hpp"
#include "value/work_meter.hpp"

namespace vantle {
inline namespace version_1 {

static_assert(sizeof(any_regular_t) == 2 * sizeof(void*), "a value is two words");
static_assert(sizeof(string_t) <= 8 && sizeof(array_t) <= 8 && sizeof(dictionary_t) <= 8 && sizeof(name_t) <= 8,
              "every held type fits the value's storage");

namespace implementation {

namespace {

template <typename T>
T& held(any_regular_t& x) noexcept {
    return *std::launder(static_cast<T*>(x.storage()));
}
template <typename T>
const T& held(const any_regular_t& x) noexcept {
    return *std::launder(static_cast<const T*>(x.storage()));
}

// A copy of a container pays its thread's copy meter before it is made: one for the value and
// one per character, element or entry (a contained container pays for itself when it is
// copied in turn). Scalars are free.
template <typename T>
void charge_copy_of(const T& x) {
    if constexpr (std::is_same<T, string_t>::value || std::is_same<T, array_t>::value ||
                  std::is_same<T, dictionary_t>::value)
        charge_value(x.size());
    else
        (void)x;
}

// The operation table of one held type; containers are moved as their handles, which leaves
// the source holding its type with an empty container.
template <typename T>
struct model_t {
    static void destruct(any_regular_t& self) noexcept { held<T>(self).~T(); }
    static type_info_t type(const any_regular_t&) noexcept { return vantle::type_info<T>(); }
    static any_regular_t* clone(const any_regular_t& self, void* target) {
        if (!target) return nullptr;
        charge_copy_of(held<T>(self));
        T copy(held<T>(self));
        return build(target, std::move(copy));
    }
    static any_regular_t* move_clone(any_regular_t& self, void* target) noexcept {
        if (!target) return nullptr;
        return build(target, std::move(held<T>(self)));
    }
    static void assign(any_regular_t& self, const any_regular_t& other) {
        charge_copy_of(held<T>(other));
        T copy(held<T>(other));
        using std::swap;
        swap(held<T>(self), copy);
    }
    static bool equals(const any_regular_t& self, const any_regular_t& other) noexcept {
        return held<T>(self) == held<T>(other);
    }
    static void exchange(any_regular_t& self, any_regular_t& other) noexcept {
        using std::swap;
        swap(held<T>(self), held<T>(other));
    }

    static any_regular_t* build(void* target, T&& x) noexcept {
        any_regular_t* result = static_cast<any_regular_t*>(target);
        result->set_table(held_type<T>::table());
        ::new (result->storage()) T(std::move(x));
        return result;
    }
};

} // namespace

// One table per type, and every value of the type points at it: a matching table pointer
// decides a typed read at once.
#define ZUNLUMO_VALUE_TABLE(T)                                                                          \
    {1, &model_t<T>::destruct, &model_t<T>::type, &model_t<T>::clone, &model_t<T>::move_clone,          \
     &model_t<T>::assign, &model_t<T>::equals, &model_t<T>::exchange}

const any_vtable_t empty_vtable = ZUNLUMO_VALUE_TABLE(empty_t);
const any_vtable_t double_vtable = ZUNLUMO_VALUE_TABLE(double);
const any_vtable_t bool_vtable = ZUNLUMO_VALUE_TABLE(bool);
const any_vtable_t name_vtable = ZUNLUMO_VALUE_TABLE(name_t);
const any_vtable_t string_vtable = ZUNLUMO_VALUE_TABLE(string_t);
const any_vtable_t array_vtable = ZUNLUMO_VALUE_TABLE(array_t);
const any_vtable_t dictionary_vtable = ZUNLUMO_VALUE_TABLE(dictionary_t);

#undef ZUNLUMO_VALUE_TABLE

std::int32_t to_int32(double x) noexcept {
    // Truncation that does not fit, and NaN, give the integer-indefinite value.
    if (!(x > -2147483649.0 && x < 2147483648.0)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

std::uint64_t to_low_uint32(double x) noexcept {
    if (!(x >= -9223372036854775808.0 && x < 9223372036854775808.0)) return 0;
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(x)) & 0xFFFFFFFFu;
}

float to_float(double x) noexcept {
    constexpr double largest = std::numeric_limits<float>::max();
    // Beyond the largest float by half a unit in the last place or more, rounding gives
    // infinity (the tie goes to infinity too, the largest float being odd).
    constexpr double half_unit = 0x1p103;
    if (std::isfinite(x) && std::fabs(x) > largest) {
        const float magnitude = std::fabs(x) < largest + half_unit ? std::numeric_limits<float>::max()
                                                                    : std::numeric_limits<float>::infinity();
        return std::signbit(x) ? -magnitude : magnitude;
    }
    return static_cast<float>(x);
}

} // namespace implementation

namespace {

template <typename T>
void build_held(any_regular_t& self, T&& x) noexcept {
    implementation::model_t<std::decay_t<T>>::build(&self, std::forward<T>(x));
}

} // namespace

any_regular_t::any_regular_t(string_t x) noexcept { build_held(*this, std::move(x)); }
any_regular_t::any_regular_t(array_t x) noexcept { build_held(*this, std::move(x)); }
any_regular_t::any_regular_t(dictionary_t x) noexcept { build_held(*this, std::move(x)); }
any_regular_t::any_regular_t(const std::string& x) : any_regular_t(string_t(x)) {}

void swap(any_regular_t& a, any_regular_t& b) noexcept {
    if (a.table_ == b.table_ || a.type_info() == b.type_info()) {
        a.table_->exchange(a, b);
        return;
    }
    std::aligned_storage_t<sizeof(any_regular_t), alignof(any_regular_t)> raw;
    any_regular_t* t = a.table_->move_clone(a, &raw);
    a.table_->destruct(a);
    b.table_->move_clone(b, &a);
    b.table_->destruct(b);
    t->table_->move_clone(*t, &b);
    t->table_->destruct(*t);
}

} // namespace version_1
} // namespace vantle
