// The host core library: text conversion, unique identifiers, localization, geometry
// values and the intrusive reference count that every host object carries.
//
// This is the headless stand-in of the real core library. It is a shared library with
// default visibility, so that exactly one copy of its process-wide state exists however
// the caller links it.
#ifndef ZUNCORE_ZUNCORE_HPP
#define ZUNCORE_ZUNCORE_HPP

#include <cstdint>
#include <ios>
#include <sstream>
#include <string>

#include <boost/intrusive_ptr.hpp>

#if defined(_WIN32)
#  define ZUNHOST_API
#else
// Callers build with hidden visibility; the imported toolkit must stay visible to them.
#  define ZUNHOST_API __attribute__((visibility("default")))
#endif

namespace zuncore {

// The host's wide string: 16-bit code units.
typedef std::u16string UTF16String;

// Base of every counted host object. The object deletes itself when the last
// boost::intrusive_ptr lets go of it.
class ZUNHOST_API RefCounted {
public:
    RefCounted() = default;
    // A copy is a new object: it starts uncounted.
    RefCounted(const RefCounted&) : refCount_(0) {}
    RefCounted& operator=(const RefCounted&) { return *this; }
    virtual ~RefCounted();

    long RefCount() const { return refCount_; }

private:
    friend ZUNHOST_API void intrusive_ptr_add_ref(const RefCounted* object);
    friend ZUNHOST_API void intrusive_ptr_release(const RefCounted* object);
    mutable long refCount_ = 0;
};

ZUNHOST_API void intrusive_ptr_add_ref(const RefCounted* object);
ZUNHOST_API void intrusive_ptr_release(const RefCounted* object);

namespace geom {

template <class T>
struct PointT {
    T x = T();
    T y = T();
    PointT() = default;
    PointT(T x_, T y_) : x(x_), y(y_) {}
    friend bool operator==(const PointT& a, const PointT& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const PointT& a, const PointT& b) { return !(a == b); }
};

template <class T>
struct RectT {
    T x = T();
    T y = T();
    T width = T();
    T height = T();
    RectT() = default;
    RectT(T x_, T y_, T width_, T height_) : x(x_), y(y_), width(width_), height(height_) {}
    friend bool operator==(const RectT& a, const RectT& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend bool operator!=(const RectT& a, const RectT& b) { return !(a == b); }
};

} // namespace geom

namespace utility {

// A set of bits held in an unsigned integer of type T.
template <class T>
class Flags {
public:
    Flags() = default;
    Flags(T bits) : bits_(bits) {}
    T Get() const { return bits_; }
    bool Test(T bit) const { return (bits_ & bit) == bit; }
    Flags& Set(T bit) { bits_ = static_cast<T>(bits_ | bit); return *this; }
    Flags& Clear(T bit) { bits_ = static_cast<T>(bits_ & ~bit); return *this; }
    Flags& operator|=(Flags other) { bits_ = static_cast<T>(bits_ | other.bits_); return *this; }
    friend Flags operator|(Flags a, Flags b) { return a |= b; }
    friend bool operator==(Flags a, Flags b) { return a.bits_ == b.bits_; }
    friend bool operator!=(Flags a, Flags b) { return a.bits_ != b.bits_; }

private:
    T bits_ = T();
};

// Each byte becomes one code unit; no decoding. Safe during static initialisation.
ZUNHOST_API UTF16String AsciiToUTF16(const std::string& text);
ZUNHOST_API UTF16String AsciiToUTF16(const char* text);

// Real UTF-8 encoding; an unpaired surrogate becomes U+FFFD.
ZUNHOST_API std::string UTF16to8(const UTF16String& text);

// Plain decimal text, with a leading '-' for negative numbers.
ZUNHOST_API UTF16String NumberToString(std::int32_t number);

class ZUNHOST_API Guid {
public:
    // A new identifier; its text differs from every other made in the process.
    static Guid CreateUnique();
    UTF16String AsString() const;
    std::uint64_t Number() const { return number_; }

private:
    explicit Guid(std::uint64_t number) : number_(number) {}
    std::uint64_t number_;
};

} // namespace utility

namespace config {

class ZUNHOST_API Localizer {
public:
    static Localizer& Get();
    // The localized text of a UTF-8 key; empty when no text is known for it.
    UTF16String Localize(const std::string& key) const;

private:
    Localizer() = default;
};

} // namespace config

// A UTF-16 output string stream. Numbers are formatted as the standard narrow stream
// formats them (precision 6, general notation) and widened unit by unit.
class ZUNHOST_API oUTF16StringStream {
public:
    oUTF16StringStream();
    ~oUTF16StringStream();
    oUTF16StringStream(const oUTF16StringStream&) = delete;
    oUTF16StringStream& operator=(const oUTF16StringStream&) = delete;

    std::ios_base::iostate exceptions() const;
    void exceptions(std::ios_base::iostate mask);
    std::ios_base::iostate rdstate() const;
    bool good() const;
    bool bad() const;

    oUTF16StringStream& operator<<(double value);
    oUTF16StringStream& operator<<(int value);
    oUTF16StringStream& operator<<(const UTF16String& text);

    UTF16String str() const;

private:
    std::ostringstream narrow_;
    UTF16String text_;
};

} // namespace zuncore

#endif
