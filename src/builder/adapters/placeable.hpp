#ifndef ZUNLUMO_BUILDER_ADAPTERS_PLACEABLE_HPP
#define ZUNLUMO_BUILDER_ADAPTERS_PLACEABLE_HPP

// How the layout engine reaches a view: a small type-erased value behind
// vantle::poly_placeable_interface. Three layers build it, as for every
// type-erased value of the library: the local state that holds the value, the
// placeable operations, and the concrete, allocatable instance. An adapter view
// holds a pointer to its adapter (and owns nothing); rows and columns share one
// wrapper of the empty NilPlaceable.

#include <new>
#include <typeinfo>
#include <utility>

#include "layout/lumo.hpp"

namespace zunlumo {

// The value behind the shared wrapper of rows and columns: no control, no size.
struct NilPlaceable {};

}  // namespace zunlumo

// The value core keeps its helpers in vantle::version_1::implementation and the
// engine has a vantle::implementation of its own, so the name is spelled in full.
namespace vantle {
inline namespace version_1 {

namespace implementation {

// Holds the value inline; T is a pointer or an empty type.
template <typename T, typename Interface>
class poly_state_local : public Interface {
public:
    explicit poly_state_local(const T& value) : value_m(value) {}
    poly_state_local(const poly_state_local& other) : Interface(), value_m(other.value_m) {}
    poly_state_local& operator=(const poly_state_local&) = delete;
    ~poly_state_local() override = default;

    void* cast() override { return &value_m; }
    const void* cast() const override { return &value_m; }
    const std::type_info& type_info() const override { return typeid(T); }
    // Callers compare type_info first: other holds a T as well.
    void assign(const poly_copyable_interface& other) override {
        value_m = *static_cast<const T*>(other.cast());
    }
    void exchange(poly_copyable_interface& other) override {
        if (&other == this) return;
        using std::swap;
        swap(value_m, *static_cast<T*>(other.cast()));
    }

protected:
    T value_m;
};

}  // namespace implementation

template <typename T>
class poly_placeable_instance
    : public version_1::implementation::poly_state_local<T, poly_placeable_interface> {
    using base_t = version_1::implementation::poly_state_local<T, poly_placeable_interface>;

public:
    explicit poly_placeable_instance(const T& value) : base_t(value) {}
    poly_placeable_instance(const poly_placeable_instance&) = default;
    ~poly_placeable_instance() override = default;

    // The wrapper's type fixes the adapter class: the call is direct.
    void measure(extents_t& extents) override { this->value_m->measure(extents); }
    void place(const place_data_t& place_data) override { this->value_m->place(place_data); }
};

// Rows and columns report nothing and ignore their rectangle.
template <>
class poly_placeable_instance<zunlumo::NilPlaceable>
    : public version_1::implementation::poly_state_local<zunlumo::NilPlaceable, poly_placeable_interface> {
    using base_t = version_1::implementation::poly_state_local<zunlumo::NilPlaceable, poly_placeable_interface>;

public:
    explicit poly_placeable_instance(const zunlumo::NilPlaceable& value) : base_t(value) {}
    poly_placeable_instance(const poly_placeable_instance&) = default;
    ~poly_placeable_instance() override = default;

    void assign(const poly_copyable_interface&) override {}
    void exchange(poly_copyable_interface&) override {}
    void measure(extents_t&) override {}
    void place(const place_data_t&) override {}
};

namespace implementation {

template <typename Instance>
class poly_instance : public Instance {
public:
    template <typename T>
    explicit poly_instance(const T& value) : Instance(value) {}
    poly_instance(const poly_instance& other) : Instance(other) {}
    ~poly_instance() override = default;

    // Null storage constructs nothing.
    poly_copyable_interface* clone(void* storage) const override {
        return storage ? ::new (storage) poly_instance(*this) : nullptr;
    }
    // Moving a pointer or an empty value is copying it.
    poly_copyable_interface* move_clone(void* storage) override { return clone(storage); }
};

}  // namespace implementation
}  // namespace version_1
}  // namespace vantle

namespace zunlumo {

// The placeable of an adapter view; allocated per view, owned by the layout context.
template <typename Adapter>
using AdapterPlaceable =
    vantle::version_1::implementation::poly_instance<vantle::poly_placeable_instance<Adapter*>>;

using NilPlaceableWrapper =
    vantle::version_1::implementation::poly_instance<vantle::poly_placeable_instance<NilPlaceable>>;

// The one wrapper shared by every row and column of every build; made on first use,
// never freed by a context.
vantle::poly_placeable_interface* GetNilPlaceable();

}  // namespace zunlumo

#endif
