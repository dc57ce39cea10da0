// The stand-in's controls: each setter records its call and keeps the value.
#include <algorithm>
#include <stdexcept>

#include "host_state.hpp"

namespace zunui {
namespace controls {

using zuncore::UTF16String;
using zuncore::geom::PointT;
using zuncore::geom::RectT;
using zunhost::boolean;
using zunhost::number;
using zunhost::text;

namespace {

// Text controls that take a label text; the bold bit (8) is clear everywhere.
const std::uint32_t kTakesLabel = 1;

// Only a null supplier is refused, since the size formulas below never read it. The caller's name
// opens the message, as in "UI_Popup::UI_GetRecommendedSize: no drawing supplier".
void requireSupplier(const vizmo::SupplierInterface* supplier, const char* who) {
    if (!supplier) {
        throw std::invalid_argument(std::string(who) + ": no drawing supplier");
    }
}

// Counts code units, not visible characters. By the metric stated in vizmo.hpp, 6 units at size 12
// are 6 x 0.5 x 12 = 36 wide; the examples below use this text.
float widthOf(const UTF16String& s, float size) { return zunhost::textWidth(s.size(), size); }

} // namespace

// --- Text-control interface

UI_TextControlBase::UI_TextControlBase(ui::UI_Node& owner, std::uint32_t textFlags)
    : owner_(&owner), fontSize_(UI_ControlView::DefaultTextSize()), textFlags_(textFlags) {}

UI_TextControlBase::~UI_TextControlBase() = default;

// The text interface is not a node and has no log of its own, so the entry goes to the control
// that carries it. UI_Node names this class as a friend, which is what makes the protected Record
// reachable here.
void UI_TextControlBase::RecordText(const char* method, std::initializer_list<std::string> args) const {
    owner_->Record(method, args);
}

void UI_TextControlBase::SetFontSize(float size) {
    // Recording comes before the assignment, here and in the other setters. Record can fail on an
    // injected failure, and the member must then still hold its old value.
    ZUNHOST_RECORD(RecordText, "SetFontSize", number(size));
    fontSize_ = size;
}

// The text flags are not consulted, so a control made with flags 0 logs and keeps a label in the
// same way.
void UI_TextControlBase::SetLabelText(const UTF16String& label) {
    ZUNHOST_RECORD(RecordText, "SetLabelText", text(label));
    labelText_ = label;
}

// --- Buttons

UI_Button::UI_Button(const char* className) : UI_ControlView(className), cornerRadius_(GetDefaultCornerRadius()) {}
UI_Button::~UI_Button() = default;

void UI_Button::SetDefaultAppearance(bool isDefault) {
    ZUNHOST_RECORD(Record, "SetDefaultAppearance", boolean(isDefault));
    defaultAppearance_ = isDefault;
}

// Also the radius that a new button starts with, because the constructor reads it from here. A
// change moves the initial value of every button class in this file.
float UI_Button::GetDefaultCornerRadius() { return 4.0f; }

void UI_Button::SetCornerRadius(float radius) {
    ZUNHOST_RECORD(Record, "SetCornerRadius", number(radius));
    cornerRadius_ = radius;
}

PointT<float> UI_Button::GetContentOffset() const { return PointT<float>(0, 0); }

// The button hands itself over as the owner, so font and label calls appear in the same log as its
// own calls, in the order they were made. Flags 0 leave the label bit clear.
UI_TextButton::UI_TextButton() : UI_Button("UI_TextButton"), UI_TextControlBase(*this, 0) {}
UI_TextButton::~UI_TextButton() = default;

void UI_TextButton::SetText(const UTF16String& t) {
    ZUNHOST_RECORD(Record, "SetText", text(t));
    text_ = t;
}

// Measures the text and size passed in, not those of an existing button. The example text gives 36
// + 24 = 60 by 22; the height stays 22 at any font size.
PointT<float> UI_TextButton::UI_GetRecommendedSize(const vizmo::SupplierInterface* supplier, const UTF16String& t,
                                                   float size) {
    requireSupplier(supplier, "UI_TextButton::UI_GetRecommendedSize");
    return PointT<float>(widthOf(t, size) + 24, 22);
}

UI_HotTextButton::UI_HotTextButton() : UI_Button("UI_HotTextButton"), UI_TextControlBase(*this, 0) {}
UI_HotTextButton::~UI_HotTextButton() = default;

void UI_HotTextButton::SetText(const UTF16String& t) {
    ZUNHOST_RECORD(Record, "SetText", text(t));
    text_ = t;
}

// Unlike UI_TextButton, this measures the button's own text and font size, so SetText and
// SetFontSize must come first to have an effect. The example text gives 36 + 8 = 44 by 18.
PointT<float> UI_HotTextButton::UI_GetRecommendedSize(const vizmo::SupplierInterface* supplier) const {
    requireSupplier(supplier, "UI_HotTextButton::UI_GetRecommendedSize");
    return PointT<float>(widthOf(text_, GetFontSize()) + 8, 18);
}

UI_Checkbox::UI_Checkbox() : UI_ControlView("UI_Checkbox"), UI_TextControlBase(*this, kTakesLabel) {}
UI_Checkbox::~UI_Checkbox() = default;

void UI_Checkbox::SetValue(CheckboxValue value) {
    // Enum values are logged as their integers, so renumbering an enumerator changes the expected
    // log entries.
    ZUNHOST_RECORD(Record, "SetValue", std::to_string(static_cast<int>(value)));
    value_ = value;
}

void UI_Checkbox::SetText(const UTF16String& t) {
    ZUNHOST_RECORD(Record, "SetText", text(t));
    text_ = t;
}

UI_RadioButton::UI_RadioButton() : UI_ControlView("UI_RadioButton"), UI_TextControlBase(*this, kTakesLabel) {}

UI_RadioButton::UI_RadioButton(const UTF16String& t, RadioValue value)
    : UI_ControlView("UI_RadioButton"), UI_TextControlBase(*this, kTakesLabel), text_(t), value_(value) {
    // The text and value are already stored by the initializer list, and this single entry stands
    // for both: no SetText or SetValue entry is logged. The default constructor adds no entry of
    // this kind.
    ZUNHOST_RECORD(Record, "UI_RadioButton", text(t), std::to_string(static_cast<int>(value)));
}

UI_RadioButton::~UI_RadioButton() = default;

// Works like the text button's measure with other margins: the example text gives 36 + 18 = 54 by
// 16.
PointT<float> UI_RadioButton::UI_GetRecommendedSize(const vizmo::SupplierInterface* supplier, const UTF16String& t,
                                                    float size) {
    requireSupplier(supplier, "UI_RadioButton::UI_GetRecommendedSize");
    return PointT<float>(widthOf(t, size) + 18, 16);
}

// --- Picture buttons

UI_PictureButton::UI_PictureButton() : UI_Button("UI_PictureButton") {}
// Lets a derived button pass its own class name down to the node, as UI_LinkButton and
// UI_LockButton do, so that its tag and log name show the concrete class.
UI_PictureButton::UI_PictureButton(const char* className) : UI_Button(className) {}
UI_PictureButton::~UI_PictureButton() = default;

void UI_PictureButton::SetDisplayBorderAlways(bool always) {
    ZUNHOST_RECORD(Record, "SetDisplayBorderAlways", boolean(always));
    borderAlways_ = always;
}

// Independent of SetDisplayBorderAlways: setting one flag does not clear the other, and both can
// be true at once.
void UI_PictureButton::SetDisplayBorderNever(bool never) {
    ZUNHOST_RECORD(Record, "SetDisplayBorderNever", boolean(never));
    borderNever_ = never;
}

RectT<std::int32_t> UI_PictureButton::GetImageRect() const { return RectT<std::int32_t>(0, 0, 16, 16); }

UI_LinkButton::UI_LinkButton() : UI_PictureButton("UI_LinkButton") {}
UI_LinkButton::~UI_LinkButton() = default;

UI_LockButton::UI_LockButton() : UI_PictureButton("UI_LockButton") {}
UI_LockButton::~UI_LockButton() = default;

UI_PictureTextButton::UI_PictureTextButton() : UI_Button("UI_PictureTextButton") {}
UI_PictureTextButton::UI_PictureTextButton(const char* className) : UI_Button(className) {}
UI_PictureTextButton::~UI_PictureTextButton() = default;
RectT<std::int32_t> UI_PictureTextButton::GetImageRect() const { return RectT<std::int32_t>(0, 0, 16, 16); }

UI_DisclosureTriangleButton::UI_DisclosureTriangleButton() : UI_PictureTextButton("UI_DisclosureTriangleButton") {}
UI_DisclosureTriangleButton::~UI_DisclosureTriangleButton() = default;

// The triangle reports a 12 by 12 image where its base class reports 16 by 16.
RectT<std::int32_t> UI_DisclosureTriangleButton::GetImageRect() const { return RectT<std::int32_t>(0, 0, 12, 12); }

// --- Texts and edits

UI_StaticText::UI_StaticText() : UI_ControlView("UI_StaticText"), UI_TextControlBase(*this, kTakesLabel) {}
UI_StaticText::~UI_StaticText() = default;

void UI_StaticText::SetValue(const UTF16String& t) {
    ZUNHOST_RECORD(Record, "SetValue", text(t));
    value_ = t;
}

void UI_StaticText::SetAlignment(ControlAlignment alignment) {
    ZUNHOST_RECORD(Record, "SetAlignment", std::to_string(static_cast<int>(alignment)));
    alignment_ = alignment;
}

void UI_StaticText::SetIsMultiline(bool multiline) {
    ZUNHOST_RECORD(Record, "SetIsMultiline", boolean(multiline));
    multiline_ = multiline;
}

// Measures the value as one run of code units. The multiline setting and the alignment play no
// part, and the current font size does, so the result changes after SetFontSize.
float UI_StaticText::GetTextWidth() const { return widthOf(value_, GetFontSize()); }

UI_TextEdit::UI_TextEdit(zuncore::utility::Flags<unsigned long> options, EditTextAlignment alignment)
    : UI_TextEdit("UI_TextEdit", options, alignment) {}

UI_TextEdit::UI_TextEdit(const char* className, zuncore::utility::Flags<unsigned long> options,
                         EditTextAlignment alignment)
    : UI_ControlView(className), UI_TextControlBase(*this, 0), options_(options), alignment_(alignment) {
    // The class name serves as the method name of the entry. A derived edit that passes its own
    // name is therefore logged under that name, with the options first and the alignment second.
    ZUNHOST_RECORD(Record, className, std::to_string(options.Get()), std::to_string(static_cast<int>(alignment)));
}

UI_TextEdit::~UI_TextEdit() = default;

// Overwrites all three outputs. The size is the toolkit's default for control texts, not a size
// stored through SetFontSize.
void UI_TextEdit::GetFont(UTF16String& name, UTF16String& style, float& size) const {
    name = ui::GetFontName(ui::kControlTextKind);
    style.clear();
    size = UI_ControlView::DefaultTextSize();
}

UI_ClearButtonTextEdit::UI_ClearButtonTextEdit(zuncore::utility::Flags<unsigned long> options,
                                               EditTextAlignment alignment)
    : UI_TextEdit("UI_ClearButtonTextEdit", options, alignment) {}

UI_ClearButtonTextEdit::UI_ClearButtonTextEdit(const char* className, zuncore::utility::Flags<unsigned long> options,
                                               EditTextAlignment alignment)
    : UI_TextEdit(className, options, alignment) {}

UI_ClearButtonTextEdit::~UI_ClearButtonTextEdit() = default;

UI_SearchBox::UI_SearchBox(bool flag1, bool flag2)
    : UI_ClearButtonTextEdit("UI_SearchBox", 0, kEditAlignLeft), flag1_(flag1), flag2_(flag2) {
    // The UI_TextEdit constructor has already logged an entry named UI_SearchBox with options and
    // alignment. Clearing it before recording leaves one construction entry, which carries this
    // class's own two flags.
    ClearCalls();
    ZUNHOST_RECORD(Record, "UI_SearchBox", boolean(flag1), boolean(flag2));
}

UI_SearchBox::~UI_SearchBox() = default;

// Defines one setter for a value that number() can format. Adjacent literals join, so Name = Value
// on UI_Slider gives SetValue, logged as "SetValue". The macro stays defined because the sliders,
// the scroll bar and the image further down use it too.
#define ZUNHOST_NUMBER_SETTER(Class, Name, Type, member)                     \
    void Class::Set##Name(Type value) {                                      \
        ZUNHOST_RECORD(Record, "Set" #Name, number(value));                                \
        member = value;                                                      \
    }

// Both users pass the very control that inherits this interface, so the owner and the interface
// are parts of one object and end together.
UI_NumberFieldBase::UI_NumberFieldBase(ui::UI_Node& owner) : owner_(&owner) {}
UI_NumberFieldBase::~UI_NumberFieldBase() = default;

// Like the setter macro above, but it logs through the owner, as this interface is no node. The
// format argument names the function that turns the value into text: number for doubles,
// std::to_string for the integer DecimalPlaces.
#define ZUNHOST_FIELD_SETTER(Name, Type, member, format)                     \
    void UI_NumberFieldBase::Set##Name(Type value) {                         \
        ZUNHOST_RECORD(owner_->Record, "Set" #Name, format(value));                        \
        member = value;                                                      \
    }
// Each value is stored as given, with no comparison between them. After SetMaxValue(10),
// SetValue(12) keeps 12, so the setters may be called in any order.
ZUNHOST_FIELD_SETTER(Value, double, value_, number)
ZUNHOST_FIELD_SETTER(MinValue, double, minValue_, number)
ZUNHOST_FIELD_SETTER(MaxValue, double, maxValue_, number)
ZUNHOST_FIELD_SETTER(Increment, double, increment_, number)
ZUNHOST_FIELD_SETTER(DecimalPlaces, std::int32_t, decimalPlaces_, std::to_string)
#undef ZUNHOST_FIELD_SETTER

UI_NumberEdit::UI_NumberEdit(zuncore::utility::Flags<unsigned long> options)
    : UI_TextEdit("UI_NumberEdit", options, kEditAlignLeft), UI_NumberFieldBase(static_cast<ui::UI_Node&>(*this)) {
    // Drops the entry that the UI_TextEdit constructor logged under the same name with an
    // alignment, so that a number edit shows one construction entry with its options alone.
    ClearCalls();
    ZUNHOST_RECORD(Record, "UI_NumberEdit", std::to_string(options.Get()));
}

UI_NumberEdit::~UI_NumberEdit() = default;

UI_HotText::UI_HotText() : UI_HotText("UI_HotText") {}
UI_HotText::UI_HotText(const char* className) : UI_ControlView(className), UI_TextControlBase(*this, 0) {}
UI_HotText::~UI_HotText() = default;

void UI_HotText::SetText(const UTF16String& t) {
    ZUNHOST_RECORD(Record, "SetText", text(t));
    text_ = t;
}

// Not the same as SetLabelText of the text interface: this one fills textLabel_, the other
// labelText_, and the two are logged under different names.
void UI_HotText::SetTextLabel(const UTF16String& label) {
    ZUNHOST_RECORD(Record, "SetTextLabel", text(label));
    textLabel_ = label;
}

// The cast picks the constructor that takes a node. A plain *this would also match the interface's
// copy constructor, because the control derives from the interface as well; UI_NumberEdit casts
// for the same reason. UI_TextControlBase takes a second argument and needs no cast.
UI_HotTextNumber::UI_HotTextNumber() : UI_HotText("UI_HotTextNumber"), UI_NumberFieldBase(static_cast<ui::UI_Node&>(*this)) {}
UI_HotTextNumber::~UI_HotTextNumber() = default;

void UI_HotTextNumber::SetOverwritePostLabel(bool overwrite) {
    ZUNHOST_RECORD(Record, "SetOverwritePostLabel", boolean(overwrite));
    overwritePostLabel_ = overwrite;
}

// The two modifier increments live in this control, beside the plain increment held by
// UI_NumberFieldBase. Setting one changes neither of the others.
ZUNHOST_NUMBER_SETTER(UI_HotTextNumber, CmdModifierIncrement, double, cmdIncrement_)
ZUNHOST_NUMBER_SETTER(UI_HotTextNumber, ShiftModifierIncrement, double, shiftIncrement_)

UI_TextCrawl::UI_TextCrawl() : UI_ControlView("UI_TextCrawl") {}
UI_TextCrawl::~UI_TextCrawl() = default;

void UI_TextCrawl::SetCrawlText(const UTF16String& t) {
    ZUNHOST_RECORD(Record, "SetCrawlText", text(t));
    text_ = t;
}

// The crawl keeps a font size of its own and logs through its own Record, not through the text
// interface that the other text controls use.
void UI_TextCrawl::SetFontSize(float size) {
    ZUNHOST_RECORD(Record, "SetFontSize", number(size));
    fontSize_ = size;
}

// Defines a method whose value goes into the call log and nowhere else, so the log is the only
// place to read it back. Here Name is the full method name, "Set" included.
#define ZUNHOST_RECORD_ONLY(Class, Name)                                     \
    void Class::Name(float value) { ZUNHOST_RECORD(Record, #Name, number(value)); }
ZUNHOST_RECORD_ONLY(UI_TextCrawl, SetLineSpacing)
ZUNHOST_RECORD_ONLY(UI_TextCrawl, SetCrawlRate)
ZUNHOST_RECORD_ONLY(UI_TextCrawl, SetFadeInOutDistance)
ZUNHOST_RECORD_ONLY(UI_TextCrawl, SetInitialOffset)
ZUNHOST_RECORD_ONLY(UI_TextCrawl, SetPauseBeforeStart)
ZUNHOST_RECORD_ONLY(UI_TextCrawl, SetPauseBeforeRestart)

// --- Popups and lists

UI_Popup::UI_Popup(PopupType type, bool flag) : UI_Popup("UI_Popup", type, flag) {}

UI_Popup::UI_Popup(const char* className, PopupType type, bool flag)
    : UI_Button(className), UI_TextControlBase(*this, 0), type_(type) {
    // The flag is logged but not kept. As with the edits, the entry takes the class name handed
    // in, which is why derived popups clear it when they want other arguments shown.
    ZUNHOST_RECORD(Record, className, std::to_string(static_cast<int>(type)), boolean(flag));
}

UI_Popup::~UI_Popup() = default;

// Returns the zero-based position of the new item: 0 for the first, 1 for the second. Equal texts
// are not merged, so each call adds an entry and earlier positions stay valid.
int UI_Popup::AddItem(const UTF16String& item) {
    ZUNHOST_RECORD(Record, "AddItem", text(item));
    items_.push_back(item);
    return static_cast<int>(items_.size()) - 1;
}

void UI_Popup::SetPopupType(PopupType type) {
    ZUNHOST_RECORD(Record, "SetPopupType", std::to_string(static_cast<int>(type)));
    type_ = type;
}

// The widest item sets the width, and the height is fixed. Items of 4 and 10 units at size 12
// measure 24 and 60; with offset.x = 5 the result is 60 + 5 + 26 = 91 by 22. An empty list gives
// offset.x + 26. The unnamed parameters and offset.y have no influence.
PointT<float> UI_Popup::UI_GetRecommendedSize(const vizmo::SupplierInterface* supplier, const ItemList& items,
                                              float size, float, float, const PointT<float>& offset, bool) {
    requireSupplier(supplier, "UI_Popup::UI_GetRecommendedSize");
    float widest = 0;
    for (const auto& item : items) {
        widest = std::max(widest, widthOf(item, size));
    }
    return PointT<float>(widest + offset.x + 26, 22);
}

UI_PopupListBox::UI_PopupListBox(int width, int height)
    : UI_Popup("UI_PopupListBox", kPopupMenu, false), width_(width), height_(height) {
    // Replaces the popup type and flag logged by the base constructor with the width and height,
    // under the same entry name.
    ClearCalls();
    ZUNHOST_RECORD(Record, "UI_PopupListBox", std::to_string(width), std::to_string(height));
}

UI_PopupListBox::~UI_PopupListBox() = default;

// Clears the base entry without recording a new one, so the log starts out empty. The base has
// still recorded under this class's name, so a failure injected for that name takes effect before
// the clear.
UI_PicturePopup::UI_PicturePopup() : UI_Popup("UI_PicturePopup", kPopupMenu, false) { ClearCalls(); }
UI_PicturePopup::~UI_PicturePopup() = default;

void UI_PicturePopup::SetDisplayBorderAlways(bool always) {
    ZUNHOST_RECORD(Record, "SetDisplayBorderAlways", boolean(always));
    borderAlways_ = always;
}

void UI_PicturePopup::SetDisplayBorderNever(bool never) {
    ZUNHOST_RECORD(Record, "SetDisplayBorderNever", boolean(never));
    borderNever_ = never;
}

UI_ListBox::UI_ListBox(bool flag1, bool flag2, bool flag3, bool flag4)
    : UI_SubView("UI_ListBox"), flags_{flag1, flag2, flag3, flag4} {
    ZUNHOST_RECORD(Record, "UI_ListBox", boolean(flag1), boolean(flag2), boolean(flag3), boolean(flag4));
}

UI_ListBox::~UI_ListBox() = default;

// The flag is set only once the record has succeeded. A repeated call logs again and leaves the
// list box initialized.
void UI_ListBox::Init() {
    Record("Init");
    initialized_ = true;
}

bool UI_ListBox::Flag(int index) const {
    // Indexes run from 0 to 3 in constructor order: Flag(0) is flag1 and Flag(3) is flag4. Both -1
    // and 4 throw before the array is touched.
    if (index < 0 || index > 3) {
        throw std::out_of_range("UI_ListBox::Flag: index out of range");
    }
    return flags_[index];
}

UI_MultiColumnTree::UI_MultiColumnTree(unsigned long columns, float rowHeight)
    : UI_SubView("UI_MultiColumnTree"), columns_(columns), rowHeight_(rowHeight) {
    ZUNHOST_RECORD(Record, "UI_MultiColumnTree", std::to_string(columns), number(rowHeight));
}

UI_MultiColumnTree::~UI_MultiColumnTree() = default;

// --- Quantities and decorations

UI_ProgressBar::UI_ProgressBar() : UI_ControlView("UI_ProgressBar") {}
UI_ProgressBar::~UI_ProgressBar() = default;

// Both counts are kept raw and no ratio is formed, so a total of 0 causes no division, and an
// amount above the total is stored unchanged.
void UI_ProgressBar::SetProgress(std::uint32_t amount, std::uint32_t total) {
    ZUNHOST_RECORD(Record, "SetProgress", std::to_string(amount), std::to_string(total));
    amount_ = amount;
    total_ = total;
}

// The empty parentheses after extent_ value-initialize the pair, so both ends are 0 until
// SetExtent is called.
template <class T>
UI_SliderT<T>::UI_SliderT(const char* className) : UI_ControlView(className), extent_() {}

template <class T>
UI_SliderT<T>::~UI_SliderT() = default;

// The ends are stored in the order given, without sorting or checking that the first is the
// smaller.
template <class T>
void UI_SliderT<T>::SetExtent(const std::pair<T, T>& extent) {
    ZUNHOST_RECORD(Record, "SetExtent", number(extent.first), number(extent.second));
    extent_ = extent;
}

// The template's members are defined in this source file, so other translation units can link only
// against the instantiations listed here. A slider over another type needs its own line.
template class UI_SliderT<double>;
template class UI_SliderT<float>;

UI_Slider::UI_Slider(SliderDirection direction, bool flag) : UI_SliderT<double>("UI_Slider"), direction_(direction) {
    // The direction is kept and logged, while the flag is only logged.
    ZUNHOST_RECORD(Record, "UI_Slider", std::to_string(static_cast<int>(direction)), boolean(flag));
}

UI_Slider::~UI_Slider() = default;
// The value is not limited to the extent: with an extent of 0 to 10, SetValue(15) keeps 15.
ZUNHOST_NUMBER_SETTER(UI_Slider, Value, double, value_)

float UI_Slider::GetDefaultDoublePointerSize(SliderDirection, bool) { return 16.0f; }

UI_ScrollBar::UI_ScrollBar(zuncore::utility::Flags<unsigned long> options)
    : UI_SliderT<float>("UI_ScrollBar"), options_(options), value_() {
    ZUNHOST_RECORD(Record, "UI_ScrollBar", std::to_string(options.Get()));
}

UI_ScrollBar::~UI_ScrollBar() = default;

// A scroll bar's value is a pair, where UI_Slider has a single number, so the setter macro does
// not fit and the method is written out.
void UI_ScrollBar::SetValue(const std::pair<float, float>& value) {
    ZUNHOST_RECORD(Record, "SetValue", number(value.first), number(value.second));
    value_ = value;
}

ZUNHOST_NUMBER_SETTER(UI_ScrollBar, PageSize, float, pageSize_)
ZUNHOST_NUMBER_SETTER(UI_ScrollBar, LineSize, float, lineSize_)

void UI_ScrollBar::SetBackgroundClickBehavior(int behavior) {
    ZUNHOST_RECORD(Record, "SetBackgroundClickBehavior", std::to_string(behavior));
    clickBehavior_ = behavior;
}

UI_Divider::UI_Divider() : UI_ControlView("UI_Divider") {}
UI_Divider::~UI_Divider() = default;

UI_StaticImage::UI_StaticImage() : UI_ControlView("UI_StaticImage") {}
UI_StaticImage::~UI_StaticImage() = default;
ZUNHOST_NUMBER_SETTER(UI_StaticImage, Alpha, float, alpha_)

// --- Framed containers and the swatch

UI_OutlineBox::UI_OutlineBox() : UI_Container("UI_OutlineBox") {}
UI_OutlineBox::~UI_OutlineBox() = default;

// The rectangle only holds four separate distances in the order left, top, right, bottom; it does
// not describe an area.
void UI_OutlineBox::SetInset(float left, float top, float right, float bottom) {
    ZUNHOST_RECORD(Record, "SetInset", number(left), number(top), number(right), number(bottom));
    inset_ = RectT<float>(left, top, right, bottom);
}

void UI_OutlineBox::SetLocalClipRect(const RectT<float>& rect) {
    ZUNHOST_RECORD(Record, "SetLocalClipRect", zunhost::rect(rect));
    clip_ = rect;
}

UI_RadioGroup::UI_RadioGroup(bool showBorder) : UI_Container("UI_RadioGroup"), showBorder_(showBorder) {
    ZUNHOST_RECORD(Record, "UI_RadioGroup", boolean(showBorder));
}

UI_RadioGroup::~UI_RadioGroup() = default;

UI_Swatch::UI_Swatch() : UI_ControlView("UI_Swatch") {}
UI_Swatch::~UI_Swatch() = default;

void UI_Swatch::SetDisplayInset(bool inset) {
    ZUNHOST_RECORD(Record, "SetDisplayInset", boolean(inset));
    displayInset_ = inset;
}

void UI_Swatch::SetSwatchCursor(int cursor) {
    ZUNHOST_RECORD(Record, "SetSwatchCursor", std::to_string(cursor));
    cursor_ = cursor;
}

// Logs the components in the order red, green, blue, alpha and keeps them as they come, without
// clamping to the range from 0 to 1.
void UI_Swatch::SetValue(const vizmo::UnManagedRGBA& colour) {
    ZUNHOST_RECORD(Record, "SetValue", number(colour.r), number(colour.g), number(colour.b), number(colour.alpha));
    colour_ = colour;
}

void UI_Swatch::SetBorderState(int state) {
    ZUNHOST_RECORD(Record, "SetBorderState", std::to_string(state));
    borderState_ = state;
}

// --- Tabs and panels

UI_TabView::UI_TabView() : UI_SubView("UI_TabView") {}
UI_TabView::~UI_TabView() = default;

void UI_TabView::SetName(const UTF16String& name) {
    ZUNHOST_RECORD(Record, "SetName", text(name));
    name_ = name;
}

UI_TabContainer::UI_TabContainer() : UI_Container("UI_TabContainer") {}
UI_TabContainer::~UI_TabContainer() = default;

void UI_TabContainer::AddTab(const boost::intrusive_ptr<UI_TabView>& page) {
    // Checked first because the log entry below reads the page's tag. A refused call leaves
    // neither a log entry nor a child.
    if (!page) {
        throw std::invalid_argument("AddTab: no page");
    }
    // The tag is used even when the page has a node ID, so the entry has the form
    // "UI_TabView#<serial>" and names exactly one page.
    ZUNHOST_RECORD(Record, "AddTab", page->Tag());
    ChildPushBack(page);
}

UI_PanelContainer::UI_PanelContainer() : UI_Container("UI_PanelContainer") {}
UI_PanelContainer::~UI_PanelContainer() = default;

// Follows the same steps as UI_TabContainer::AddTab. The two containers share no tab base class,
// so a change to the rules for pages has to be made in both.
void UI_PanelContainer::AddTab(const boost::intrusive_ptr<UI_TabView>& page) {
    if (!page) {
        throw std::invalid_argument("AddTab: no page");
    }
    ZUNHOST_RECORD(Record, "AddTab", page->Tag());
    ChildPushBack(page);
}

void UI_PanelContainer::SetSelectionControlSize(const PointT<float>& size) {
    ZUNHOST_RECORD(Record, "SetSelectionControlSize", zunhost::point(size));
    selectionSize_ = size;
}

} // namespace controls
} // namespace zunui
