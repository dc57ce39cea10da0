#include "builder/build_budget.hpp"

#include <string>

namespace zunlumo {

namespace {

std::string Count(std::size_t n) { return std::to_string(n); }

}  // namespace

BuildBudget::BuildBudget()
    : copies_(value_copy_limit, "The layout script makes more than " + Count(value_copy_limit) + " values."),
      reads_(layout_read_limit,
             "More than " + Count(layout_read_limit) + " nested and built-in layouts in one build."),
      layouts_(layout_view_limit, "The layout script lays out more than " + Count(layout_view_limit) +
                                      " views in its nested and built-in layouts."),
      identifiers_(scoped_identifier_limit, "The layout script's identifier scopes make more than " +
                                                Count(scoped_identifier_limit) + " characters.") {}

void BuildBudget::ChargeScope(std::size_t length) {
    if (length > scope_length_limit)
        throw vantle::work_limit_error("Identifier scope longer than " + Count(scope_length_limit) +
                                       " characters.");
    identifiers_.charge(length);
}

}  // namespace zunlumo
