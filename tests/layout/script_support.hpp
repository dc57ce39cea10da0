#ifndef ZUNLUMO_TESTS_LAYOUT_SCRIPT_SUPPORT_HPP
#define ZUNLUMO_TESTS_LAYOUT_SCRIPT_SUPPORT_HPP

// Builds values from expression text and renders layout records as short texts, so that
// tables of cases can be written the way a script author writes them.

#include <functional>
#include <sstream>
#include <string>

#include "expression/expression_parser.hpp"
#include "expression/front_support.hpp"
#include "expression/virtual_machine.hpp"
#include "layout/layout_attributes.hpp"
#include "value/value.hpp"

namespace zunlumo_test {

inline vantle::array_t program_of(const std::string& text) {
    std::istringstream in(text);
    vantle::expression_parser parser(in, vantle::line_position_t());
    vantle::array_t program;
    parser.require_expression(program);
    return program;
}

// Compiles and evaluates one expression; names must be written as literals (@align_top).
inline vantle::any_regular_t value_of(const std::string& text) {
    vantle::virtual_machine_t machine;
    machine.evaluate(program_of(text));
    return machine.back();
}

inline vantle::dictionary_t dictionary_of(const std::string& text) {
    return value_of(text).cast<vantle::dictionary_t>();
}

inline std::string render(const vantle::int_pair_t& p) {
    return std::to_string(p.first) + "," + std::to_string(p.last);
}

// Only what differs from the default record is written, so a table row states its effect.
inline std::string render(const vantle::layout_attributes_t& a) {
    const vantle::layout_attributes_t d;
    std::string text;
    auto add = [&](const std::string& field) { text += (text.empty() ? "" : " ") + field; };
    if (a.indent != d.indent) add("indent=" + std::to_string(a.indent));
    if (a.creates_control != d.creates_control) add("no_control");
    if (a.spacing != d.spacing) {
        std::string s;
        for (std::int32_t x : a.spacing) s += (s.empty() ? "" : ",") + std::to_string(x);
        add("spacing={" + s + "}");
    }
    if (a.placement != d.placement) add("placement=" + std::to_string(a.placement));
    const char* const slice_names[2] = {"h.", "v."};
    for (int i = 0; i != 2; ++i) {
        const vantle::layout_attributes_t::slice_t& s = a.slice[i];
        const vantle::layout_attributes_t::slice_t& ds = d.slice[i];
        const std::string p = slice_names[i];
        if (s.alignment != ds.alignment) add(p + "align=" + std::to_string(s.alignment));
        if (s.suppress != ds.suppress) add(p + "suppress=" + (s.suppress ? "1" : "0"));
        if (s.balance != ds.balance) add(p + "balance=" + (s.balance ? "1" : "0"));
        if (s.margin != ds.margin) add(p + "margin=" + render(s.margin));
        if (s.child_alignment != ds.child_alignment) add(p + "child=" + std::to_string(s.child_alignment));
    }
    return text.empty() ? "default" : text;
}

// The message of whatever the action throws.
inline std::string failure_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown failure";
    }
    return "no failure";
}

} // namespace zunlumo_test

#endif
