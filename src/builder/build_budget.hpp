#ifndef ZUNLUMO_BUILDER_BUILD_BUDGET_HPP
#define ZUNLUMO_BUILDER_BUILD_BUDGET_HPP

// What one build may do. A script is outside input, and a small one can still ask for a
// great deal of work: cells that copy earlier cells several times, nested scripts read over
// and over, each read laying out everything built so far, and every control of a nested
// script registered under the whole chain of its scopes. Each such kind of work is counted
// here before it is done, against a limit far above any dialog a person writes, so that no
// script makes a build cost more than a fixed multiple of its size: past a limit the build
// ends with a text that names what ran out, at the place the parser stands.
//
// The limits are declared here so that tests and benchmarks read them rather than copy them.

#include <cstddef>

#include "value/work_meter.hpp"

namespace zunlumo {

// How deep nested scripts may include one another (a script that includes itself would
// otherwise recurse until the stack runs out).
constexpr int nested_layout_limit = 64;
// How many nested and built-in layouts one build may read in all.
constexpr std::size_t layout_read_limit = 256;
// Values copied while the script's expressions are evaluated and stored: one per copied
// value and one per character, element or entry it copies.
constexpr std::size_t value_copy_limit = std::size_t(1) << 20;
// Views laid out by the layouts that follow the nested and built-in reads, summed over the
// reads: every read lays out everything built so far.
constexpr std::size_t layout_view_limit = std::size_t(1) << 18;
// Characters of one identifier scope, the chain of enclosing nested identifiers.
constexpr std::size_t scope_length_limit = 1024;
// Characters of every scope and scoped identifier that one build makes, in all.
constexpr std::size_t scoped_identifier_limit = std::size_t(1) << 21;

class BuildBudget {
public:
    BuildBudget();

    // The meter of value copies, installed while the script's expressions are evaluated.
    vantle::work_meter_t& Copies() { return copies_; }

    // Each before the work it pays for; past a limit they raise vantle::work_limit_error.
    void ChargeLayoutRead() { reads_.charge(1); }
    void ChargeLayout(std::size_t views) { layouts_.charge(views); }
    // A scope of this length is about to be made, or an identifier prefixed with one.
    void ChargeScope(std::size_t length);
    void ChargeScopedIdentifier(std::size_t length) { identifiers_.charge(length); }

    // Observation: what the build has used so far.
    const vantle::work_meter_t& Copies() const { return copies_; }
    const vantle::work_meter_t& LayoutReads() const { return reads_; }
    const vantle::work_meter_t& LaidOutViews() const { return layouts_; }
    const vantle::work_meter_t& ScopedIdentifiers() const { return identifiers_; }

private:
    vantle::work_meter_t copies_;
    vantle::work_meter_t reads_;
    vantle::work_meter_t layouts_;
    vantle::work_meter_t identifiers_;
};

}  // namespace zunlumo

#endif
