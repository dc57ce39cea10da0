#ifndef ZUNLUMO_FUZZ_PLACEABLE_STUB_HPP
#define ZUNLUMO_FUZZ_PLACEABLE_STUB_HPP

// The type-erasure operations of a placeable, which the layout engine never calls, for the
// targets' own views.

#include <typeinfo>

#include "layout/lumo.hpp"

namespace fuzz {

template <typename Interface>
class placeable_stub_t : public Interface {
public:
    vantle::poly_copyable_interface* clone(void*) const override { return nullptr; }
    vantle::poly_copyable_interface* move_clone(void*) override { return nullptr; }
    void* cast() override { return this; }
    const void* cast() const override { return this; }
    const std::type_info& type_info() const override { return typeid(placeable_stub_t); }
    void assign(const vantle::poly_copyable_interface&) override {}
    void exchange(vantle::poly_copyable_interface&) override {}
};

} // namespace fuzz

#endif
