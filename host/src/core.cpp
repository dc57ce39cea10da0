// The host core (zuncore) and the stand-in's process-wide state.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "host_state.hpp"

namespace zunhost {

// Keeps the process-wide state that the rest of the host writes to, and the shared services on top
// of it: event logging, injected failures, text forms, reference counting, UTF-16 conversion,
// localization and number streams. Log lines and injected failures both go through the one State
// object, so the recording flag and the failure table affect callers everywhere. A failure is
// armed under a call name, and the call that asks for that name consumes it, either by throwing or
// by setting a stream's bad bit. The object is created on first use.
State& state() {
    static State* const s = new State;
    return *s;
}

void logEvent(const std::string& line) {
    if (state().recording) {
        state().events.push_back(line);
    }
}

// With a count of 2, the first matching call lowers it to 1 and the second removes the entry, so
// both fail and a third succeeds. Quiet mode drops the log line but still consumes the failure.
bool takeFailure(const std::string& call, const std::string& who) {
    auto& failures = state().failures;
    auto it = failures.find(call);
    if (it == failures.end() || it->second <= 0) {
        return false;
    }
    if (--it->second == 0) {
        // Erasing the spent entry lets failuresPending() turn false again, and nodes use that as
        // their cheap test before building any names.
        failures.erase(it);
    }
    logEvent("fail " + call + (who.empty() ? std::string() : " " + who));
    return true;
}

void checkFailure(const std::string& call, const std::string& who) {
    if (takeFailure(call, who)) {
        throw std::runtime_error("injected failure: " + call);
    }
}

// Converts to UTF-8 first, so both overloads give the same quoted form. Quotes inside the text are
// not escaped.
std::string text(const zuncore::UTF16String& s) { return text(zuncore::utility::UTF16to8(s)); }

std::string text(const std::string& utf8) { return "\"" + utf8 + "\""; }

namespace {

// The shortest text that reads back as the same value.
template <class T>
std::string shortest(T value, int maxPrecision) {
    // NaN never equals itself, so the round-trip test below could not succeed for it.
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    char buffer[64];
    // Whole numbers of moderate size print as integers ("10", not "1e+01").
    if (std::fabs(static_cast<double>(value)) < 1e15 && std::trunc(value) == value) {
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
        // Negative zero would print as "-0"; it is folded into "0" so that both zeros log alike.
        return std::string(buffer) == "-0" ? "0" : buffer;
    }
    // Tries one more significant digit until the text reads back equal: 2.5 prints as "2" at
    // precision 1, which fails, and as "2.5" at precision 2, which stops the loop. The limits of
    // 17 for double and 9 for float are enough for any finite value.
    for (int precision = 1; precision <= maxPrecision; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        // The cast back to T matters for float: 0.1f widened to double is not 0.1, yet "0.1" read
        // back and narrowed is 0.1f again.
        if (static_cast<T>(std::strtod(buffer, nullptr)) == value) {
            break;
        }
    }
    return buffer;
}

} // namespace

std::string number(double value) { return shortest(value, 17); }
std::string number(float value) { return shortest(value, 9); }
std::string boolean(bool value) { return value ? "true" : "false"; }

std::string rect(const zuncore::geom::RectT<float>& r) {
    return "{" + number(r.x) + ", " + number(r.y) + ", " + number(r.width) + ", " + number(r.height) + "}";
}

std::string point(const zuncore::geom::PointT<float>& p) {
    return "{" + number(p.x) + ", " + number(p.y) + "}";
}

// Ten code units at size 12 are 60 wide. A surrogate pair counts as two units.
float textWidth(std::size_t units, float size) { return 0.5f * size * static_cast<float>(units); }

} // namespace zunhost

namespace zuncore {

RefCounted::~RefCounted() = default;

void intrusive_ptr_add_ref(const RefCounted* object) { ++object->refCount_; }

// The release that brings the count to zero deletes the object, so a caller must not touch it
// afterwards unless it has its own hold.
void intrusive_ptr_release(const RefCounted* object) {
    if (--object->refCount_ == 0) {
        delete object;
    }
}

namespace utility {

UTF16String AsciiToUTF16(const std::string& text) {
    UTF16String result;
    result.reserve(text.size());
    for (char c : text) {
        // Going through unsigned char keeps bytes from 0x80 up from being sign-extended: 0xE9
        // becomes 0x00E9, not 0xFFE9. Each byte gives one unit; UTF-8 sequences are not decoded.
        result.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
    return result;
}

UTF16String AsciiToUTF16(const char* text) {
    return text ? AsciiToUTF16(std::string(text)) : UTF16String();
}

std::string UTF16to8(const UTF16String& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            // The extra increment skips the low half, which is already used.
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<std::uint32_t>(text[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A surrogate without its partner, including a high one at the very end, becomes the
            // replacement character, so the output stays valid UTF-8.
            c = 0xFFFD;
        }
        // The value picks a length of one to four bytes. For example, 0xE9 takes two: 0xC0 | 3 and
        // 0x80 | 0x29, giving C3 A9.
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

UTF16String NumberToString(std::int32_t number) {
    // Widened first, so that the most negative number has a magnitude.
    std::int64_t wide = number;
    bool negative = wide < 0;
    std::uint64_t magnitude = static_cast<std::uint64_t>(negative ? -wide : wide);
    UTF16String digits;
    // Digits come out lowest first and are therefore put in front. The loop body runs at least
    // once, so zero gives "0" and not an empty text.
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) {
        digits.insert(digits.begin(), u'-');
    }
    return digits;
}

// The counter is raised before use, so the first identifier after a counter reset is "{guid-1}"
// and runs are repeatable.
Guid Guid::CreateUnique() { return Guid(++zunhost::state().guidCounter); }

UTF16String Guid::AsString() const { return AsciiToUTF16("{guid-" + std::to_string(number_) + "}"); }

} // namespace utility

namespace config {

Localizer& Localizer::Get() {
    static Localizer* const localizer = new Localizer;
    return *localizer;
}

// A text set for the whole key wins. Otherwise a key such as "$$$/Menu/Open=Open" yields what
// follows its first '=', and any other key yields an empty text. The key is recorded before the
// lookup, so misses are listed too.
UTF16String Localizer::Localize(const std::string& key) const {
    auto& s = zunhost::state();
    if (s.recording) {
        s.localizerKeys.push_back(key);
    }
    auto it = s.localized.find(key);
    if (it != s.localized.end()) {
        return it->second;
    }
    std::string::size_type equals = key.find('=');
    if (key.compare(0, 4, "$$$/") == 0 && equals != std::string::npos) {
        return utility::AsciiToUTF16(key.substr(equals + 1));
    }
    return UTF16String();
}

} // namespace config

oUTF16StringStream::oUTF16StringStream() = default;
oUTF16StringStream::~oUTF16StringStream() = default;

std::ios_base::iostate oUTF16StringStream::exceptions() const { return narrow_.exceptions(); }
// As with any standard stream, setting a mask that covers an already set state bit throws at once.
void oUTF16StringStream::exceptions(std::ios_base::iostate mask) { narrow_.exceptions(mask); }
std::ios_base::iostate oUTF16StringStream::rdstate() const { return narrow_.rdstate(); }
bool oUTF16StringStream::good() const { return narrow_.good(); }
bool oUTF16StringStream::bad() const { return narrow_.bad(); }

namespace {

// The narrow stream holds the error state and formats one number at a time, while text collects
// the result. An injected failure is consumed even if the stream was already bad.
template <class T>
void writeNumber(std::ostringstream& narrow, UTF16String& text, T value) {
    if (zunhost::takeFailure("oUTF16StringStream<<", std::string())) {
        narrow.setstate(std::ios_base::badbit); // throws when the mask asks for it
        return;
    }
    if (!narrow.good()) {
        return;
    }
    // Empties the scratch buffer; otherwise the earlier number would be appended again with this
    // one.
    narrow.str(std::string());
    narrow << value;
    text += utility::AsciiToUTF16(narrow.str());
}

} // namespace

oUTF16StringStream& oUTF16StringStream::operator<<(double value) {
    writeNumber(narrow_, text_, value);
    return *this;
}

oUTF16StringStream& oUTF16StringStream::operator<<(int value) {
    writeNumber(narrow_, text_, value);
    return *this;
}

oUTF16StringStream& oUTF16StringStream::operator<<(const UTF16String& text) {
    // Text skips the failure table but respects an earlier failure: once the narrow stream is bad,
    // nothing more is appended, and str() still returns what came before.
    if (narrow_.good()) {
        text_ += text;
    }
    return *this;
}

UTF16String oUTF16StringStream::str() const { return text_; }

} // namespace zuncore
