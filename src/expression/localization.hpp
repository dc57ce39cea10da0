#ifndef ZUNLUMO_EXPRESSION_LOCALIZATION_HPP
#define ZUNLUMO_EXPRESSION_LOCALIZATION_HPP

// One process-wide slot for a localization routine. The localize built-in uses it when it
// is filled and returns its argument unchanged otherwise. The slot has no lock: registering
// while another thread localizes is not supported.

#include <string>

#include <boost/function.hpp>

namespace vantle {

typedef boost::function<std::string(const std::string&)> localization_routine_t;

// Replaces the slot's routine; a copy that fails leaves the slot as it was.
void localization_register(const localization_routine_t& routine);
bool localization_ready();
// Throws std::runtime_error when no routine is registered.
std::string localization_invoke(const std::string& text);

} // namespace vantle

#endif
