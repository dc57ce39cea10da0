// The widget keywords, one row each, in the order in which the factory tries them.
// No include guard: the list is expanded several times by keyword_table.cpp.
//
//   SPECIAL(keyword, creator)
//       a creator of its own;
//   CUSTOM(keyword, creator, adapter, defaults)
//       a creator of its own that ends in the generic creator for `adapter`;
//   ADAPTER(keyword, entry, adapter, container, defaults)
//       the keyword entry `entry`, the generic creator for `adapter` with the
//       container flag `container`;
//
// `defaults` names the container defaults of the adapter's layout attributes
// (ContainerDefaults records in keyword_table.cpp).

SPECIAL(row, CreateRow)
SPECIAL(column, CreateColumn)
CUSTOM(zun_dialog, CreateDialog, UI_LumoDialogAdapter, dialog_defaults)
CUSTOM(zun_subview, CreateSubView, UI_LumoSubViewAdapter, subview_defaults)
SPECIAL(zun_layout_script, CreateLayoutScript)
ADAPTER(zun_arrangement, CreateArrangement, UI_LumoArrangementAdapter, true, no_defaults)
ADAPTER(zun_button, CreateButton, UI_LumoButtonAdapter, false, no_defaults)
ADAPTER(zun_picture_button, CreatePictureButton, UI_LumoPictureButtonAdapter, false, no_defaults)
ADAPTER(zun_checkbox, CreateCheckbox, UI_LumoCheckboxAdapter, false, no_defaults)
ADAPTER(zun_divider, CreateDivider, UI_LumoDividerAdapter, false, no_defaults)
ADAPTER(zun_hot_text, CreateHotText, UI_LumoHotTextAdapter, false, no_defaults)
ADAPTER(zun_hot_text_number, CreateHotTextNumber, UI_LumoHotTextNumberAdapter, false, no_defaults)
ADAPTER(zun_hot_text_button, CreateHotTextButton, UI_LumoHotTextButtonAdapter, false, no_defaults)
SPECIAL(zun_number_data, CreateNumberData)
ADAPTER(zun_number_edit, CreateNumberEdit, UI_LumoNumberEditAdapter, false, no_defaults)
ADAPTER(zun_popup, CreatePopup, UI_LumoPopupAdapter, false, no_defaults)
ADAPTER(zun_popup_listbox, CreatePopupListBox, UI_LumoPopupListBoxAdapter, false, no_defaults)
SPECIAL(zun_popup_item, CreatePopupItem)
ADAPTER(zun_progress_bar, CreateProgressBar, UI_LumoProgressBarAdapter, false, no_defaults)
ADAPTER(zun_radio_button_group, CreateRadioButtonGroup, UI_LumoRadioGroupAdapter, true, radio_group_defaults)
ADAPTER(zun_listbox, CreateListBox, UI_LumoListBoxAdapter, false, no_defaults)
ADAPTER(zun_picture_popup, CreatePicturePopup, UI_LumoPicturePopupAdapter, false, no_defaults)
ADAPTER(zun_groupbox, CreateGroupBox, UI_LumoGroupBoxAdapter, true, group_defaults)
ADAPTER(zun_radio_button, CreateRadioButton, UI_LumoRadioButtonAdapter, false, no_defaults)
ADAPTER(zun_scroll_bar, CreateScrollBar, UI_LumoScrollBarAdapter, false, no_defaults)
ADAPTER(zun_slider, CreateSlider, UI_LumoSliderAdapter, false, no_defaults)
ADAPTER(zun_static_image, CreateStaticImage, UI_LumoStaticImageAdapter, false, no_defaults)
ADAPTER(zun_multi_column_tree, CreateMultiColumnTree, UI_LumoMultiColumnTreeAdapter, false, no_defaults)
ADAPTER(zun_tab_container, CreateTabContainer, UI_LumoTabContainerAdapter, true, tab_container_defaults)
ADAPTER(zun_panel_container, CreatePanelContainer, UI_LumoPanelContainerAdapter, true, panel_container_defaults)
ADAPTER(zun_tab_view, CreateTabView, UI_LumoTabViewAdapter, true, page_defaults)
ADAPTER(zun_panel_view, CreatePanelView, UI_LumoPanelViewAdapter, true, page_defaults)
ADAPTER(zun_text_edit, CreateTextEdit, UI_LumoTextEditAdapter, false, no_defaults)
ADAPTER(zun_clear_button_text_edit, CreateClearButtonTextEdit, UI_LumoClearButtonTextEditAdapter, false, no_defaults)
ADAPTER(zun_search_box, CreateSearchBox, UI_LumoSearchBoxAdapter, false, no_defaults)
ADAPTER(zun_static_text, CreateStaticText, UI_LumoStaticTextAdapter, false, no_defaults)
ADAPTER(zun_text_crawl, CreateTextCrawl, UI_LumoTextCrawlAdapter, false, no_defaults)
ADAPTER(zun_disclosure_triangle, CreateDisclosureTriangle, UI_LumoDisclosureTriangleAdapter, false, no_defaults)
ADAPTER(zun_lock_button, CreateLockButton, UI_LumoLockButtonAdapter, false, no_defaults)
ADAPTER(zun_link_button, CreateLinkButton, UI_LumoLinkButtonAdapter, false, no_defaults)
SPECIAL(zun_ok_cancel_row, CreateOkCancelRow)
SPECIAL(zun_ok_row, CreateOkRow)
SPECIAL(zun_ok_cancel_column, CreateOkCancelColumn)
SPECIAL(zun_cancel_row, CreateCancelRow)
ADAPTER(zun_swatch, CreateSwatch, UI_LumoSwatchAdapter, true, group_defaults)
