/*
 * Each reader turns its key into a `name_t` and asks the dictionary for one type; the lookup's
 * success is what it returns. The text readers build on ReadString, so for them a value that is
 * not a string behaves like a missing key.
 */
#include "builder/adapters/attribute_readers.hpp"

#include <cstring>

#include "builder/adapters/adapter_support.hpp"

namespace zunlumo {

namespace {

vantle::name_t Key(const char* key) { return vantle::name_t::constant(key); }

}  // namespace

bool ReadString(const vantle::dictionary_t& params, const char* key, std::string& out) {
    return vantle::get_value(params, Key(key), out);
}

bool ReadText(const vantle::dictionary_t& params, const char* key, UTF16String& out) {
    std::string text;
    if (!ReadString(params, key, text)) return false;
    out = zuncore::utility::AsciiToUTF16(text);
    return true;
}

// The lookup fills a local `int`, and `out` is assigned only after success, so the caller's preset
// survives a failed read.
bool ReadInt(const vantle::dictionary_t& params, const char* key, std::int32_t& out) {
    int value = 0;
    if (!vantle::get_value(params, Key(key), value)) return false;
    out = value;
    return true;
}

bool ReadFloat(const vantle::dictionary_t& params, const char* key, float& out) {
    return vantle::get_value(params, Key(key), out);
}

bool ReadDouble(const vantle::dictionary_t& params, const char* key, double& out) {
    return vantle::get_value(params, Key(key), out);
}

bool ReadBool(const vantle::dictionary_t& params, const char* key, bool& out) {
    return vantle::get_value(params, Key(key), out);
}

bool ReadValue(const vantle::dictionary_t& params, const char* key, vantle::any_regular_t& out) {
    return vantle::get_value(params, Key(key), out);
}

// False covers both another text and an absent key; "True" does not match "true".
bool ReadIsText(const vantle::dictionary_t& params, const char* key, const char* word) {
    std::string text;
    return ReadString(params, key, text) && text == word;
}

// The choices are tried in list order and the first match wins, so a repeated text never reaches
// its later code.
int ReadChoice(const vantle::dictionary_t& params, const char* key,
               std::initializer_list<TextChoice> choices, int fallback) {
    std::string text;
    if (!ReadString(params, key, text)) return fallback;
    for (const TextChoice& choice : choices)
        if (text == choice.text) return choice.code;
    return fallback;
}

}  // namespace zunlumo
