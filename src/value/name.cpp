#include "value/name.hpp"

#include "value/portable.hpp"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>

#include <boost/thread/mutex.hpp>
#include <boost/thread/once.hpp>

namespace vantle {
inline namespace version_1 {

namespace implementation {
const char empty_text[1] = "";
} // namespace implementation

namespace {

// ---- the index's comparison, a word at a time

// The index compares a text being looked up with stored texts eight bytes at a time. A stored
// text is read in words aligned on its own address: such a word never leaves the arena block
// that holds a byte of the text (blocks are allocated whole words long and zeroed, see
// string_pool_t::allocate), so no read passes a block's end or a page boundary. A text in a
// block of its own is only read as far as the probe's length plus a word, which stays inside
// it (the probe is never longer than probe_t::longest, the text at least a block long). The
// probe is read at whatever offset matches: it is copied between words of zeros. The order is
// the byte walk's, signed bytes, the terminating NUL taking part.
constexpr bool words_in_byte_order =
#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    true;
#else
    false;
#endif

constexpr std::uint64_t ones = 0x0101010101010101ull;
constexpr std::uint64_t high_bits = 0x8080808080808080ull;

inline std::uint64_t word_at(const char* p) noexcept {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

inline int signed_byte(char c) noexcept { return static_cast<signed char>(c); }

inline int signed_byte(std::uint64_t w, unsigned shift) noexcept {
    return static_cast<signed char>(static_cast<unsigned char>(w >> shift));
}

static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= sizeof(std::uint64_t), "arena blocks start on a word");

// A text being looked up: the caller's text, and when it is short enough, a copy of it between
// words of zeros that can be read a word at a time at any offset.
class probe_t {
public:
    static constexpr std::size_t longest = 240;

    explicit probe_t(const char* text) noexcept : text_(text), length_(std::strlen(text)) {
        if (words_in_byte_order && length_ <= longest) {
            std::memset(room_, 0, word);
            std::memcpy(room_ + word, text, length_);
            // The last word read holds the probe's NUL; it ends 8 bytes past it at the latest.
            std::memset(room_ + word + length_, 0, word);
        }
    }

    std::size_t length() const noexcept { return length_; }

    // Three-way comparison of a stored text (never empty) with the probe (never empty):
    // negative when the stored text is less.
    int compare(const char* stored) const noexcept {
        // Most texts part at their first byte, which needs no words.
        if (*stored != *text_) return signed_byte(*stored) - signed_byte(*text_);
        if (!words_in_byte_order || length_ > longest) return implementation::compare_text(stored, text_);
        const unsigned lead = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(stored) & (word - 1));
        const char* s = stored - lead;
        const char* p = room_ + word - lead;
        // The bytes of the first word in front of the texts take no part.
        std::uint64_t part = ~std::uint64_t(0) << (8 * lead);
        for (std::size_t i = 0;; i += word) {
            const std::uint64_t ws = word_at(s + i);
            const std::uint64_t wp = word_at(p + i);
            // The bytes in front are set, so that a zero among them lends no borrow to the
            // zero test, which is then exact up to the first zero byte, all that it decides.
            const std::uint64_t wz = ws | ~part;
            // The lowest set bit falls in the first byte where the texts differ or the stored
            // one ends: where the byte walk stops.
            const std::uint64_t stop = ((ws ^ wp) | ((wz - ones) & ~wz & high_bits)) & part;
            if (stop != 0) {
                const unsigned shift = portable::count_trailing_zeros(stop) & ~7u;
                return signed_byte(ws, shift) - signed_byte(wp, shift);
            }
            part = ~std::uint64_t(0);
        }
    }

private:
    static constexpr std::size_t word = sizeof(std::uint64_t);

    // The word read for a byte of a stored text is the one aligned on the byte's own address;
    // it stays in the byte's block when blocks begin and end on a word. Every shared block is
    // default_block_size long (block_size_ never changes), and blocks begin on a word (above).
    static_assert(string_pool_t::default_block_size % word == 0, "shared blocks are whole words long");
    // A text alone in its block (one that needs more than default_block_size bytes) begins at
    // the block's start and is read up to a word past the probe's length, longest + word bytes
    // at most, never past its end.
    static_assert(longest + word <= string_pool_t::default_block_size,
                  "the longest probe and a word fit in a text that has a block of its own");

    const char* text_;
    std::size_t length_;
    alignas(std::uint64_t) char room_[word + longest + word];
};

// The index's order. Stored texts against each other (insertion) walk bytes; look-ups go
// through a probe.
struct text_less_t {
    using is_transparent = void;
    bool operator()(const char* a, const char* b) const noexcept { return implementation::compare_text(a, b) < 0; }
    bool operator()(const char* stored, const probe_t& probe) const noexcept { return probe.compare(stored) < 0; }
};

boost::once_flag pool_mutex_once = BOOST_ONCE_INIT;
// Set once the mutex exists; read first, so that later interning skips the once-only guard.
std::atomic<boost::mutex*> pool_mutex_pointer{nullptr};

void make_pool_mutex() {
    // A function-local static: its destruction is registered at exit before the pool's, so the
    // pool goes first.
    static boost::mutex pool_mutex;
    pool_mutex_pointer.store(&pool_mutex, std::memory_order_release);
}

boost::mutex& pool_mutex() {
    boost::mutex* mutex = pool_mutex_pointer.load(std::memory_order_acquire);
    if (mutex) return *mutex;
    boost::call_once(pool_mutex_once, &make_pool_mutex);
    return *pool_mutex_pointer.load(std::memory_order_acquire);
}

unique_string_pool_t* name_pool = nullptr;

} // namespace

// ---- arena

string_pool_t::~string_pool_t() {
    for (char* block : blocks_) ::operator delete(block);
}

char* string_pool_t::allocate(std::uint64_t length) {
    if (length >= std::numeric_limits<std::uint64_t>::max()) throw std::bad_alloc();
    const std::uint64_t need = length + 1;
    if (need > static_cast<std::uint64_t>(end_ - next_)) {
        const std::uint64_t size = need > block_size_ ? need : block_size_;
        char* block = static_cast<char*>(::operator new(static_cast<std::size_t>(size)));
        // The index reads whole words of a shared block, past the end of the text they hold.
        if (size == block_size_) std::memset(block, 0, static_cast<std::size_t>(size));
        try {
            blocks_.push_back(block);
        } catch (...) {
            ::operator delete(block);
            throw;
        }
        next_ = block;
        end_ = block + size;
    }
    char* result = next_;
    result[length] = '\0';
    next_ += need;
    return result;
}

const char* string_pool_t::add(const char* text) {
    const std::size_t length = std::strlen(text);
    char* copy = allocate(length);
    if (length != 0) std::memcpy(copy, text, length);
    return copy;
}

// ---- unique pool

struct unique_string_pool_t::implementation_t {
    std::set<const char*, text_less_t> index;
    string_pool_t arena;
};

unique_string_pool_t::unique_string_pool_t() : object_(new implementation_t) {}

unique_string_pool_t::~unique_string_pool_t() = default;

const char* unique_string_pool_t::add(const char* text) {
    if (!text || *text == '\0') return implementation::empty_text;
    const probe_t probe(text);
    const auto found = object_->index.lower_bound(probe);
    if (found != object_->index.end() && probe.compare(*found) == 0) return *found;
    char* copy = object_->arena.allocate(probe.length());
    std::memcpy(copy, text, probe.length());
    // The copy belongs right before the first text above it: no second search. A failed
    // insertion abandons the arena copy; the arena never gives bytes back anyway.
    object_->index.emplace_hint(found, copy);
    return copy;
}

void destroy_name_pool() {
    delete name_pool;
    name_pool = nullptr;
}

// ---- names

name_t::name_t(const char* text) : text_(intern(text)) {}

const char* name_t::intern(const char* text) {
    if (!text || *text == '\0') return implementation::empty_text;
    boost::mutex::scoped_lock lock(pool_mutex());
    static bool pool_made = false;
    if (!pool_made) {
        name_pool = new unique_string_pool_t;
        pool_made = true;
        std::atexit(&destroy_name_pool);
    }
    return name_pool->add(text);
}

} // namespace version_1
} // namespace vantle
