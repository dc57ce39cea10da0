/*
 * Defines the constant descriptor records of the value types and the recursive walks that compare,
 * order and print them. Where a record carries a std::type_info, that stands in for its name and
 * parameters; otherwise the walk takes the name and descends into the parameter list. The lists
 * must therefore end in a null pointer and must not lead back to their own record. The bad_cast
 * messages are built from the same printed names.
 */
#include "value/type_info.hpp"

#include "value/name.hpp"

namespace vantle {
inline namespace version_1 {

namespace implementation {

namespace {
// A record without parameters still needs a list holding just the terminator, since the walks read
// *parameters without a null test.
const type_record_t* const no_parameters[] = {nullptr};
const type_record_t* const dictionary_parameters[] = {&name_record, &any_regular_record, nullptr};
const type_record_t* const array_parameters[] = {&any_regular_record, nullptr};
} // namespace

const type_record_t double_record = {nullptr, "double", no_parameters};
const type_record_t bool_record = {nullptr, "bool", no_parameters};
const type_record_t name_record = {nullptr, "name_t:version_1:vantle", no_parameters};
const type_record_t string_record = {nullptr, "string_t:version_1:vantle", no_parameters};
const type_record_t empty_record = {nullptr, "empty_t:version_1:vantle", no_parameters};
const type_record_t any_regular_record = {nullptr, "any_regular_t:version_1:vantle", no_parameters};
const type_record_t dictionary_record = {nullptr, "closed_hash_map:version_1:vantle", dictionary_parameters};
const type_record_t array_record = {nullptr, "vector:version_1:vantle", array_parameters};

bool equal_records(const type_record_t* a, const type_record_t* b) noexcept {
    if (a == b) return true;
    // A record with a std::type_info never equals one without, even when the names agree.
    if (a->type_info) return b->type_info && *a->type_info == *b->type_info;
    if (b->type_info) return false;
    if (compare_text(a->name, b->name) != 0) return false;
    const type_record_t* const* p = a->parameters;
    const type_record_t* const* q = b->parameters;
    for (; *p && *q; ++p, ++q)
        if (!equal_records(*p, *q)) return false;
    return !*p && !*q;
}

namespace {

// Records without a std::type_info sort before those with one. Among them the name decides, then
// the parameters, and a list that is a prefix of the other sorts first.
bool less_records(const type_record_t* a, const type_record_t* b) noexcept {
    if (a->type_info) return b->type_info && a->type_info->before(*b->type_info);
    if (b->type_info) return true;
    const int order = compare_text(a->name, b->name);
    if (order != 0) return order < 0;
    const type_record_t* const* p = a->parameters;
    const type_record_t* const* q = b->parameters;
    for (; *p && *q; ++p, ++q) {
        if (less_records(*p, *q)) return true;
        // Neither less nor greater means this pair is equivalent, so the next pair decides.
        if (less_records(*q, *p)) return false;
    }
    return !*p && *q;
}

// For array_record this gives vector:version_1:vantle<any_regular_t:version_1:vantle>; without
// parameters there are no brackets.
void append_record(const type_record_t* record, std::string& out) {
    if (record->type_info) {
        out += record->type_info->name();
        return;
    }
    out += record->name;
    const type_record_t* const* p = record->parameters;
    if (!*p) return;
    out += '<';
    append_record(*p, out);
    for (++p; *p; ++p) {
        out += ',';
        append_record(*p, out);
    }
    out += '>';
}

bool record_requires_rtti(const type_record_t* record) noexcept {
    if (record->type_info) return true;
    for (const type_record_t* const* p = record->parameters; *p; ++p)
        if (record_requires_rtti(*p)) return true;
    return false;
}

} // namespace
} // namespace implementation

bool operator<(const type_info_t& a, const type_info_t& b) noexcept {
    return implementation::less_records(a.record_, b.record_);
}

void append_name(type_info_t type, std::string& out) { implementation::append_record(type.record(), out); }

bool requires_std_rtti(type_info_t type) noexcept { return implementation::record_requires_rtti(type.record()); }

bad_cast::bad_cast() : message_("bad_cast") {}

bad_cast::bad_cast(type_info_t from, type_info_t to) : message_("bad_cast: ") {
    append_name(from, message_);
    message_ += " -> ";
    append_name(to, message_);
}

bad_cast::bad_cast(const std::type_info& from, const std::type_info& to)
    : message_(std::string("bad_cast: ") + from.name() + " -> " + to.name()) {}

bad_cast::~bad_cast() = default;

// The pointer is good only while this exception lives and is not assigned to.
const char* bad_cast::what() const noexcept { return message_.c_str(); }

} // namespace version_1
} // namespace vantle
