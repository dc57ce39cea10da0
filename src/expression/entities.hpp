#ifndef ZUNLUMO_EXPRESSION_ENTITIES_HPP
#define ZUNLUMO_EXPRESSION_ENTITIES_HPP

// Named character entities and the 8-bit XML escaping built on them. Strings are 8-bit
// throughout: escaping works byte by byte, and unescaping can only produce characters whose
// code point fits in one byte; references to anything wider are dropped.

#include <cstdint>

#include "value/vector.hpp"

namespace vantle {

struct xml_entity_t {
    string_t name; // without the leading "&" and the trailing ";"
    std::uint32_t code_point;
};

typedef vector<xml_entity_t> entity_table_t;

// Pointers to every record of the table, sorted by one of the two fields.
struct entity_index_t {
    enum key_t { by_code_point, by_name };
    typedef const xml_entity_t* const* const_iterator;

    const_iterator begin() const noexcept { return entries.begin(); }
    const_iterator end() const noexcept { return entries.end(); }

    key_t key;
    vector<const xml_entity_t*> entries;
};

// Each is built on its first call and read-only afterwards. The first call must not happen
// on two threads at once.
const entity_table_t& entity_table();
const entity_index_t& entity_index_by_code_point();
const entity_index_t& entity_index_by_name();

// The record's position in its index, or the index's end.
entity_index_t::const_iterator find_entity_by_code_point(std::uint32_t code_point);
entity_index_t::const_iterator find_entity_by_name(const string_t& name);

// Throws std::range_error "code point not found".
const string_t& entity_name_from_code_point(std::uint32_t code_point);

// The code point of a reference text (what stands between "&" and ";"): "#x" and hexadecimal
// digits, "#" and decimal digits, or an entity name. A numeric reference too large for 32
// bits gives 0xFFFFFFFF, which names no character. An unknown name throws std::range_error
// "entity name not found".
std::uint32_t entity_code_point(const string_t& reference);

// Both charge the thread's copy meter for the text they make, before they make it
// (value/work_meter.hpp).
string_t entity_escape(const string_t& text);
// Fails as a whole, with "entity name not found", on a reference that names no entity.
string_t entity_unescape(const string_t& text);

bool needs_entity_escape(const string_t& text);
bool needs_entity_unescape(const string_t& text);

} // namespace vantle

#endif
