/*
 * Supplies the one shared placeable that rows and columns use.
 */
#include "builder/adapters/placeable.hpp"

namespace zunlumo {

vantle::poly_placeable_interface* GetNilPlaceable() {
    static NilPlaceableWrapper shared{NilPlaceable{}};
    return &shared;
}

}  // namespace zunlumo
