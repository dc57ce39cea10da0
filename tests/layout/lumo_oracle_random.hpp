#ifndef ZUNLUMO_TESTS_LAYOUT_LUMO_ORACLE_RANDOM_HPP
#define ZUNLUMO_TESTS_LAYOUT_LUMO_ORACLE_RANDOM_HPP

// The source of the oracle's random forests, shared by every test that draws random cases:
// the standard distributions draw different sequences in different standard libraries.

#include <cstdint>

namespace lumo_oracle {

// A seeded source of choices (splitmix64), the same on every platform.
class random_source_t {
public:
    explicit random_source_t(std::uint64_t seed) : state_m(seed) {}

    std::uint32_t below(std::uint32_t bound) { return static_cast<std::uint32_t>(next() % bound); }
    bool flag() { return (next() & 1) != 0; }
    std::int32_t int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(next() >> 32)); }
    // Mostly small lengths, some negative ones, now and then any 32-bit value.
    std::int32_t length() {
        const std::uint32_t kind = below(100);
        if (kind < 75) return static_cast<std::int32_t>(below(200));
        if (kind < 90) return -static_cast<std::int32_t>(below(200));
        return int32();
    }

private:
    std::uint64_t next() {
        std::uint64_t z = (state_m += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    std::uint64_t state_m;
};

}  // namespace lumo_oracle

#endif
