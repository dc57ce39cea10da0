/*
 * Joins three null-terminated texts into one std::string, measuring them first so that a single
 * reservation covers them; none may be null.
 */
#include "value/vector.hpp"

namespace vantle {
inline namespace version_1 {

std::string make_string(const char* a, const char* b, const char* c) {
    const std::size_t na = std::strlen(a), nb = std::strlen(b), nc = std::strlen(c);
    std::string result;
    result.reserve(na + nb + nc);
    result.append(a, na).append(b, nb).append(c, nc);
    return result;
}

} // namespace version_1
} // namespace vantle
