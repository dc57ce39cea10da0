#include "expression/localization.hpp"

#include <stdexcept>

namespace vantle {

namespace {

// Created empty on first use; the routine it holds is released at process exit.
localization_routine_t& localization_slot() {
    static localization_routine_t slot;
    return slot;
}

} // namespace

void localization_register(const localization_routine_t& routine) {
    localization_routine_t copy(routine);
    localization_slot().swap(copy);
}

bool localization_ready() { return !localization_slot().empty(); }

std::string localization_invoke(const std::string& text) {
    const localization_routine_t& routine = localization_slot();
    if (routine.empty()) throw std::runtime_error("Attempting to call an unregistered localization routine.");
    return routine(text);
}

} // namespace vantle
