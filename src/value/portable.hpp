#ifndef VANTLE_VALUE_PORTABLE_HPP
#define VANTLE_VALUE_PORTABLE_HPP

// The few compiler-specific operations the library leans on, each with a portable fallback,
// so that no other source names a compiler's builtins. Results never depend on which form is
// compiled: the fallbacks compute the same value, and a prefetch is only a hint.

#include <cstdint>

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#if defined(_M_IX86) || defined(_M_X64)
#include <xmmintrin.h>
#endif
#endif

namespace vantle {
namespace portable {

// The number of zero bits below the lowest set bit of x; x must not be 0.
inline unsigned count_trailing_zeros(std::uint64_t x) noexcept {
#if defined(__GNUC__) || defined(__clang__)
    return static_cast<unsigned>(__builtin_ctzll(x));
#elif defined(_MSC_VER) && defined(_M_X64)
    unsigned long index = 0;
    _BitScanForward64(&index, x);
    return static_cast<unsigned>(index);
#else
    unsigned n = 0;
    while ((x & 1u) == 0) {
        x >>= 1;
        ++n;
    }
    return n;
#endif
}

// Asks for the cache line that holds p to be read in ahead of its use; does nothing where the
// compiler offers no such hint.
inline void prefetch(const void* p) noexcept {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#elif defined(_MSC_VER) && (defined(_M_IX86) || defined(_M_X64))
    _mm_prefetch(static_cast<const char*>(p), _MM_HINT_T0);
#else
    (void)p;
#endif
}

} // namespace portable
} // namespace vantle

#endif
