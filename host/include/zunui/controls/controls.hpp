// The toolkit's controls, with the calls the library makes on them.
//
// Every setter is recorded in the node's call log; the stand-in-only getters give the
// state back. Text controls start at font size 12 (the default text size).
#ifndef ZUNUI_CONTROLS_CONTROLS_HPP
#define ZUNUI_CONTROLS_CONTROLS_HPP

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "zunui/ui/UI_Node.hpp"
#include "zunui/vizmo/vizmo.hpp"

namespace zunui {
namespace controls {

// Host enumerations that the library passes as numbers.
enum ControlAlignment : int { kControlAlignLeft = 0, kControlAlignCenter = 1, kControlAlignRight = 2 };
// The numbers match ControlAlignment, but the two are distinct types, so an edit alignment cannot
// be handed to UI_StaticText::SetAlignment without a cast.
enum EditTextAlignment : int { kEditAlignLeft = 0, kEditAlignCenter = 1, kEditAlignRight = 2 };
// An unscoped enum turns into an int by itself but not back: SetValue(1) does not compile, and a
// caller that holds a number has to cast it to CheckboxValue first.
enum CheckboxValue : int { kCheckboxUnchecked = 0, kCheckboxChecked = 1 };
enum RadioValue : int { kRadioOff = 0, kRadioOn = 1 };
// The values are not consecutive: 0 and 2 are named and 1 is not, so do not loop over them or use
// them as array indexes.
enum PopupType : int { kPopupMenu = 0, kPopupListBox = 2 };
// Neither value is 0 or 1, so a zero-initialised direction or a converted bool matches no
// enumerator.
enum SliderDirection : int { kSliderHorizontal = 2, kSliderVertical = 5 };

// Interface of the controls that show a text. Not a node itself: its calls are recorded
// in the call log of the node that carries it.
class ZUNHOST_API UI_TextControlBase {
public:
    // Being virtual, it makes this a polymorphic type: a dynamic_cast can go from a node to its
    // text interface, and deleting through this base destroys the whole control.
    virtual ~UI_TextControlBase();

    // Not virtual, and UI_TextCrawl does not derive from this class although it has a SetFontSize
    // of its own. Code that finds text controls through this interface therefore misses the crawl.
    void SetFontSize(float size);
    float GetFontSize() const { return fontSize_; }
    // Bit 1: the control takes a label text; bit 8: its text is bold.
    std::uint32_t GetTextControlFlags() const { return textFlags_; }
    // The label is stored here, apart from the text that each derived control keeps for itself, so
    // a control can hold both. GetTextControlFlags tells whether it takes a label.
    void SetLabelText(const zuncore::UTF16String& text);

    // Observation (stand-in only).
    const zuncore::UTF16String& GetLabelText() const { return labelText_; }
    // Replaces the whole word instead of adding bits. To turn one flag on and keep the others, OR
    // it with GetTextControlFlags() first. This call writes nothing to the call log.
    void SetTextControlFlags(std::uint32_t flags) { textFlags_ = flags; }

protected:
    // The owner is the node part of the same object. Each control here lists its node base before
    // this one, so the node is already constructed when this constructor runs; keep that order in
    // new controls.
    UI_TextControlBase(ui::UI_Node& owner, std::uint32_t textFlags);
    // Const although it leads to a log entry: the log belongs to the node behind owner_, and the
    // constness of this object does not extend to what a pointer member points at.
    void RecordText(const char* method, std::initializer_list<std::string> args) const;

private:
    // A plain pointer back into the same object, so it needs no release. A counted reference here
    // would make the control keep itself alive.
    ui::UI_Node* owner_;
    // This field and textFlags_ have no initialiser in the class, so the constructor has to set
    // both before anything reads them.
    float fontSize_;
    std::uint32_t textFlags_;
    zuncore::UTF16String labelText_;
};

// The value, range, decimal places and increment of the number fields; not a node
// itself, its calls are recorded in the call log of the node that carries it. Starts at
// value 0, range [0, 100], 0 decimal places, increment 1.
class ZUNHOST_API UI_NumberFieldBase {
public:
    virtual ~UI_NumberFieldBase();

    double GetValue() const { return value_; }
    void SetValue(double value);
    double GetMinValue() const { return minValue_; }
    // The two ends are set by separate calls, so the range can be out of order in between. Going
    // from [0, 100] to [200, 300] with the minimum first asks for 200 while the maximum is still
    // 100; setting the maximum to 300 first gives [0, 300] and then [200, 300].
    void SetMinValue(double value);
    double GetMaxValue() const { return maxValue_; }
    void SetMaxValue(double value);
    std::int32_t GetDecimalPlaces() const { return decimalPlaces_; }
    void SetDecimalPlaces(std::int32_t places);
    double GetIncrement() const { return increment_; }
    void SetIncrement(double increment);

protected:
    // As with the text interface, the node base has to come earlier in the base list of the
    // derived class, so that the owner passed here is already constructed.
    explicit UI_NumberFieldBase(ui::UI_Node& owner);

private:
    // In a class that also carries UI_TextControlBase there are two such pointers, one in each
    // base. Both have to name the same node for text and number calls to land in one log in call
    // order.
    ui::UI_Node* owner_;
    double value_ = 0;
    double minValue_ = 0;
    double maxValue_ = 100;
    std::int32_t decimalPlaces_ = 0;
    double increment_ = 1;
};

// Common base of the push buttons and also of UI_Popup, so a cast to UI_Button succeeds for popups
// too. Its constructor is protected: it can be created only as part of a derived control.
class ZUNHOST_API UI_Button : public UI_ControlView {
public:
    ~UI_Button() override;

    void SetDefaultAppearance(bool isDefault);
    bool HasDefaultAppearance() const { return defaultAppearance_; }
    // Static, so a caller can lay out or compare against the default radius before any button
    // exists.
    static float GetDefaultCornerRadius();
    void SetCornerRadius(float radius);
    float GetCornerRadius() const { return cornerRadius_; }
    zuncore::geom::PointT<float> GetContentOffset() const;

protected:
    // The class name has to travel up as an argument, since a virtual call made in a base
    // constructor would not reach the class being built.
    explicit UI_Button(const char* className);

private:
    bool defaultAppearance_ = false;
    float cornerRadius_;
};

// The size is computed by a static function from a text and a font size, so it can be asked before
// the button exists. A text 50 wide gives (50 + 24, 22) = (74, 22).
class ZUNHOST_API UI_TextButton : public UI_Button, public UI_TextControlBase {
public:
    UI_TextButton();
    ~UI_TextButton() override;

    void SetText(const zuncore::UTF16String& text);
    const zuncore::UTF16String& GetText() const { return text_; }
    // (text width + 24, 22).
    static zuncore::geom::PointT<float> UI_GetRecommendedSize(const vizmo::SupplierInterface* supplier,
                                                              const zuncore::UTF16String& text, float size);

private:
    zuncore::UTF16String text_;
};

// Unlike UI_TextButton, this button measures its own text at its own font size, so set both before
// asking for the recommended size and ask again after changing either. A text 50 wide gives (50 +
// 8, 18) = (58, 18). The function is virtual, so a derived button can replace the rule.
class ZUNHOST_API UI_HotTextButton : public UI_Button, public UI_TextControlBase {
public:
    UI_HotTextButton();
    ~UI_HotTextButton() override;

    void SetText(const zuncore::UTF16String& text);
    const zuncore::UTF16String& GetText() const { return text_; }
    // (width of its text at its font size + 8, 18).
    virtual zuncore::geom::PointT<float> UI_GetRecommendedSize(const vizmo::SupplierInterface* supplier) const;

private:
    zuncore::UTF16String text_;
};

class ZUNHOST_API UI_Checkbox : public UI_ControlView, public UI_TextControlBase {
public:
    UI_Checkbox();
    ~UI_Checkbox() override;

    void SetValue(CheckboxValue value);
    CheckboxValue GetValue() const { return value_; }
    void SetText(const zuncore::UTF16String& text);
    const zuncore::UTF16String& GetText() const { return text_; }

private:
    CheckboxValue value_ = kCheckboxUnchecked;
    zuncore::UTF16String text_;
};

class ZUNHOST_API UI_RadioButton : public UI_ControlView, public UI_TextControlBase {
public:
    UI_RadioButton();
    // The class has no setter for its text or its value, so a button that needs its own text or
    // has to start on must be built with this constructor. With a text 50 wide, the recommended
    // size is (50 + 18, 16) = (68, 16).
    UI_RadioButton(const zuncore::UTF16String& text, RadioValue value);
    ~UI_RadioButton() override;

    const zuncore::UTF16String& GetText() const { return text_; }
    RadioValue GetValue() const { return value_; }
    // (text width + 18, 16).
    static zuncore::geom::PointT<float> UI_GetRecommendedSize(const vizmo::SupplierInterface* supplier,
                                                              const zuncore::UTF16String& text, float size);

private:
    zuncore::UTF16String text_;
    RadioValue value_ = kRadioOff;
};

// GetImageRect is not virtual here, while UI_PictureTextButton declares its own as virtual. A
// class derived from this one that redefines it would hide it, and calls through a
// UI_PictureButton pointer would still give the 16 by 16 rectangle.
class ZUNHOST_API UI_PictureButton : public UI_Button {
public:
    UI_PictureButton();
    ~UI_PictureButton() override;

    void SetDisplayBorderAlways(bool always);
    void SetDisplayBorderNever(bool never);
    bool DisplayBorderAlways() const { return borderAlways_; }
    bool DisplayBorderNever() const { return borderNever_; }
    // (0, 0, 16, 16).
    zuncore::geom::RectT<std::int32_t> GetImageRect() const;

protected:
    explicit UI_PictureButton(const char* className);

private:
    // Two flags rather than one, because both being false is a state of its own, and the initial
    // one: the border is shown neither always nor never.
    bool borderAlways_ = false;
    bool borderNever_ = false;
};

// This class and UI_LockButton add no state or calls to UI_PictureButton. They exist as separate
// types, which a caller can tell apart by a cast.
class ZUNHOST_API UI_LinkButton : public UI_PictureButton {
public:
    UI_LinkButton();
    ~UI_LinkButton() override;
};

class ZUNHOST_API UI_LockButton : public UI_PictureButton {
public:
    UI_LockButton();
    ~UI_LockButton() override;
};

// The toolkit's button with a picture and a text.
class ZUNHOST_API UI_PictureTextButton : public UI_Button {
public:
    UI_PictureTextButton();
    ~UI_PictureTextButton() override;
    // (0, 0, 16, 16).
    virtual zuncore::geom::RectT<std::int32_t> GetImageRect() const;

protected:
    explicit UI_PictureTextButton(const char* className);
};

// The override takes effect through a UI_PictureTextButton pointer as well, so layout code has to
// call GetImageRect rather than assume 16 by 16: here the picture is 12 by 12.
class ZUNHOST_API UI_DisclosureTriangleButton : public UI_PictureTextButton {
public:
    UI_DisclosureTriangleButton();
    ~UI_DisclosureTriangleButton() override;
    // (0, 0, 12, 12).
    zuncore::geom::RectT<std::int32_t> GetImageRect() const override;
};

class ZUNHOST_API UI_StaticText : public UI_ControlView, public UI_TextControlBase {
public:
    UI_StaticText();
    ~UI_StaticText() override;

    void SetValue(const zuncore::UTF16String& text);
    const zuncore::UTF16String& GetValue() const { return value_; }
    void SetAlignment(ControlAlignment alignment);
    ControlAlignment GetAlignment() const { return alignment_; }
    // GetTextWidth measures the value as a single line whatever is set here, so for a multiline
    // text it does not give the width of the wrapped block.
    void SetIsMultiline(bool multiline);
    bool IsMultiline() const { return multiline_; }
    // Single-line width of its value at its font size.
    float GetTextWidth() const;

private:
    zuncore::UTF16String value_;
    ControlAlignment alignment_ = kControlAlignLeft;
    bool multiline_ = false;
};

class ZUNHOST_API UI_TextEdit : public UI_ControlView, public UI_TextControlBase {
public:
    // Options and alignment have getters but no setters, so they are chosen here for the life of
    // the control. Changing either means building a new one.
    UI_TextEdit(zuncore::utility::Flags<unsigned long> options, EditTextAlignment alignment);
    ~UI_TextEdit() override;

    // ("font7", "", 12).
    void GetFont(zuncore::UTF16String& name, zuncore::UTF16String& style, float& size) const;

    zuncore::utility::Flags<unsigned long> GetOptions() const { return options_; }
    EditTextAlignment GetEditAlignment() const { return alignment_; }

protected:
    // For derived edits: they pass their own class name along with the two settings, which are
    // stored in this class and read back through its getters.
    UI_TextEdit(const char* className, zuncore::utility::Flags<unsigned long> options,
                EditTextAlignment alignment);

private:
    zuncore::utility::Flags<unsigned long> options_;
    EditTextAlignment alignment_;
};

class ZUNHOST_API UI_ClearButtonTextEdit : public UI_TextEdit {
public:
    UI_ClearButtonTextEdit(zuncore::utility::Flags<unsigned long> options, EditTextAlignment alignment);
    ~UI_ClearButtonTextEdit() override;

protected:
    UI_ClearButtonTextEdit(const char* className, zuncore::utility::Flags<unsigned long> options,
                           EditTextAlignment alignment);
};

class ZUNHOST_API UI_SearchBox : public UI_ClearButtonTextEdit {
public:
    // Takes neither options nor alignment, so the constructor has to choose them for the
    // UI_TextEdit base. GetOptions and GetEditAlignment show what it chose.
    UI_SearchBox(bool flag1, bool flag2);
    ~UI_SearchBox() override;

    bool Flag1() const { return flag1_; }
    bool Flag2() const { return flag2_; }

private:
    bool flag1_;
    bool flag2_;
};

// Joins three parts in one object: the node and the text interface come through UI_TextEdit, the
// number through UI_NumberFieldBase. GetValue here is therefore the double of the number field,
// not a text.
class ZUNHOST_API UI_NumberEdit : public UI_TextEdit, public UI_NumberFieldBase {
public:
    explicit UI_NumberEdit(zuncore::utility::Flags<unsigned long> options);
    ~UI_NumberEdit() override;
};

class ZUNHOST_API UI_HotText : public UI_ControlView, public UI_TextControlBase {
public:
    UI_HotText();
    ~UI_HotText() override;

    void SetText(const zuncore::UTF16String& text);
    const zuncore::UTF16String& GetText() const { return text_; }
    // Not the same as SetLabelText, which comes from UI_TextControlBase. A hot text has three
    // separate strings: its text, this text label and the label text of the base.
    void SetTextLabel(const zuncore::UTF16String& label);
    const zuncore::UTF16String& GetTextLabel() const { return textLabel_; }

protected:
    explicit UI_HotText(const char* className);

private:
    zuncore::UTF16String text_;
    zuncore::UTF16String textLabel_;
};

// A number field with a command increment of 10 and a shift increment of 5.
class ZUNHOST_API UI_HotTextNumber : public UI_HotText, public UI_NumberFieldBase {
public:
    UI_HotTextNumber();
    ~UI_HotTextNumber() override;

    void SetOverwritePostLabel(bool overwrite);
    bool GetOverwritePostLabel() const { return overwritePostLabel_; }
    double GetCmdModifierIncrement() const { return cmdIncrement_; }
    // The modifier increments are fields of this class, apart from the plain increment in
    // UI_NumberFieldBase. Lowering that one from 1 to 0.1 leaves these at 10 and 5, so a field
    // with a finer step has to set all three.
    void SetCmdModifierIncrement(double increment);
    double GetShiftModifierIncrement() const { return shiftIncrement_; }
    void SetShiftModifierIncrement(double increment);

private:
    bool overwritePostLabel_ = true;
    double cmdIncrement_ = 10;
    double shiftIncrement_ = 5;
};

class ZUNHOST_API UI_TextCrawl : public UI_ControlView {
public:
    UI_TextCrawl();
    ~UI_TextCrawl() override;

    void SetCrawlText(const zuncore::UTF16String& text);
    void SetFontSize(float size);
    // From here to SetPauseBeforeRestart the values have no field and no getter. They show up in
    // the node's call log alone, and leave no trace there while recording is switched off.
    void SetLineSpacing(float spacing);
    void SetCrawlRate(float pixelsPerSecond);
    void SetFadeInOutDistance(float distance);
    void SetInitialOffset(float offset);
    void SetPauseBeforeStart(float seconds);
    void SetPauseBeforeRestart(float seconds);

    const zuncore::UTF16String& GetCrawlText() const { return text_; }
    float GetFontSize() const { return fontSize_; }

private:
    zuncore::UTF16String text_;
    float fontSize_ = 12;
};

class ZUNHOST_API UI_Popup : public UI_Button, public UI_TextControlBase {
public:
    // Also the list type of the static size function, so a popup can be measured from its items
    // before it is created. With a widest item of 60 and an offset.x of 4 the result is (60 + 4 +
    // 26, 22) = (90, 22).
    typedef std::vector<zuncore::UTF16String> ItemList;

    UI_Popup(PopupType type, bool flag);
    ~UI_Popup() override;

    // Appends an item; returns its index.
    int AddItem(const zuncore::UTF16String& item);
    // The class has no call that removes or reorders items, so an index from AddItem stays valid
    // for the life of the popup. A reference or iterator to an item does not: the next AddItem may
    // move the vector's storage.
    const ItemList& GetItems() const { return items_; }
    // Public and inherited by the derived popups, so the class of a popup does not settle its
    // type. Ask GetPopupType instead of testing for UI_PopupListBox.
    void SetPopupType(PopupType type);
    PopupType GetPopupType() const { return type_; }
    // (widest item at the size + offset.x + 26, 22).
    static zuncore::geom::PointT<float> UI_GetRecommendedSize(
        const vizmo::SupplierInterface* supplier, const ItemList& items, float size, float minWidth,
        float height, const zuncore::geom::PointT<float>& offset, bool flag);

protected:
    UI_Popup(const char* className, PopupType type, bool flag);

private:
    ItemList items_;
    PopupType type_;
};

class ZUNHOST_API UI_PopupListBox : public UI_Popup {
public:
    UI_PopupListBox(int width, int height);
    ~UI_PopupListBox() override;

    int ListWidth() const { return width_; }
    int ListHeight() const { return height_; }

private:
    int width_;
    int height_;
};

// Has the same border flags as UI_PictureButton but is not derived from it; their common base is
// UI_Button. Code that sets borders through a UI_PictureButton pointer has to handle this class
// separately.
class ZUNHOST_API UI_PicturePopup : public UI_Popup {
public:
    UI_PicturePopup();
    ~UI_PicturePopup() override;

    void SetDisplayBorderAlways(bool always);
    void SetDisplayBorderNever(bool never);
    bool DisplayBorderAlways() const { return borderAlways_; }
    bool DisplayBorderNever() const { return borderNever_; }

private:
    bool borderAlways_ = false;
    bool borderNever_ = false;
};

class ZUNHOST_API UI_ListBox : public ui::UI_SubView {
public:
    UI_ListBox(bool flag1, bool flag2, bool flag3, bool flag4);
    ~UI_ListBox() override;

    // A second step after construction: a new list box starts with initialized_ false, and
    // IsInitialized tells whether the step has been taken.
    void Init();
    // The array holds four flags, so the valid indexes are 0 to 3.
    bool Flag(int index) const;
    bool IsInitialized() const { return initialized_; }

private:
    bool flags_[4];
    bool initialized_ = false;
};

class ZUNHOST_API UI_MultiColumnTree : public ui::UI_SubView {
public:
    UI_MultiColumnTree(unsigned long columns, float rowHeight);
    ~UI_MultiColumnTree() override;

    unsigned long Columns() const { return columns_; }
    float RowHeight() const { return rowHeight_; }

private:
    unsigned long columns_;
    float rowHeight_;
};

// Starts at amount 0 of total 100.
class ZUNHOST_API UI_ProgressBar : public UI_ControlView {
public:
    UI_ProgressBar();
    ~UI_ProgressBar() override;

    std::uint32_t GetAmount() const { return amount_; }
    std::uint32_t GetTotal() const { return total_; }
    // Amount and total change in one call, so no reader sees a new amount against an old total; to
    // keep the total, pass GetTotal() again. Both are integers, so compute a share in floating
    // point: 25 / 100 is 0 in integer division.
    void SetProgress(std::uint32_t amount, std::uint32_t total);

private:
    std::uint32_t amount_ = 0;
    std::uint32_t total_ = 100;
};

// The header defines just the getter; the other members are declared here without bodies. A value
// type other than double and float would compile but fail to link until it is instantiated where
// those bodies are.
template <class T>
class ZUNHOST_API UI_SliderT : public UI_ControlView {
public:
    ~UI_SliderT() override;

    // Both values arrive as one pair, so the extent has no half-changed state, unlike the
    // separately set minimum and maximum of UI_NumberFieldBase.
    void SetExtent(const std::pair<T, T>& extent);
    const std::pair<T, T>& GetExtent() const { return extent_; }

protected:
    explicit UI_SliderT(const char* className);

private:
    std::pair<T, T> extent_;
};

// Tells including files to use the instantiations built into the library instead of generating
// their own. Each line needs a matching explicit instantiation there.
extern template class UI_SliderT<double>;
extern template class UI_SliderT<float>;

class ZUNHOST_API UI_Slider : public UI_SliderT<double> {
public:
    UI_Slider(SliderDirection direction, bool flag);
    ~UI_Slider() override;

    // The value lives in this class and the extent in the base. Code that holds just a
    // UI_SliderT<double> can change the extent but cannot reach the value.
    void SetValue(double value);
    double GetValue() const { return value_; }
    SliderDirection GetDirection() const { return direction_; }
    // 16 in every direction.
    static float GetDefaultDoublePointerSize(SliderDirection direction, bool flag);

private:
    SliderDirection direction_;
    double value_ = 0;
};

class ZUNHOST_API UI_ScrollBar : public UI_SliderT<float> {
public:
    explicit UI_ScrollBar(zuncore::utility::Flags<unsigned long> options);
    ~UI_ScrollBar() override;

    // The value is a pair of floats, where UI_Slider has a single double, so the two controls
    // cannot share code that reads or sets the value.
    void SetValue(const std::pair<float, float>& value);
    const std::pair<float, float>& GetValue() const { return value_; }
    void SetPageSize(float size);
    float GetPageSize() const { return pageSize_; }
    void SetLineSize(float size);
    float GetLineSize() const { return lineSize_; }
    void SetBackgroundClickBehavior(int behavior);
    int GetBackgroundClickBehavior() const { return clickBehavior_; }
    zuncore::utility::Flags<unsigned long> GetOptions() const { return options_; }

private:
    zuncore::utility::Flags<unsigned long> options_;
    std::pair<float, float> value_;
    float pageSize_ = 0;
    float lineSize_ = 0;
    int clickBehavior_ = 0;
};

class ZUNHOST_API UI_Divider : public UI_ControlView {
public:
    UI_Divider();
    ~UI_Divider() override;
};

// Starts with alpha 1.
class ZUNHOST_API UI_StaticImage : public UI_ControlView {
public:
    UI_StaticImage();
    ~UI_StaticImage() override;

    float GetAlpha() const { return alpha_; }
    void SetAlpha(float alpha);

private:
    float alpha_ = 1;
};

class ZUNHOST_API UI_OutlineBox : public ui::UI_Container {
public:
    UI_OutlineBox();
    ~UI_OutlineBox() override;

    void SetInset(float left, float top, float right, float bottom);
    // The result is four edge distances stored in a rectangle, not an area. After SetInset(1, 2,
    // 3, 4) its width is 3, the right inset, and its height 4, the bottom inset, so do not use it
    // in rectangle arithmetic.
    zuncore::geom::RectT<float> GetInset() const { return inset_; }
    void SetLocalClipRect(const zuncore::geom::RectT<float>& rect);
    zuncore::geom::RectT<float> GetLocalClipRect() const { return clip_; }

private:
    // Left, top, right, bottom in x, y, width, height.
    zuncore::geom::RectT<float> inset_;
    zuncore::geom::RectT<float> clip_;
};

// Keeps no selection of its own, just the border flag chosen at construction. The on or off state
// is held by each UI_RadioButton.
class ZUNHOST_API UI_RadioGroup : public ui::UI_Container {
public:
    explicit UI_RadioGroup(bool showBorder);
    ~UI_RadioGroup() override;

    bool ShowsBorder() const { return showBorder_; }

private:
    bool showBorder_;
};

class ZUNHOST_API UI_Swatch : public UI_ControlView {
public:
    UI_Swatch();
    ~UI_Swatch() override;

    void SetDisplayInset(bool inset);
    bool GetDisplayInset() const { return displayInset_; }
    void SetSwatchCursor(int cursor);
    int GetSwatchCursor() const { return cursor_; }
    void SetValue(const vizmo::UnManagedRGBA& colour);
    // Returns a reference to the field, so it shows later SetValue calls and ends with the swatch.
    // Copy the colour to remember an earlier one.
    const vizmo::UnManagedRGBA& GetValue() const { return colour_; }
    void SetBorderState(int state);
    int GetBorderState() const { return borderState_; }

private:
    bool displayInset_ = false;
    int cursor_ = 0;
    vizmo::UnManagedRGBA colour_;
    int borderState_ = 0;
};

class ZUNHOST_API UI_TabView : public ui::UI_SubView {
public:
    UI_TabView();
    ~UI_TabView() override;

    void SetName(const zuncore::UTF16String& name);
    const zuncore::UTF16String& GetName() const { return name_; }

private:
    zuncore::UTF16String name_;
};

// A page added with AddTab becomes the container's last child.
class ZUNHOST_API UI_TabContainer : public ui::UI_Container {
public:
    UI_TabContainer();
    ~UI_TabContainer() override;

    void AddTab(const boost::intrusive_ptr<UI_TabView>& page);
};

class ZUNHOST_API UI_PanelContainer : public ui::UI_Container {
public:
    UI_PanelContainer();
    ~UI_PanelContainer() override;

    // UI_TabContainer has a call with the same signature, but neither class derives from the other
    // and their common base declares no AddTab here, so code that fills either kind has to know
    // which it holds.
    void AddTab(const boost::intrusive_ptr<UI_TabView>& page);
    // The recommendation is a separate field and is not applied by reading it: a caller that wants
    // it passes GetRecommendedSelectionControlSize() to this call.
    void SetSelectionControlSize(const zuncore::geom::PointT<float>& size);
    zuncore::geom::PointT<float> GetSelectionControlSize() const { return selectionSize_; }
    zuncore::geom::PointT<float> GetRecommendedSelectionControlSize() const { return recommended_; }

    // Observation (stand-in only); the recommendation starts at (100, 0).
    void SetRecommendedSelectionControlSize(const zuncore::geom::PointT<float>& size) { recommended_ = size; }

private:
    zuncore::geom::PointT<float> selectionSize_;
    // The height starts at 0, so a caller that takes the whole recommendation gets a control 100
    // wide with no height. Combine the width with a height from elsewhere where one is needed.
    zuncore::geom::PointT<float> recommended_{100, 0};
};

} // namespace controls
} // namespace zunui

#endif
