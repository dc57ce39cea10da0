#include "builder/build_budget.hpp"

namespace zunlumo {

BuildBudget::BuildBudget()
    : copies_(value_copy_limit, limit_text::ValueCopies()),
      reads_(layout_read_limit, limit_text::LayoutReads()),
      texts_(layout_text_limit, limit_text::LayoutTexts()),
      layoutWork_(layout_work_limit, limit_text::LayoutWork()),
      identifiers_(scoped_identifier_limit, limit_text::ScopedIdentifiers()) {}

void BuildBudget::ChargeScope(std::size_t length) {
    if (length > scope_length_limit) throw vantle::work_limit_error(limit_text::ScopeLength());
    identifiers_.charge(length);
}

}  // namespace zunlumo
