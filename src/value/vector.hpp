/*
 * Provides a sequence container and, on top of it, the 8-bit and 16-bit strings. Growth asks
 * allocate for a new block from the same routines as the old one, which then goes to release.
 * Insertion and resizing are for plain data and lean on append, which constructs behind the last
 * element. The strings keep their terminator as an ordinary last element, so adding to a string
 * takes it off first and puts it back afterwards.
 */
#ifndef ZUNLUMO_VALUE_VECTOR_HPP
#define ZUNLUMO_VALUE_VECTOR_HPP

// The library's sequence container is one pointer wide and takes no block while empty: most
// arrays and strings inside values, tokens and programs are empty or short. The block starts
// with a header that records the routines it came from, then the end of the elements and the
// end of the room. Every growth builds the new block completely before it gives up the old
// one, so a failed allocation leaves the vector as it was.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "value/forward.hpp"
#include "value/memory.hpp"

namespace vantle {
inline namespace version_1 {

// Either header_ is null, meaning no elements and the default routines, or the elements run from
// first(header_) to finish with raw memory from there to end_of_storage. Only the first part may
// be read or destroyed. Growth changes the block, so pointers, references and iterators taken
// earlier are lost.
template <typename T, typename A>
class vector {
    static_assert(std::is_nothrow_move_constructible<T>::value, "growth moves elements and must not fail");

public:
    using value_type = T;
    using allocator_type = A;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;

    vector() noexcept = default;
    // An empty vector that already remembers its routines: a record other than the default
    // one needs a block to be recorded in.
    explicit vector(const allocator_type& a) : header_(allocate(a.new_delete(), 0)) {}
    vector(const vector& x) : header_(allocate(x.record(), x.size())) {
        if (!header_) return;
        try {
            header_->finish = copy_construct(x.begin(), x.end(), first(header_));
        } catch (...) {
            // No destructor runs when a constructor throws, so the block must go back here. finish
            // still equals first(header_), so release destroys no element a second time.
            release(header_);
            throw;
        }
    }
    // Leaves x without a block, and so with the default routines whatever it used before.
    vector(vector&& x) noexcept : header_(x.header_) { x.header_ = nullptr; }
    // Any copying happened while x was being built, so a failed copy never touches this vector.
    // The source's routines come along, and the old block dies with x.
    vector& operator=(vector x) noexcept {
        swap(x);
        return *this;
    }
    ~vector() { release(header_); }

    iterator begin() noexcept { return header_ ? first(header_) : nullptr; }
    iterator end() noexcept { return header_ ? header_->finish : nullptr; }
    const_iterator begin() const noexcept { return header_ ? first(header_) : nullptr; }
    const_iterator end() const noexcept { return header_ ? header_->finish : nullptr; }

    size_type size() const noexcept { return static_cast<size_type>(end() - begin()); }
    size_type capacity() const noexcept {
        return header_ ? static_cast<size_type>(header_->end_of_storage - first(header_)) : 0;
    }
    // Room left behind the last element.
    size_type room() const noexcept {
        return header_ ? static_cast<size_type>(header_->end_of_storage - header_->finish) : 0;
    }
    bool empty() const noexcept { return !header_ || header_->finish == first(header_); }

    reference operator[](size_type i) noexcept { return begin()[i]; }
    const_reference operator[](size_type i) const noexcept { return begin()[i]; }
    reference back() noexcept { return end()[-1]; }
    const_reference back() const noexcept { return end()[-1]; }

    allocator_type get_allocator() const noexcept { return allocator_type(record()); }

    // Makes room for exactly n elements and never shrinks. After the swap, block is the old one,
    // whose moved-from elements release still has to destroy.
    void reserve(size_type n) {
        if (capacity() >= n) return;
        header_t* block = allocate(record(), n);
        block->finish = relocate(begin(), end(), first(block));
        std::swap(block, header_);
        release(block);
    }

    void push_back(const T& x) {
        if (room() == 0) {
            // x may live in the block that growth gives up.
            T copy(x);
            grow_for_one();
            construct_back(std::move(copy));
        } else {
            construct_back(x);
        }
    }
    void push_back(T&& x) {
        if (room() == 0) {
            T held(std::move(x));
            grow_for_one();
            construct_back(std::move(held));
        } else {
            construct_back(std::move(x));
        }
    }

    // Appends the range, moving each element out of it (a range of constants is copied).
    template <typename I>
    void append(I first_, I last_) {
        // The range is walked twice, to count and to construct, so one-pass iterators will not do.
        // Growth releases the old block before the range is read, so a range out of this vector
        // needs room() to cover it. Adding 1 to 3 full elements gives room for max(6, 4) = 6.
        const size_type count = static_cast<size_type>(std::distance(first_, last_));
        if (count == 0) return;
        if (room() < count) reserve(std::max(2 * size(), size() + count));
        for (; first_ != last_; ++first_) construct_back(std::move(*first_));
    }

    // Inserts [first_, last_) before position; elements are bytes or other plain data.
    template <typename I>
    iterator insert(iterator position, I first_, I last_) {
        static_assert(std::is_trivially_copyable<T>::value, "insert is for plain data");
        const size_type count = static_cast<size_type>(std::distance(first_, last_));
        if (count == 0) return position;
        if (room() < count || overlaps(first_, last_)) {
            // A range out of this very block is read from the old block while the new one fills.
            vector grown;
            grown.header_ = allocate(record(), std::max(2 * size(), size() + count));
            // Kept as an index, because position points into the block that grown will own after
            // the swap.
            const difference_type offset = position - begin();
            grown.append(begin(), position);
            grown.append(first_, last_);
            grown.append(position, end());
            swap(grown);
            return begin() + offset;
        }
        T* const old_finish = end();
        const size_type tail = static_cast<size_type>(old_finish - position);
        if (count < tail) {
            // Only the last count elements land in raw room; the rest shift within live elements.
            // Inserting x y at index 1 of a b c d e gives a b c d e d e, then a b c b c d e, then
            // a x y b c d e.
            append(old_finish - count, old_finish);
            std::copy_backward(position, old_finish - count, old_finish);
            std::copy(first_, last_, position);
        } else {
            // The new elements reach the old end or pass it, so those beyond the tail are appended
            // first, then the tail. Inserting x y z at index 2 of a b c gives a b c y z, then a b
            // c y z c, and x overwrites the old c.
            I middle = first_;
            std::advance(middle, static_cast<difference_type>(tail));
            append(middle, last_);
            append(position, old_finish);
            std::copy(first_, middle, position);
        }
        return position;
    }

    iterator insert(iterator position, size_type count, const T& x) {
        // x may be an element of this vector, which the shifting could overwrite before the copies
        // are made.
        const T value = x;
        return insert(position, repeat_iterator{&value, 0}, repeat_iterator{&value, count});
    }

    // Growing appends zero values; shrinking only moves the end.
    void resize(size_type n) {
        static_assert(std::is_trivially_copyable<T>::value, "resize is for plain data");
        // Without a block the old size is 0, so the shrinking branch is reached only with n equal
        // to 0 and has nothing to do.
        const size_type old_size = size();
        if (n > old_size)
            insert(end(), n - old_size, T());
        else if (header_)
            header_->finish = first(header_) + n;
    }

    // Moves the tail down and destroys the leftover slots; the room is kept. Erasing indexes 1 and
    // 2 of a b c d e moves d and e there and destroys slots 3 and 4. The early return also covers
    // a vector without a block.
    iterator erase(iterator first_, iterator last_) {
        if (first_ == last_) return first_;
        T* const old_finish = end();
        T* const new_finish = std::move(last_, old_finish, first_);
        destroy(new_finish, old_finish);
        header_->finish = new_finish;
        return first_;
    }

    void swap(vector& x) noexcept { std::swap(header_, x.header_); }
    friend void swap(vector& a, vector& b) noexcept { a.swap(b); }

private:
    // The routines travel with the block, so after a swap or move it is still freed through the
    // record it was allocated with.
    struct header_t {
        const new_delete_t* new_delete;
        T* finish;
        T* end_of_storage;
    };
    // Offset of the first element: the header size rounded up to the alignment of T. A 24-byte
    // header stays 24 for alignment 8 and becomes (24 + 15) / 16 * 16 = 32 for alignment 16.
    static constexpr std::size_t header_bytes =
        (sizeof(header_t) + alignof(T) - 1) / alignof(T) * alignof(T);

    // Yields one value count times; lets the counted insert share the range insert.
    struct repeat_iterator {
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        const T* value;
        size_type index;
        reference operator*() const noexcept { return *value; }
        repeat_iterator& operator++() noexcept {
            ++index;
            return *this;
        }
        repeat_iterator operator++(int) noexcept {
            repeat_iterator old = *this;
            ++index;
            return old;
        }
        friend bool operator==(const repeat_iterator& a, const repeat_iterator& b) noexcept {
            return a.index == b.index;
        }
        friend bool operator!=(const repeat_iterator& a, const repeat_iterator& b) noexcept {
            return a.index != b.index;
        }
        friend difference_type operator-(const repeat_iterator& a, const repeat_iterator& b) noexcept {
            return static_cast<difference_type>(a.index - b.index);
        }
    };

    static T* first(header_t* h) noexcept {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(h) + header_bytes);
    }
    static const T* first(const header_t* h) noexcept {
        return reinterpret_cast<const T*>(reinterpret_cast<const char*>(h) + header_bytes);
    }

    const new_delete_t* record() const noexcept { return header_ ? header_->new_delete : &local_new_delete; }

    // Returns a block without elements, or null when there is neither room to make nor a record to
    // remember. The result is never null for n above 0.
    static header_t* allocate(const new_delete_t* record, size_type n) {
        if (n == 0) {
            if (record == &local_new_delete) return nullptr;
            n = 1;
        }
        // Tested by division, because header_bytes + n * sizeof(T) could wrap and yield a block
        // far too small.
        if (n > (std::numeric_limits<size_type>::max() - header_bytes) / sizeof(T)) throw_bad_alloc();
        void* raw = allocate_bytes(*record, header_bytes + n * sizeof(T));
        header_t* h = ::new (raw) header_t{record, nullptr, nullptr};
        h->finish = first(h);
        h->end_of_storage = first(h) + n;
        return h;
    }

    static void release(header_t* h) noexcept {
        if (!h) return;
        destroy(first(h), h->finish);
        h->finish = first(h);
        // This pointer lies inside the block, so it is copied out before the header is destroyed.
        const new_delete_t* record = h->new_delete;
        h->~header_t();
        record->delete_(h);
    }

    static void destroy(T* f, T* l) noexcept {
        if (!std::is_trivially_destructible<T>::value)
            for (; f != l; ++f) f->~T();
    }

    // Copies into raw room; on a failing element copy the elements already built are destroyed.
    static T* copy_construct(const T* f, const T* l, T* out) {
        if (std::is_trivially_copyable<T>::value) {
            if (f != l) std::memcpy(static_cast<void*>(out), f, static_cast<std::size_t>(l - f) * sizeof(T));
            return out + (l - f);
        }
        T* const start = out;
        try {
            for (; f != l; ++f, ++out) ::new (static_cast<void*>(out)) T(*f);
        } catch (...) {
            // out stands at the element that failed and was never built, so [start, out) is
            // exactly what needs destroying.
            destroy(start, out);
            throw;
        }
        return out;
    }

    // Moves into raw room; never fails.
    static T* relocate(T* f, T* l, T* out) noexcept {
        if (std::is_trivially_copyable<T>::value) {
            if (f != l) std::memcpy(static_cast<void*>(out), f, static_cast<std::size_t>(l - f) * sizeof(T));
            return out + (l - f);
        }
        for (; f != l; ++f, ++out) ::new (static_cast<void*>(out)) T(std::move(*f));
        return out;
    }

    // Runs only when size equals capacity. Repeated push_back from empty makes room for 1, 2, 4,
    // then 8 elements, which keeps the moves per element constant on average.
    void grow_for_one() { reserve(size() == 0 ? 1 : 2 * size()); }

    template <typename U>
    void construct_back(U&& x) {
        ::new (static_cast<void*>(header_->finish)) T(std::forward<U>(x));
        // Advanced only after construction, so an element that throws is not counted. The caller
        // must have made sure of room.
        ++header_->finish;
    }

    template <typename I>
    bool overlaps(I f, I l) const noexcept {
        // Other iterators give false, so they must not lead into this block. For pointers the
        // start is enough, as a range stays within one array, and integers give an order even
        // between unrelated blocks.
        if constexpr (std::is_pointer<I>::value) {
            if (!header_ || f == l) return false;
            const std::uintptr_t lo = reinterpret_cast<std::uintptr_t>(first(header_));
            const std::uintptr_t hi = reinterpret_cast<std::uintptr_t>(header_->end_of_storage);
            const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(&*f);
            return a >= lo && a < hi;
        } else {
            (void)f;
            (void)l;
            return false;
        }
    }

    header_t* header_ = nullptr;
};

// Equal counts and equal elements at every index; a vector with a block and one without are
// equal when both are empty.
template <typename T, typename A>
bool operator==(const vector<T, A>& a, const vector<T, A>& b) {
    // The count test comes first because std::equal reads as many elements of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
template <typename T, typename A>
bool operator!=(const vector<T, A>& a, const vector<T, A>& b) {
    return !(a == b);
}

namespace implementation {

// What the 8-bit and 16-bit strings share: the text in a vector with one terminating zero,
// or no stored bytes at all when the text is empty.
template <typename C>
class text_t {
public:
    using value_type = C;
    using storage_type = vector<C>;
    using iterator = C*;
    using const_iterator = const C*;
    using size_type = std::size_t;

    text_t() noexcept = default;
    text_t(const C* text) { assign(text, text + length_of(text)); }
    // Zeros within the count are kept as part of the text.
    text_t(const C* text, size_type count) { assign(text, text + count); }
    template <typename I, typename = typename std::iterator_traits<I>::iterator_category>
    text_t(I first_, I last_) {
        assign(first_, last_);
    }
    text_t(const text_t&) = default;
    text_t(text_t&&) noexcept = default;
    text_t& operator=(text_t x) noexcept {
        storage_.swap(x.storage_);
        return *this;
    }

    template <typename I>
    void assign(I first_, I last_) {
        // Built aside, so the range may come from this very text and a failure changes nothing.
        // Three characters reserve 4 units; an empty range leaves the text without a block.
        storage_type fresh;
        if (first_ != last_) {
            fresh.reserve(static_cast<size_type>(std::distance(first_, last_)) + 1);
            fresh.insert(fresh.end(), first_, last_);
            fresh.push_back(C());
        }
        storage_.swap(fresh);
    }

    const C* c_str() const noexcept { return storage_.empty() ? empty_text() : storage_.begin(); }
    const_iterator begin() const noexcept { return storage_.begin(); }
    const_iterator end() const noexcept { return storage_.empty() ? storage_.end() : storage_.end() - 1; }
    iterator begin() noexcept { return storage_.begin(); }
    iterator end() noexcept { return storage_.empty() ? storage_.end() : storage_.end() - 1; }
    size_type size() const noexcept { return static_cast<size_type>(end() - begin()); }
    bool empty() const noexcept { return storage_.empty(); }
    // Room for text, one unit being kept for the terminator.
    size_type capacity() const noexcept { return storage_.capacity() == 0 ? 0 : storage_.capacity() - 1; }
    void reserve(size_type n) {
        // n + 1 would wrap to 0 and the request would be silently ignored.
        if (n == std::numeric_limits<size_type>::max()) throw_bad_alloc();
        storage_.reserve(n + 1);
    }

    // From ab, the 3 stored units drop to 2, become 3 with c and 4 with the new terminator. Either
    // push_back below may have to grow, hence the restore on failure.
    void push_back(C c) {
        const size_type stored = storage_.size();
        if (stored != 0) storage_.resize(stored - 1);
        try {
            storage_.push_back(c);
            storage_.push_back(C());
        } catch (...) {
            restore(stored);
            throw;
        }
    }

    template <typename I>
    void append(I first_, I last_) {
        // Without this return, an empty range would leave an empty text storing a lone terminator.
        if (first_ == last_) return;
        const size_type stored = storage_.size();
        if (stored != 0) storage_.resize(stored - 1);
        try {
            // A pointer range out of this same text works: shrinking left its characters in place,
            // and insert detects the overlap.
            storage_.insert(storage_.end(), first_, last_);
            storage_.push_back(C());
        } catch (...) {
            restore(stored);
            throw;
        }
    }

    const storage_type& storage() const noexcept { return storage_; }

    void swap(text_t& x) noexcept { storage_.swap(x.storage_); }

protected:
    storage_type storage_;

private:
    static const C* empty_text() noexcept {
        static const C text[1] = {C()};
        return text;
    }
    static size_type length_of(const C* text) noexcept {
        size_type n = 0;
        if (text)
            while (text[n] != C()) ++n;
        return n;
    }
    // Puts back the text of the given stored size after a failed growth; shrinking and
    // re-adding the terminator needs no new room.
    void restore(size_type stored) noexcept {
        // An empty text stores no bytes, so a character already added is dropped and no terminator
        // follows.
        if (stored == 0) {
            storage_.resize(0);
            return;
        }
        storage_.resize(stored - 1);
        storage_.push_back(C());
    }
};

} // namespace implementation

class string_t : public implementation::text_t<char> {
public:
    using text_t::text_t;
    string_t() noexcept = default;
    string_t(const std::string& text) : text_t(text.data(), text.size()) {}

    operator std::string() const { return std::string(begin(), end()); }

    friend void swap(string_t& a, string_t& b) noexcept { a.swap(b); }

    // Over the stored bytes, terminator included.
    friend bool operator==(const string_t& a, const string_t& b) noexcept {
        // Empty texts may have no block; the test for 0 keeps their null pointers out of memcmp.
        const std::size_t n = a.storage_.size();
        return n == b.storage_.size() && (n == 0 || std::memcmp(a.storage_.begin(), b.storage_.begin(), n) == 0);
    }
    friend bool operator!=(const string_t& a, const string_t& b) noexcept { return !(a == b); }
    // Bytes compare as signed and the terminator takes part. So a is less than ab, since 0 < 98,
    // but a followed by byte 0xE9 is less than a alone, since -23 < 0.
    friend bool operator<(const string_t& a, const string_t& b) noexcept {
        return std::lexicographical_compare(a.storage_.begin(), a.storage_.end(), b.storage_.begin(),
                                            b.storage_.end(), [](char x, char y) {
                                                return static_cast<signed char>(x) < static_cast<signed char>(y);
                                            });
    }
};

// Sizes and capacities here count 16-bit units, not bytes.
class string16_t : public implementation::text_t<std::uint16_t> {
public:
    using text_t::text_t;
    string16_t() noexcept = default;

    friend void swap(string16_t& a, string16_t& b) noexcept { a.swap(b); }
};

// The three texts joined.
std::string make_string(const char* a, const char* b, const char* c);

} // namespace version_1
} // namespace vantle

#endif
