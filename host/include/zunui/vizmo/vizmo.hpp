// Drawing services of the host toolkit: fonts, the drawing supplier that makes them,
// colours, and the text measures the library relies on.
//
// The stand-in's metrics are deterministic (host/README.md): a text is 0.5 x size wide
// per UTF-16 code unit, a line is size + 4 high.
#ifndef ZUNUI_VIZMO_VIZMO_HPP
#define ZUNUI_VIZMO_VIZMO_HPP

#include <string>

#include <boost/intrusive_ptr.hpp>

#include "zuncore/zuncore.hpp"

namespace zunui {
namespace vizmo {

class ZUNHOST_API Font : public zuncore::RefCounted {
public:
    Font(const zuncore::UTF16String& name, const zuncore::UTF16String& style, float size);
    ~Font() override;

    const zuncore::UTF16String& Name() const { return name_; }
    const zuncore::UTF16String& Style() const { return style_; }
    float Size() const { return size_; }

    // Width of the first `length` code units of the text; -1 measures the whole text.
    float GetTextWidth(const zuncore::UTF16String& text, int length = -1) const;
    // Height of the text wrapped at `wrapWidth`; a width of 0 or less wraps nowhere.
    float GetTextHeight(const zuncore::UTF16String& text, float wrapWidth, int length = -1) const;

private:
    zuncore::UTF16String name_;
    zuncore::UTF16String style_;
    float size_;
};

typedef boost::intrusive_ptr<Font> FontP;

// The drawing supplier that the host hands to the library. The stand-in's supplier can
// be constructed directly; every font request is recorded (see zunui/testing.hpp).
class ZUNHOST_API SupplierInterface {
public:
    SupplierInterface();
    virtual ~SupplierInterface();

    // A font of a name, a style and a size. The style is a text ("Bold"), or the
    // number 0 for the plain style (any other number is refused).
    virtual FontP MakeFont(const zuncore::UTF16String& name, const zuncore::UTF16String& style,
                           float size) const;
    FontP MakeFont(const zuncore::UTF16String& name, int style, float size) const;
};

// A colour with components in [0, 1].
struct UnManagedRGBA {
    float r = 0;
    float g = 0;
    float b = 0;
    float alpha = 1;
    UnManagedRGBA() = default;
    UnManagedRGBA(float r_, float g_, float b_, float alpha_) : r(r_), g(g_), b(b_), alpha(alpha_) {}
    friend bool operator==(const UnManagedRGBA& a, const UnManagedRGBA& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.alpha == b.alpha;
    }
};

} // namespace vizmo

// Offset of the text baseline of the font inside the rectangle, from its top.
ZUNHOST_API float GetFontBaseline(const vizmo::FontP& font, const zuncore::geom::RectT<float>& rect);

namespace ui {

// Text kinds of GetFontName.
enum TextKind : int {
    kPlainTextKind = 0,
    kControlTextKind = 7
};

// The toolkit's font name for a kind of text.
ZUNHOST_API zuncore::UTF16String GetFontName(int textKind);

} // namespace ui
} // namespace zunui

#endif
