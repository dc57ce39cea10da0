#ifndef ZUNLUMO_TESTS_EXPRESSION_BACK_SUPPORT_HPP
#define ZUNLUMO_TESTS_EXPRESSION_BACK_SUPPORT_HPP

// Programs written in the same short notation that front_support.hpp renders them in, so a
// table of cases can state a hand-made postfix program in one line: numbers (also nan, inf,
// -inf), <true>, <false>, <empty>, strings in single quotes (no blanks inside), {} for the
// empty dictionary, [ ... ] for a nested array, and every other word a name made at run
// time (operator names keep their point). Outcomes are rendered values, or the kind of the
// exception and its text.

#include "front_support.hpp"

#include "value/value.hpp"

#include <cstdlib>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace zunlumo_test {

inline vantle::array_t postfix_from(std::istringstream& in, bool nested) {
    vantle::array_t program;
    std::string word;
    while (in >> word) {
        if (word == "]") {
            if (!nested) throw std::invalid_argument("unbalanced ] in test program");
            return program;
        }
        if (word == "[")
            program.push_back(vantle::any_regular_t(postfix_from(in, true)));
        else if (word == "<true>")
            program.push_back(vantle::any_regular_t(true));
        else if (word == "<false>")
            program.push_back(vantle::any_regular_t(false));
        else if (word == "<empty>")
            program.push_back(vantle::any_regular_t());
        else if (word == "{}")
            program.push_back(vantle::any_regular_t(vantle::dictionary_t()));
        else if (word.size() >= 2 && word.front() == '\'' && word.back() == '\'')
            program.push_back(vantle::any_regular_t(word.substr(1, word.size() - 2)));
        else {
            char* end = nullptr;
            const double number = std::strtod(word.c_str(), &end);
            if (*end == '\0')
                program.push_back(vantle::any_regular_t(number));
            else
                program.push_back(vantle::any_regular_t(vantle::name_t(word.c_str())));
        }
    }
    if (nested) throw std::invalid_argument("unbalanced [ in test program");
    return program;
}

inline vantle::array_t postfix(const std::string& text) {
    std::istringstream in(text);
    return postfix_from(in, false);
}

// The rendered result, or "kind: text" of what was thrown; the kinds are tried from the most
// derived, so a vantle::bad_cast is never reported as the standard one.
inline std::string outcome(const std::function<vantle::any_regular_t()>& run) {
    try {
        return render(run());
    } catch (const vantle::bad_cast& e) {
        return std::string("vantle::bad_cast: ") + e.what();
    } catch (const std::bad_cast& e) {
        return std::string("std::bad_cast: ") + e.what();
    } catch (const std::out_of_range& e) {
        return std::string("out_of_range: ") + e.what();
    } catch (const std::logic_error& e) {
        return std::string("logic_error: ") + e.what();
    } catch (const std::range_error& e) {
        return std::string("range_error: ") + e.what();
    } catch (const std::runtime_error& e) {
        return std::string("runtime_error: ") + e.what();
    } catch (const std::exception& e) {
        return std::string("exception: ") + e.what();
    }
}

} // namespace zunlumo_test

#endif
