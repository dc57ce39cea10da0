#include "value/name.hpp"

#include <cstdlib>
#include <limits>
#include <cstring>
#include <set>

#include <boost/thread/mutex.hpp>
#include <boost/thread/once.hpp>

namespace vantle {
inline namespace version_1 {

namespace implementation {
const char empty_text[1] = "";
} // namespace implementation

namespace {

struct text_less_t {
    bool operator()(const char* a, const char* b) const noexcept {
        return implementation::compare_text(a, b) < 0;
    }
};

boost::once_flag pool_mutex_once = BOOST_ONCE_INIT;
boost::mutex* pool_mutex_pointer = nullptr;

void make_pool_mutex() {
    // A function-local static: its destruction is registered at exit before the pool's, so the
    // pool goes first.
    static boost::mutex pool_mutex;
    pool_mutex_pointer = &pool_mutex;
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
    const auto found = object_->index.find(text);
    if (found != object_->index.end()) return *found;
    // A failed insertion abandons the arena copy; the arena never gives bytes back anyway.
    const char* copy = object_->arena.add(text);
    object_->index.insert(copy);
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
    boost::call_once(pool_mutex_once, &make_pool_mutex);
    boost::mutex::scoped_lock lock(*pool_mutex_pointer);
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
