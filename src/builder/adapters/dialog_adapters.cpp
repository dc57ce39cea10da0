/*
 * Builds the dialog window, plain sub-views and arrangement views from script parameters, and
 * passes sizes between them and the layout engine. Each constructor creates its control,
 * configures it and then hands it on: the dialog goes to the layout context, while the other two
 * are attached to their parent and registered with the token. Measuring comes before placing, and
 * for an arrangement it also switches on the arranging that the constructor left off. The dialog
 * treats the engine's lengths as something to grow to, whereas the other two overwrite them with
 * their own.
 */
#include "builder/adapters/dialog_adapters.hpp"

#include <algorithm>
#include <cmath>

#include "builder/adapters/adapter_support.hpp"
#include "builder/adapters/attribute_readers.hpp"
#include "builder/adapters/keyword_names.hpp"
#include "builder/layout_context.hpp"
#include "builder/widget_node.hpp"
#include "zunlumo/UI_LumoDialog.hpp"
#include "zunui/ui/UI_ArrangementView.hpp"

namespace zunlumo {

namespace {

using PointF = zuncore::geom::PointT<float>;

// The token must carry a context, since the pointer is used without a check. A const token still
// gives a context that can be changed, which the dialog needs to store itself there.
LayoutContext& ContextOf(const FactoryToken& token) { return *token.context; }

// The whole-pixel span that a float rectangle covers along one side.
std::int32_t Span(float start, float length) {
    // Rounding both ends outwards counts pixels that are only partly covered: start 0.5 and length
    // 10 give ceil(10.5) - floor(0.5) = 11, where rounding the length alone would give 10. The
    // subtraction runs in 64 bits because two clamped ints can differ by more than an int holds.
    return Saturate(std::int64_t{ClampToInt(std::ceil(start + length))} -
                    ClampToInt(std::floor(start)));
}

}  // namespace

// ---- dialog ----------------------------------------------------------------

UI_LumoDialogAdapter::UI_LumoDialogAdapter(const vantle::dictionary_t& params,
                                           const WidgetNode& /*parent*/, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_dialog) {
    // Localizing changes the string in place, so it works on a copy and the script's name stays as
    // it was.
    UTF16String title = name;
    LocalizeString(title);
    const bool canResize = ReadIsText(params, "canResize");
    const bool resizeChildren = ReadIsText(params, "resizeChildren");
    // Cancelling is on by default. Only the exact text "true" keeps it on; "True" or "1" turns it
    // off.
    std::string allowCancel = "true";
    ReadString(params, "allowCancel", allowCancel);

    LayoutContext& context = ContextOf(token);
    // The parent node comes from the context, not from the constructor's parent argument, which
    // the dialog leaves unused.
    control.reset(new UI_LumoDialog(context.GetDrawSupplier(), title, PointF(100, 100),
                                    PointF(100, 50), canResize, context.GetParentNode(), true,
                                    false, true, true));
    control->UI_SetNodeID(zuncore::utility::UTF16to8(identifier));
    control->SetResizeChildren(resizeChildren);
    control->SetAllowCancel(allowCancel == "true");
    // Done last, so whoever takes the dialog from the context finds its ID and flags already set.
    context.SetDialog(control);
}

UI_LumoDialogAdapter::~UI_LumoDialogAdapter() {
    // The dialog lets go of every control before the adapter lets go of it.
    if (control) control->GetContentContainer()->DeleteChildren();
    // This drops only the adapter's own reference; the dialog itself goes when its last owner
    // does.
    control.reset();
}

// The lengths must be set on entry, because each is raised to the dialog's current span and never
// lowered. With 300 coming in and a dialog spanning 250, the result stays 300.
void UI_LumoDialogAdapter::measure(vantle::extents_t& extents) {
    const RectF r = control->UI_GetLocalRectF(false);
    Horizontal(extents).length = std::max(Horizontal(extents).length, Span(r.x, r.width));
    Vertical(extents).length = std::max(Vertical(extents).length, Span(r.y, r.height));
}

// The engine's position moves only the content container inside the window. The chosen size goes
// to the content, the container and the minimum size alike, and Position runs last so that it
// works with the final size.
void UI_LumoDialogAdapter::place(const vantle::place_data_t& place) {
    const zuncore::geom::RectT<std::int32_t> r = control->UI_GetLocalRect(false);
    // Each side takes the larger value on its own: 300 by 40 from the engine and a current 250 by
    // 60 give 300 by 60.
    const std::int32_t w = std::max(Horizontal(place).length, r.width);
    const std::int32_t h = std::max(Vertical(place).length, r.height);
    const PointF size(static_cast<float>(w), static_cast<float>(h));
    control->SetContentSize(size);
    control->GetContentContainer()->UI_SetLocalRectF(
        MakeRect(Horizontal(place).position, Vertical(place).position, w, h));
    control->SetMinimumSize(size);
    control->Position();
}

// ---- sub-view --------------------------------------------------------------

UI_LumoSubViewAdapter::UI_LumoSubViewAdapter(const vantle::dictionary_t& params,
                                             const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_subview) {
    control.reset(new zunui::ui::UI_SubView());
    // The script's minimum size is the starting frame, from which measure later works.
    SetFrame(*control, minWidth, minHeight);
    SetNode(*control);
    CreateLabel(parent, token);
    CreateUnits(parent, token);
    Attach(parent, token, control);
    Register(token, control);
}

UI_LumoSubViewAdapter::~UI_LumoSubViewAdapter() { control.reset(); }

void UI_LumoSubViewAdapter::measure(vantle::extents_t& extents) {
    RectF r = control->UI_GetLocalRectF(false);
    // The leading space is added before rounding, so a total width of 80.25 is reported as 81 and
    // nothing is cut off.
    AddLeadingSpace(r);
    Horizontal(extents).length = ClampToInt(std::ceil(r.width));
    Vertical(extents).length = ClampToInt(std::ceil(r.height));
    // Read afresh because r now includes the leading space, while the label and units are measured
    // against the view's own rectangle.
    RectF own = control->UI_GetLocalRectF(false);
    MeasureLabelAndUnits(extents, own, zunui::controls::UI_ControlView::DefaultTextSize(), 20);
}

void UI_LumoSubViewAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- arrangement -------------------------------------------------------------

namespace {

using Group = zunui::arrange::DynamicGroup;

// The group's spacings and margins, in the order they are read.
struct GroupMeasure {
    // The script parameter's name. The two member pointers below let one loop read, compare and
    // set every entry.
    const char* key;
    float (Group::*get)() const;
    void (Group::*set)(float);
};
constexpr GroupMeasure group_measures[] = {
    {"horizontalSpacing", &Group::GetHorizontalSpacing, &Group::SetHorizontalSpacing},
    {"verticalSpacing", &Group::GetVerticalSpacing, &Group::SetVerticalSpacing},
    {"leftMargin", &Group::GetLeftMargin, &Group::SetLeftMargin},
    {"rightMargin", &Group::GetRightMargin, &Group::SetRightMargin},
    {"topMargin", &Group::GetTopMargin, &Group::SetTopMargin},
    {"bottomMargin", &Group::GetBottomMargin, &Group::SetBottomMargin},
};

// The word list does not own its array, which lives only as long as the object it was written in,
// so a copy of this struct must not outlive the original.
struct GroupAlignment {
    const char* key;
    std::initializer_list<TextChoice> words;
    int (Group::*get)() const;
    void (Group::*set)(int);
};

}  // namespace

UI_LumoArrangementAdapter::UI_LumoArrangementAdapter(const vantle::dictionary_t& params,
                                                     const WidgetNode& parent,
                                                     const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_arrangement) {
    control.reset(new zunui::ui::UI_ArrangementView());
    // One object serves as both a sub-view and a group; these references choose which side of it a
    // call goes to.
    zunui::ui::UI_SubView& node = *control;
    Group& group = *control;
    node.UI_Show(true);

    group.SetArrangementType(ReadChoice(params, "arrangementType",
                                        {{"row", 0},
                                         {"column", 1},
                                         {"flipping", 2},
                                         {"horizontalWrapping", 3},
                                         {"verticalWrapping", 4},
                                         {"autoLayout", 5}},
                                        5),
                             nullptr);
    control->EnableSeparators(ReadIsText(params, "hasSeparators"));

    for (const GroupMeasure& measure : group_measures) {
        // A measure the script leaves out counts as 0 and not as the group's current value: a left
        // margin of 4 with no "leftMargin" given is set to 0.
        float value = 0;
        ReadFloat(params, measure.key, value);
        if (value != (group.*measure.get)()) {
            (group.*measure.set)(value);
            group.Invalidate();
        }
    }

    const GroupAlignment alignments[] = {
        {"horizontalAlignment", {{"left", 0}, {"center", 1}, {"right", 2}},
         &Group::GetHorizontalAlignment, &Group::SetHorizontalAlignment},
        {"verticalAlignment", {{"top", 0}, {"center", 1}, {"bottom", 2}},
         &Group::GetVerticalAlignment, &Group::SetVerticalAlignment},
    };
    for (const GroupAlignment& alignment : alignments) {
        // The fallback 0 means left or top. In both directions "center" is 1, and "right" and
        // "bottom" are 2.
        const int code = ReadChoice(params, alignment.key, alignment.words, 0);
        if (code != (group.*alignment.get)()) {
            (group.*alignment.set)(code);
            // Runs only after a real change, so a script that repeats the current alignment costs
            // no rearranging.
            group.Rearrange();
        }
    }

    SetNodeID(node);
    node.UI_SetLayoutBinding(zuncore::utility::Flags<unsigned char>(bindFlags));
    // This text only shows whether the script gave the key at all; the value applied is
    // layoutChildren. Without the key the view keeps its own setting.
    std::string layoutFlag;
    if (ReadString(params, "layoutChildren", layoutFlag) && !layoutFlag.empty())
        node.UI_SetLayoutsChildren(layoutChildren);
    // Arranging stays off until measure turns it on, so children added in between do not set it
    // off.
    group.EnableArrangement(false);

    // Making a second owner from a raw pointer works because the count is inside the object and is
    // shared with control.
    const NodePtr asNode(&node);
    Attach(parent, token, asNode);
    Register(token, asNode);
}

UI_LumoArrangementAdapter::~UI_LumoArrangementAdapter() { control.reset(); }

void UI_LumoArrangementAdapter::measure(vantle::extents_t& extents) {
    Group& group = *control;
    // Arranging must be on before the best size is asked for, and it stays on afterwards. The
    // children have to be attached by then to count in the size.
    group.EnableArrangement(true);
    const zuncore::geom::PointT<float> best = group.BestSize();
    Horizontal(extents).length = ClampToInt(std::ceil(best.x));
    Vertical(extents).length = ClampToInt(std::ceil(best.y));
}

// The engine's rectangle is not used and the view's own is not set here; the call only makes the
// view lay out its children.
void UI_LumoArrangementAdapter::place(const vantle::place_data_t& /*place*/) {
    zunui::ui::UI_SubView& node = *control;
    node.UI_LayoutChildren(PointF(0, 0), PointF(0, 0));
}

}  // namespace zunlumo
