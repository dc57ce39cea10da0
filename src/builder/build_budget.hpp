#ifndef ZUNLUMO_BUILDER_BUILD_BUDGET_HPP
#define ZUNLUMO_BUILDER_BUILD_BUDGET_HPP

// What one build may do. A script is outside input, and a small one can still ask for a
// great deal of work: cells that copy earlier cells several times, built-ins that make
// long texts of short ones, nested scripts read over and over, each read parsing its text
// again and laying out everything built so far, layouts whose guides take a balancing round
// for every field, and every control of a nested script registered under the whole chain of
// its scopes. Each such kind of work is counted here before it is done, against a limit
// set from what its unit costs and far above any dialog a person writes, so that no script
// makes a build cost more than a fixed multiple of its size: past a limit the build ends
// with a text that names what ran out, at the place the parser stands (the final layout,
// made after the parse, raises its refusal to the host as it raises its other failures).
//
// The limits and their texts are in build_limits.hpp.

#include <cstddef>

#include "builder/build_limits.hpp"
#include "value/work_meter.hpp"

namespace zunlumo {

class BuildBudget {
public:
    BuildBudget();

    // The meter of value copies, installed while the script's expressions are evaluated.
    vantle::work_meter_t& Copies() { return copies_; }
    // The meter of the layout engine's walks, installed in the build's engine for its life:
    // the engine pays it before each walk of every layout.
    vantle::work_meter_t& LayoutWork() { return layoutWork_; }

    // Each before the work it pays for; past a limit they raise vantle::work_limit_error.
    void ChargeLayoutRead() { reads_.charge(1); }
    // The characters of the text that a nested or built-in read is about to parse.
    void ChargeLayoutText(std::size_t characters) { texts_.charge(characters); }
    // A scope of this length is about to be made, or an identifier prefixed with one.
    void ChargeScope(std::size_t length);
    void ChargeScopedIdentifier(std::size_t length) { identifiers_.charge(length); }

    // Observation: what the build has used so far.
    const vantle::work_meter_t& Copies() const { return copies_; }
    const vantle::work_meter_t& LayoutReads() const { return reads_; }
    const vantle::work_meter_t& LayoutTexts() const { return texts_; }
    const vantle::work_meter_t& LayoutWork() const { return layoutWork_; }
    const vantle::work_meter_t& ScopedIdentifiers() const { return identifiers_; }

private:
    vantle::work_meter_t copies_;
    vantle::work_meter_t reads_;
    vantle::work_meter_t texts_;
    vantle::work_meter_t layoutWork_;
    vantle::work_meter_t identifiers_;
};

}  // namespace zunlumo

#endif
