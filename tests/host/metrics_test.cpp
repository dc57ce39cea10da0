#include <stdexcept>

#include "host_fixture.hpp"

using namespace zunhost_test;
using zuncore::geom::PointT;
using zuncore::geom::RectT;
namespace controls = zunui::controls;
namespace vizmo = zunui::vizmo;

using MetricsTest = HostTest;

TEST_F(MetricsTest, FontNamesSizesAndTextMeasures) {
    EXPECT_EQ(controls::UI_ControlView::DefaultTextSize(), 12);
    EXPECT_EQ(zunui::ui::GetFontName(0), U("font0"));
    EXPECT_EQ(zunui::ui::GetFontName(7), U("font7"));
    vizmo::SupplierInterface supplier;
    {
        // A numeric style of 0 is recorded as an empty style, which gives the request font7||12
        // below.
        vizmo::FontP font = supplier.MakeFont(zunui::ui::GetFontName(7), 0, 12);
        vizmo::FontP bold = supplier.MakeFont(U("font0"), U("Bold"), 10.5f);
        EXPECT_EQ(zunui::testing::LiveFonts(), 2);
        struct Width {
            const char* text;
            int length;
            float width;
        };
        // At size 12 a unit is 6 wide, so OK is 12 and Cancel is 36. A length of -1 measures the
        // whole text, 2 measures the first two units, and 60 is cut back to the six that exist.
        const Width widths[] = {{"OK", -1, 12}, {"Cancel", -1, 36}, {"Cancel", 2, 12}, {"Cancel", 60, 36}, {"", -1, 0}};
        for (const auto& w : widths) {
            EXPECT_EQ(font->GetTextWidth(U(w.text), w.length), w.width) << w.text << " " << w.length;
        }
        struct Height {
            const char* text;
            float wrap;
            float height;
        };
        // 10 units are 60 wide; a line is 16 high.
        const Height heights[] = {{"0123456789", 100, 16}, {"0123456789", 60, 16}, {"0123456789", 59, 32},
                                  {"0123456789", 7, 144}, {"", 10, 16}, {"0123456789", 0, 16}};
        for (const auto& h : heights) {
            EXPECT_EQ(font->GetTextHeight(U(h.text), h.wrap), h.height) << h.wrap;
        }
        struct Baseline {
            float height;
            float baseline;
        };
        // For this size 12 font the baseline is half the height plus 4, so 20 gives 14. The rule
        // still holds at 14, which is less than the line height of 16.
        const Baseline baselines[] = {{20, 14}, {22, 15}, {14, 11}};
        for (const auto& b : baselines) {
            EXPECT_EQ(zunui::GetFontBaseline(font, RectT<float>(0, 0, 50, b.height)), b.baseline);
        }
        EXPECT_EQ(bold->Style(), U("Bold"));
    }
    // Both fonts were held only by the pointers of the inner block, so the count falls to zero
    // once it closes. The request log keeps its entries after the fonts are gone.
    EXPECT_EQ(zunui::testing::LiveFonts(), 0);
    EXPECT_EQ(zunui::testing::FontRequests(), std::vector<std::string>({"font7||12", "font0|Bold|10.5"}));
    try {
        // A style number other than 0 is refused with an exception instead of being ignored.
        supplier.MakeFont(U("font0"), 3, 12);
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "MakeFont: a numeric style must be 0");
    }
    try {
        zunui::GetFontBaseline(vizmo::FontP(), RectT<float>());
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "GetFontBaseline: no font");
    }
}

TEST_F(MetricsTest, RecommendedSizes) {
    vizmo::SupplierInterface supplier;
    struct Case {
        const char* what;
        PointT<float> got;
        PointT<float> want;
    };
    boost::intrusive_ptr<controls::UI_HotTextButton> hot(new controls::UI_HotTextButton);
    hot->SetText(U("More"));
    // The size set here is the one measured: four units of 5 make 20, and the expected width of 28
    // adds 8.
    hot->SetFontSize(10);
    boost::intrusive_ptr<controls::UI_Popup> popup(new controls::UI_Popup(controls::kPopupMenu, false));
    popup->AddItem(U("One"));
    popup->AddItem(U("Twenty"));
    // Text buttons add 24 to the text width: 12 + 24 = 36 at size 12, and 30 + 24 = 54 at size 10.
    // The popup takes its widest item, Twenty at 36, then adds 26 and the offset of 3 to reach 65.
    // The empty popup gives 26, so the 60 passed in is not a minimum width. The slider's single
    // number is put in a point with a 0 beside it just to fit the table.
    const Case cases[] = {
        {"text button", controls::UI_TextButton::UI_GetRecommendedSize(&supplier, U("OK"), 12), {36, 22}},
        {"text button at 10", controls::UI_TextButton::UI_GetRecommendedSize(&supplier, U("Cancel"), 10), {54, 22}},
        {"radio button", controls::UI_RadioButton::UI_GetRecommendedSize(&supplier, U("Yes"), 12), {36, 16}},
        {"hot text button", hot->UI_GetRecommendedSize(&supplier), {28, 18}},
        {"popup", controls::UI_Popup::UI_GetRecommendedSize(&supplier, popup->GetItems(), 12, 60, 20, {3, 0}, false),
         {65, 22}},
        {"empty popup", controls::UI_Popup::UI_GetRecommendedSize(&supplier, {}, 12, 60, 20, {0, 0}, false), {26, 22}},
        {"content offset", popup->GetContentOffset(), {0, 0}},
        {"slider pointer", {controls::UI_Slider::GetDefaultDoublePointerSize(controls::kSliderVertical, false), 0},
         {16, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.what;
    }
    EXPECT_EQ(controls::UI_Button::GetDefaultCornerRadius(), 4);
    // The stand-in measures without making fonts, so font requests are the library's own.
    EXPECT_TRUE(zunui::testing::FontRequests().empty());
    // Although measuring makes no font, a null supplier is still rejected, and the message names
    // the function that was called.
    try {
        controls::UI_TextButton::UI_GetRecommendedSize(nullptr, U("OK"), 12);
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "UI_TextButton::UI_GetRecommendedSize: no drawing supplier");
    }
}

TEST_F(MetricsTest, NewControlsStartWithTheReferenceState) {
    boost::intrusive_ptr<controls::UI_StaticText> text(new controls::UI_StaticText);
    text->SetValue(U("Name:"));
    // Five units of 6 make 30. Setting the text does not resize the control, whose frame stays at
    // its default.
    EXPECT_EQ(text->GetTextWidth(), 30);
    EXPECT_EQ(text->UI_GetLocalRectF(false), RectT<float>());

    boost::intrusive_ptr<controls::UI_Checkbox> checkbox(new controls::UI_Checkbox);
    boost::intrusive_ptr<controls::UI_RadioButton> radio(new controls::UI_RadioButton(U("Yes"), controls::kRadioOn));
    boost::intrusive_ptr<controls::UI_TextButton> button(new controls::UI_TextButton);
    struct Flags {
        const controls::UI_TextControlBase* control;
        std::uint32_t flags;
    };
    // The three label-like controls start with flags of 1, the text button with 0, and all four
    // start at font size 12.
    const Flags flags[] = {{text.get(), 1}, {checkbox.get(), 1}, {radio.get(), 1}, {button.get(), 0}};
    for (const auto& f : flags) {
        EXPECT_EQ(f.control->GetTextControlFlags(), f.flags);
        EXPECT_EQ(f.control->GetFontSize(), 12);
    }
    // Enum arguments are logged as their numbers, so kRadioOn appears as 1.
    EXPECT_EQ(radio->Calls(), std::vector<std::string>({"UI_RadioButton(\"Yes\", 1)"}));
    text->SetFontSize(20);
    // The width follows the current font size: five units of 10 make 50.
    EXPECT_EQ(text->GetTextWidth(), 50);

    boost::intrusive_ptr<controls::UI_TextEdit> edit(new controls::UI_TextEdit(127, controls::kEditAlignRight));
    // The output arguments start with values that cannot be the answer, so one that GetFont left
    // untouched would be noticed.
    zuncore::UTF16String name = U("x"), style = U("y");
    float size = 0;
    edit->GetFont(name, style, size);
    EXPECT_EQ(name, U("font7"));
    EXPECT_EQ(style, zuncore::UTF16String());
    EXPECT_EQ(size, 12);
    EXPECT_EQ(edit->Calls(), std::vector<std::string>({"UI_TextEdit(127, 2)"}));
    boost::intrusive_ptr<controls::UI_SearchBox> search(new controls::UI_SearchBox(false, false));
    EXPECT_EQ(search->Calls(), std::vector<std::string>({"UI_SearchBox(false, false)"}));

    boost::intrusive_ptr<controls::UI_NumberEdit> number(new controls::UI_NumberEdit(0));
    EXPECT_EQ(number->GetValue(), 0);
    EXPECT_EQ(number->GetMinValue(), 0);
    EXPECT_EQ(number->GetMaxValue(), 100);
    EXPECT_EQ(number->GetDecimalPlaces(), 0);
    EXPECT_EQ(number->GetIncrement(), 1);
    number->SetValue(5);
    // The maximum is lowered below the current value on purpose. The value stays 5, so the setters
    // store what they are given and do not clamp.
    number->SetMaxValue(3);
    number->SetDecimalPlaces(-1);
    EXPECT_EQ(number->GetValue(), 5);
    EXPECT_EQ(number->GetMaxValue(), 3);
    // The setters are logged in call order after the constructor, including the negative number of
    // decimal places. The getters called in between leave no entry.
    EXPECT_EQ(number->Calls(), std::vector<std::string>({"UI_NumberEdit(0)", "SetValue(5)", "SetMaxValue(3)",
                                                        "SetDecimalPlaces(-1)"}));
    boost::intrusive_ptr<controls::UI_HotTextNumber> hot(new controls::UI_HotTextNumber);
    EXPECT_EQ(hot->GetCmdModifierIncrement(), 10);
    EXPECT_EQ(hot->GetShiftModifierIncrement(), 5);
    EXPECT_EQ(hot->GetMaxValue(), 100);
    boost::intrusive_ptr<controls::UI_ProgressBar> progress(new controls::UI_ProgressBar);
    EXPECT_EQ(progress->GetAmount(), 0u);
    EXPECT_EQ(progress->GetTotal(), 100u);
    boost::intrusive_ptr<controls::UI_StaticImage> image(new controls::UI_StaticImage);
    EXPECT_EQ(image->GetAlpha(), 1);

    boost::intrusive_ptr<controls::UI_LockButton> lock(new controls::UI_LockButton);
    boost::intrusive_ptr<controls::UI_DisclosureTriangleButton> triangle(new controls::UI_DisclosureTriangleButton);
    // Reading through the base pointer shows that the triangle's own 12 by 12 image rectangle is
    // what callers of the base type see.
    boost::intrusive_ptr<controls::UI_PictureTextButton> asBase = triangle;
    EXPECT_EQ(lock->GetImageRect(), (RectT<std::int32_t>(0, 0, 16, 16)));
    EXPECT_EQ(asBase->GetImageRect(), (RectT<std::int32_t>(0, 0, 12, 12)));

    boost::intrusive_ptr<controls::UI_PanelContainer> panel(new controls::UI_PanelContainer);
    EXPECT_EQ(panel->GetSelectionControlSize(), PointT<float>(0, 0));
    // The recommended size is separate from the actual one, which stays at 0, 0 until something
    // sets it.
    EXPECT_EQ(panel->GetRecommendedSelectionControlSize(), PointT<float>(100, 0));
}

TEST_F(MetricsTest, ControlTypesCastAsTheLibraryCastsThem) {
    // The objects are held through base pointers so that each cast below depends on the run-time
    // type.
    zunui::ui::UI_NodeP popupList(new controls::UI_PopupListBox(40, 200));
    zunui::ui::UI_NodeP tabs(new controls::UI_TabContainer);
    zunui::ui::UI_NodeP panels(new controls::UI_PanelContainer);
    boost::intrusive_ptr<controls::UI_ControlView> header(new controls::UI_Checkbox);
    EXPECT_NE(dynamic_cast<controls::UI_Popup*>(popupList.get()), nullptr);
    EXPECT_NE(dynamic_cast<controls::UI_TabContainer*>(tabs.get()), nullptr);
    // Tab and panel containers are distinct types. Code that tells them apart by casting relies on
    // this cast giving null.
    EXPECT_EQ(dynamic_cast<controls::UI_TabContainer*>(panels.get()), nullptr);
    EXPECT_NE(dynamic_cast<controls::UI_PanelContainer*>(panels.get()), nullptr);
    // A checkbox held as a control view can still be reached through its text interface, while a
    // tab container has none.
    EXPECT_NE(dynamic_cast<controls::UI_TextControlBase*>(header.get()), nullptr);
    EXPECT_EQ(dynamic_cast<controls::UI_TextControlBase*>(tabs.get()), nullptr);

    // Pages added to either container become its children in order.
    boost::intrusive_ptr<controls::UI_TabView> one(new controls::UI_TabView);
    boost::intrusive_ptr<controls::UI_TabView> two(new controls::UI_TabView);
    auto* tabContainer = dynamic_cast<controls::UI_TabContainer*>(tabs.get());
    tabContainer->AddTab(one);
    tabContainer->AddTab(two);
    EXPECT_EQ(tabs->Children(), zunui::ui::UI_Node::ChildList({one, two}));
    // AddTab logs itself first and then the ChildPushBack it makes on the same container, so each
    // page leaves two entries.
    EXPECT_EQ(tabs->Calls(), std::vector<std::string>({"AddTab(" + one->Tag() + ")", "ChildPushBack(" + one->Tag() + ")",
                                                      "AddTab(" + two->Tag() + ")",
                                                      "ChildPushBack(" + two->Tag() + ")"}));
    // The header's text interface records into the header's own log.
    dynamic_cast<controls::UI_TextControlBase*>(header.get())->SetLabelText(U("Options"));
    EXPECT_EQ(header->Calls(), std::vector<std::string>({"SetLabelText(\"Options\")"}));
}
