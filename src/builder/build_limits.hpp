#ifndef ZUNLUMO_BUILDER_BUILD_LIMITS_HPP
#define ZUNLUMO_BUILDER_BUILD_LIMITS_HPP

// The bounds of one build and the texts that name them when a script passes one. Both are
// made here and nowhere else, so that the builder, its tests and the fuzz targets that
// meter work as a build does read them rather than restate them. Nothing here needs the
// rest of the builder: a target that evaluates scripts without a host includes this header
// and links no builder code.

#include <cstddef>
#include <string>

namespace zunlumo {

// How deep nested scripts may include one another (a script that includes itself would
// otherwise recurse until the stack runs out).
constexpr int nested_layout_limit = 64;
// How many nested and built-in layouts one build may read in all.
constexpr std::size_t layout_read_limit = 256;
// Characters of the texts that those reads parse, summed over the reads: a script read n
// times costs what n copies of its text would.
constexpr std::size_t layout_text_limit = std::size_t(3) << 18;
// Values copied or made while the script's expressions are evaluated and stored: one per
// value and one per character, element or entry it holds.
constexpr std::size_t value_copy_limit = std::size_t(1) << 20;
// Views visited by the layout engine's walks, and the slots of the containers' guide sets
// that those walks go over, summed over every walk of every layout of the build: each nested
// and built-in read lays out everything built so far, the final layout everything, and one
// layout walks its visible views 7 times and once more for each balancing round of either
// slice, and a slice's slots at each of its walks from its solve on. Set so that the
// dearest script the limit lets through, views and rows of the built-in rows, builds in
// about a third of a second on the headless host (bench/README.md).
constexpr std::size_t layout_work_limit = std::size_t(1) << 24;
// Characters of one identifier scope, the chain of enclosing nested identifiers.
constexpr std::size_t scope_length_limit = 1024;
// Characters of every scope and scoped identifier that one build makes, in all.
constexpr std::size_t scoped_identifier_limit = std::size_t(1) << 21;

namespace limit_text {

inline std::string Count(std::size_t n) { return std::to_string(n); }

inline std::string NestedLayouts() {
    return "Layout scripts nested deeper than " + Count(static_cast<std::size_t>(nested_layout_limit)) + " levels.";
}
inline std::string LayoutReads() {
    return "More than " + Count(layout_read_limit) + " nested and built-in layouts in one build.";
}
inline std::string LayoutTexts() {
    return "The layout script's nested and built-in layouts read more than " + Count(layout_text_limit) +
           " characters.";
}
inline std::string ValueCopies() {
    return "The layout script copies or makes more than " + Count(value_copy_limit) +
           " values, characters, elements and entries.";
}
inline std::string LayoutWork() {
    return "The layout script's layouts visit views and guides more than " + Count(layout_work_limit) +
           " times.";
}
inline std::string ScopeLength() {
    return "Identifier scope longer than " + Count(scope_length_limit) + " characters.";
}
inline std::string ScopedIdentifiers() {
    return "The layout script's identifier scopes make more than " + Count(scoped_identifier_limit) +
           " characters.";
}

}  // namespace limit_text

}  // namespace zunlumo

#endif
