#ifndef ZUNLUMO_BUILDER_ADAPTERS_ATTRIBUTE_READERS_HPP
#define ZUNLUMO_BUILDER_ADAPTERS_ATTRIBUTE_READERS_HPP

// Readers of widget attributes. A widget attribute is never an error: a key that is
// absent, or whose value has another type than the one read, leaves the target as
// it was. Every adapter reads through these, so that rule lives here only.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "builder/adapters/host_types.hpp"
#include "value/value.hpp"

namespace zunlumo {

// An 8-bit text; a value that is not a string counts as absent.
bool ReadString(const vantle::dictionary_t& params, const char* key, std::string& out);
// The same text widened one code unit per byte.
bool ReadText(const vantle::dictionary_t& params, const char* key, UTF16String& out);
// A number truncated toward zero.
bool ReadInt(const vantle::dictionary_t& params, const char* key, std::int32_t& out);
// A number rounded to single precision.
bool ReadFloat(const vantle::dictionary_t& params, const char* key, float& out);
// A number as the script holds it.
bool ReadDouble(const vantle::dictionary_t& params, const char* key, double& out);
// A value boolean (not the text "true"); the one widget attribute read this way.
bool ReadBool(const vantle::dictionary_t& params, const char* key, bool& out);
// Any value, as it is.
bool ReadValue(const vantle::dictionary_t& params, const char* key, vantle::any_regular_t& out);
// Widget booleans are strings: true only for the exact text `word`.
bool ReadIsText(const vantle::dictionary_t& params, const char* key, const char* word = "true");

struct TextChoice {
    const char* text;
    int code;
};

// The code of the text that the attribute holds, exact and case-sensitive;
// `fallback` for any other text and for an absent attribute.
int ReadChoice(const vantle::dictionary_t& params, const char* key,
               std::initializer_list<TextChoice> choices, int fallback);

}  // namespace zunlumo

#endif
