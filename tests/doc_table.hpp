#ifndef ZUNLUMO_TESTS_DOC_TABLE_HPP
#define ZUNLUMO_TESTS_DOC_TABLE_HPP

// Reading the tables of the docs, for the tests that keep a doc and the code in step.

#include <string>
#include <vector>

namespace zunlumo_test {

inline std::string trimmed(const std::string& text) {
    const std::string::size_type first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The cells of a table row "| a | b |", trimmed, without the outer bars; "\|" stands for a
// bar inside a cell.
inline std::vector<std::string> table_cells(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    for (std::string::size_type i = 1; i < row.size(); ++i) {
        if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (row[i] == '|') {
            cells.push_back(trimmed(cell));
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    return cells;
}

} // namespace zunlumo_test

#endif
