/*
 * Defines one compile-time name for each widget keyword, so that adapters and other code refer to
 * a shared constant instead of repeating the text. An adapter passes its constant to the base
 * constructor, as the dialog adapter does with zun_dialog. The names are inline, which gives the
 * whole program a single object for each, with the same address in every source file that includes
 * them.
 */
#ifndef ZUNLUMO_BUILDER_ADAPTERS_KEYWORD_NAMES_HPP
#define ZUNLUMO_BUILDER_ADAPTERS_KEYWORD_NAMES_HPP

// The widget keywords as name constants: each points at its own literal, so the
// names cost no interning and need no initialisation at load time. Adapters keep a
// reference to theirs as their kind.

#include "value/name.hpp"

namespace zunlumo {
namespace keyword {

// In each entry the identifier and the literal are spelled alike. The literal is the text the name
// carries, so renaming only the identifier leaves the keyword itself unchanged. This entry and
// column are the two without the zun_ prefix.
inline constexpr vantle::name_t row = vantle::name_t::constant("row");
inline constexpr vantle::name_t column = vantle::name_t::constant("column");
// Adapters keep a reference to their keyword, so it must outlive them. These constants last for
// the whole program; a temporary name passed in their place would leave the reference dangling.
inline constexpr vantle::name_t zun_dialog = vantle::name_t::constant("zun_dialog");
inline constexpr vantle::name_t zun_subview = vantle::name_t::constant("zun_subview");
inline constexpr vantle::name_t zun_layout_script = vantle::name_t::constant("zun_layout_script");
inline constexpr vantle::name_t zun_arrangement = vantle::name_t::constant("zun_arrangement");
inline constexpr vantle::name_t zun_button = vantle::name_t::constant("zun_button");
inline constexpr vantle::name_t zun_picture_button = vantle::name_t::constant("zun_picture_button");
inline constexpr vantle::name_t zun_checkbox = vantle::name_t::constant("zun_checkbox");
inline constexpr vantle::name_t zun_divider = vantle::name_t::constant("zun_divider");
// This and the next two share a beginning but are separate keywords, so a test on the prefix alone
// would mix them up.
inline constexpr vantle::name_t zun_hot_text = vantle::name_t::constant("zun_hot_text");
inline constexpr vantle::name_t zun_hot_text_number = vantle::name_t::constant("zun_hot_text_number");
inline constexpr vantle::name_t zun_hot_text_button = vantle::name_t::constant("zun_hot_text_button");
inline constexpr vantle::name_t zun_number_data = vantle::name_t::constant("zun_number_data");
inline constexpr vantle::name_t zun_number_edit = vantle::name_t::constant("zun_number_edit");
inline constexpr vantle::name_t zun_popup = vantle::name_t::constant("zun_popup");
inline constexpr vantle::name_t zun_popup_listbox = vantle::name_t::constant("zun_popup_listbox");
inline constexpr vantle::name_t zun_popup_item = vantle::name_t::constant("zun_popup_item");
inline constexpr vantle::name_t zun_progress_bar = vantle::name_t::constant("zun_progress_bar");
// The kind of the radio group adapter, a container; zun_radio_button below is a different keyword.
inline constexpr vantle::name_t zun_radio_button_group = vantle::name_t::constant("zun_radio_button_group");
inline constexpr vantle::name_t zun_listbox = vantle::name_t::constant("zun_listbox");
inline constexpr vantle::name_t zun_picture_popup = vantle::name_t::constant("zun_picture_popup");
inline constexpr vantle::name_t zun_groupbox = vantle::name_t::constant("zun_groupbox");
// The group box spells its radio button header with the same text, but as its own UTF-16 literal,
// so a change here does not carry over to it.
inline constexpr vantle::name_t zun_radio_button = vantle::name_t::constant("zun_radio_button");
inline constexpr vantle::name_t zun_scroll_bar = vantle::name_t::constant("zun_scroll_bar");
inline constexpr vantle::name_t zun_slider = vantle::name_t::constant("zun_slider");
inline constexpr vantle::name_t zun_static_image = vantle::name_t::constant("zun_static_image");
inline constexpr vantle::name_t zun_multi_column_tree = vantle::name_t::constant("zun_multi_column_tree");
inline constexpr vantle::name_t zun_tab_container = vantle::name_t::constant("zun_tab_container");
inline constexpr vantle::name_t zun_panel_container = vantle::name_t::constant("zun_panel_container");
inline constexpr vantle::name_t zun_tab_view = vantle::name_t::constant("zun_tab_view");
inline constexpr vantle::name_t zun_panel_view = vantle::name_t::constant("zun_panel_view");
inline constexpr vantle::name_t zun_text_edit = vantle::name_t::constant("zun_text_edit");
inline constexpr vantle::name_t zun_clear_button_text_edit = vantle::name_t::constant("zun_clear_button_text_edit");
inline constexpr vantle::name_t zun_search_box = vantle::name_t::constant("zun_search_box");
inline constexpr vantle::name_t zun_static_text = vantle::name_t::constant("zun_static_text");
inline constexpr vantle::name_t zun_text_crawl = vantle::name_t::constant("zun_text_crawl");
inline constexpr vantle::name_t zun_disclosure_triangle = vantle::name_t::constant("zun_disclosure_triangle");
inline constexpr vantle::name_t zun_lock_button = vantle::name_t::constant("zun_lock_button");
inline constexpr vantle::name_t zun_link_button = vantle::name_t::constant("zun_link_button");
// A constant here creates no widget by itself. A keyword also needs an adapter row before it gets
// container defaults, and the lookup for those returns false without one.
inline constexpr vantle::name_t zun_ok_cancel_row = vantle::name_t::constant("zun_ok_cancel_row");
inline constexpr vantle::name_t zun_ok_row = vantle::name_t::constant("zun_ok_row");
inline constexpr vantle::name_t zun_ok_cancel_column = vantle::name_t::constant("zun_ok_cancel_column");
inline constexpr vantle::name_t zun_cancel_row = vantle::name_t::constant("zun_cancel_row");
inline constexpr vantle::name_t zun_swatch = vantle::name_t::constant("zun_swatch");

}  // namespace keyword
}  // namespace zunlumo

#endif
