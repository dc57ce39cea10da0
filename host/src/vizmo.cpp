// Fonts, the drawing supplier and the stand-in's text metrics.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "host_state.hpp"

namespace zunui {
namespace vizmo {

namespace {

// A negative length selects the whole text, and a length past the end is cut to the text's size:
// 10 on a text of 4 units gives 4.
std::size_t unitsOf(const zuncore::UTF16String& text, int length) {
    if (length < 0) {
        return text.size();
    }
    return std::min(text.size(), static_cast<std::size_t>(length));
}

} // namespace

// Each font made here raises the shared live count, and its destructor lowers it again.
Font::Font(const zuncore::UTF16String& name, const zuncore::UTF16String& style, float size)
    : name_(name), style_(style), size_(size) {
    ++zunhost::state().liveFonts;
}

Font::~Font() { --zunhost::state().liveFonts; }

float Font::GetTextWidth(const zuncore::UTF16String& text, int length) const {
    return zunhost::textWidth(unitsOf(text, length), size_);
}

float Font::GetTextHeight(const zuncore::UTF16String& text, float wrapWidth, int length) const {
    float width = GetTextWidth(text, length);
    float lines = 1;
    // Without a positive wrap width, or with a width that is not finite, the text counts as one
    // line. Otherwise the quotient is rounded up: width 250 at wrap 100 makes 3 lines, and at size
    // 12 a height of 3 * 16 = 48.
    if (wrapWidth > 0 && std::isfinite(width)) {
        lines = std::max(1.0f, std::ceil(width / wrapWidth));
    }
    return lines * (size_ + 4);
}

SupplierInterface::SupplierInterface() = default;
SupplierInterface::~SupplierInterface() = default;

FontP SupplierInterface::MakeFont(const zuncore::UTF16String& name, const zuncore::UTF16String& style,
                                  float size) const {
    // The request text is built only when recording or a pending failure needs it. The failure
    // check runs first, so if it throws, no request is recorded and no font is made.
    if (zunhost::recording() || zunhost::failuresPending()) {
        std::string request = zuncore::utility::UTF16to8(name) + "|" + zuncore::utility::UTF16to8(style) + "|" +
                              zunhost::number(size);
        zunhost::checkFailure("MakeFont", request);
        if (zunhost::recording()) {
            zunhost::state().fontRequests.push_back(request);
        }
    }
    return FontP(new Font(name, style, size));
}

FontP SupplierInterface::MakeFont(const zuncore::UTF16String& name, int style, float size) const {
    if (style != 0) {
        throw std::invalid_argument("MakeFont: a numeric style must be 0");
    }
    return MakeFont(name, zuncore::UTF16String(), size);
}

} // namespace vizmo

// Only the height of the rectangle counts, not its position: height 20 with a font of size 12
// gives 10 + 4 = 14.
float GetFontBaseline(const vizmo::FontP& font, const zuncore::geom::RectT<float>& rect) {
    if (!font) {
        throw std::invalid_argument("GetFontBaseline: no font");
    }
    return rect.height / 2 + font->Size() / 3;
}

namespace ui {

zuncore::UTF16String GetFontName(int textKind) {
    return zuncore::utility::AsciiToUTF16("font" + std::to_string(textKind));
}

} // namespace ui
} // namespace zunui
