#ifndef ZUNLUMO_BUILDER_ADAPTERS_ADAPTER_SUPPORT_HPP
#define ZUNLUMO_BUILDER_ADAPTERS_ADAPTER_SUPPORT_HPP

// What the adapter sources share beyond the base class: the host headers and the
// small conversions that keep measuring and placing free of undefined behaviour.

#include <cmath>
#include <cstdint>
#include <limits>

#include "builder/adapters/host_types.hpp"
#include "layout/layout_attributes.hpp"
#include "zuncore/zuncore.hpp"
#include "zunui/controls/controls.hpp"
#include "zunui/ui/UI_Node.hpp"
#include "zunui/vizmo/vizmo.hpp"

namespace zunlumo {

// Text kinds of the toolkit's font names.
constexpr int font_plain_text = zunui::ui::kPlainTextKind;
constexpr int font_control_text = zunui::ui::kControlTextKind;

// Control alignments of a static text, as the static-text adapter's words select them.
constexpr zunui::controls::ControlAlignment text_align_left = zunui::controls::kControlAlignLeft;
constexpr zunui::controls::ControlAlignment text_align_right = zunui::controls::kControlAlignRight;

// Truncation toward zero into 32 bits; host sizes outside that range (or not a
// number) would make the plain conversion undefined, so they saturate (NaN gives 0).
inline std::int32_t ClampToInt(float value) {
    if (!(value == value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

inline std::int32_t ClampToInt(double value) {
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Script numbers reach these sums unchecked, so they are done in 64 bits and
// saturated where they go back into a 32-bit field.
inline std::int32_t Saturate(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The whole pixels that a float rectangle covers along one side, from the floor of
// its start to the ceiling of its end.
inline std::int32_t CoveredSpan(float start, float length) {
    return Saturate(std::int64_t{ClampToInt(std::ceil(start + length))} - ClampToInt(std::floor(start)));
}

inline RectF MakeRect64(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    return RectF(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                 static_cast<float>(h));
}

// The first guide of a slice; a slice without guides reads 0 rather than past its end.
template <typename Slice>
std::int32_t FirstGuide(const Slice& slice) {
    return slice.guide_set.empty() ? 0 : slice.guide_set.front();
}

inline void SetFirstGuide(vantle::extents_t::slice_t& slice, std::int32_t guide) {
    if (slice.guide_set.empty())
        slice.guide_set.push_back(guide);
    else
        slice.guide_set.front() = guide;
}

inline vantle::extents_t::slice_t& Horizontal(vantle::extents_t& e) { return e.slice[0]; }
inline vantle::extents_t::slice_t& Vertical(vantle::extents_t& e) { return e.slice[1]; }
inline const vantle::place_data_t::slice_t& Horizontal(const vantle::place_data_t& p) { return p.slice[0]; }
inline const vantle::place_data_t::slice_t& Vertical(const vantle::place_data_t& p) { return p.slice[1]; }

inline RectF MakeRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    return RectF(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                 static_cast<float>(h));
}

}  // namespace zunlumo

#endif
