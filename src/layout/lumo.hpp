#ifndef VANTLE_LAYOUT_LUMO_HPP
#define VANTLE_LAYOUT_LUMO_HPP

#include "layout/layout_attributes.hpp"
#include "layout/lumo_forest.hpp"
#include "value/work_meter.hpp"

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <utility>

namespace vantle {

// The copy, move, cast and describe operations of a type-erased value.
class poly_copyable_interface {
public:
    virtual poly_copyable_interface* clone(void* storage) const = 0;
    virtual poly_copyable_interface* move_clone(void* storage) = 0;
    virtual void* cast() = 0;
    virtual const void* cast() const = 0;
    virtual const std::type_info& type_info() const = 0;
    virtual void assign(const poly_copyable_interface& other) = 0;
    virtual void exchange(poly_copyable_interface& other) = 0;
    virtual ~poly_copyable_interface() = default;
};

// What the layout engine requires of a view.
class poly_placeable_interface : public poly_copyable_interface {
public:
    // Receives a freshly reset record to fill.
    virtual void measure(extents_t& extents) = 0;
    virtual void place(const place_data_t& place_data) = 0;
};

// A placeable that measures its height again once it knows its horizontal placement.
class poly_placeable_twopass_interface : public poly_placeable_interface {
public:
    virtual void measure_vertical(extents_t& extents, const place_data_t& place_data) = 0;
};

namespace engine_detail {
class lumo_engine_t;
}

// The layout engine of one dialog: views are added under their parents, then
// measured, solved and placed along both slices.
class lumo_t {
public:
    // A view's position; the default value stands for "no parent" (a top-level view).
    using iterator = forest_position_t;
    using size_pair_t = std::pair<std::int32_t, std::int32_t>; // (width, height)

    lumo_t();
    lumo_t(const lumo_t&) = delete;
    lumo_t& operator=(const lumo_t&) = delete;
    ~lumo_t();

    // The placeable is not owned and must outlive every evaluate and adjust.
    iterator add_placeable(iterator parent, const layout_attributes_t& attributes,
                           bool is_container, poly_placeable_interface* placeable, bool first);

    // Options 0 keeps positions relative to the nearest view that creates a control,
    // any other value makes them relative to the top-level view. A width or height
    // of 0 gives the first top-level view its natural length.
    size_pair_t evaluate(int options, int width, int height);
    // As evaluate, from the last measurements.
    size_pair_t adjust(int options, int width, int height);

    void set_visible(iterator position, bool visible);

    // The meter that evaluate and adjust pay their walks into, or null (the default) for
    // none; not owned, and it must outlive every evaluate and adjust while it is set. A
    // layout that the meter refuses throws its work_limit_error.
    void set_work_meter(work_meter_t* meter);

private:
    std::unique_ptr<engine_detail::lumo_engine_t> object_m;
};

} // namespace vantle

#endif
