// Popups, the popup list box, the picture popup, the list box and the tree.
// Stand-in metrics: a text is 0.5 x size wide per code unit (6 at the default size
// 12); a popup recommends (widest item + content offset 0 + 26, 22); a baseline lies
// at height / 2 + size / 3 (14 in a 20-high box at 12, 15 in a 22-high one).

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "adapter_fixture.hpp"
#include "builder/adapters/generic_creator.hpp"
#include "builder/adapters/popup_adapters.hpp"
#include "builder/view_creators.hpp"
#include "builder/test_host.hpp"

namespace zunlumo {
namespace test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using zunui::controls::UI_Popup;

// The largest length a 32-bit slice can hold. The saturation cases expect exactly this value when
// a minimum width or a frame reaches or passes it, so a sum that wrapped to a negative length
// would fail them.
const std::int32_t big = std::numeric_limits<std::int32_t>::max();

// slice[0] is the horizontal direction and slice[1] the vertical one. Guide sets are compared as
// text, so "{15}" is one guide at 15 and "{}" is no guide. The checks are EXPECT, not ASSERT, so a
// wrong width does not hide a wrong guide in the same case.
void ExpectMeasured(const vantle::extents_t& e, const Measured& expected, const char* what) {
    EXPECT_EQ(e.slice[0].length, expected.width) << what;
    EXPECT_EQ(e.slice[1].length, expected.height) << what;
    EXPECT_EQ(Show(e.slice[0].guide_set), expected.hGuides) << what;
    EXPECT_EQ(Show(e.slice[1].guide_set), expected.vGuides) << what;
}

// Measures from freshly made extents. A test that needs an incoming length, such as TreeMeasure,
// has to fill its own extents and call ExpectMeasured directly.
template <typename Adapter>
void ExpectMeasure(Adapter& adapter, const Measured& expected, const char* what) {
    vantle::extents_t e;
    adapter.measure(e);
    ExpectMeasured(e, expected, what);
}

// The node through which child views reach the adapter's control.
template <typename Adapter>
WidgetNode NodeOf(const Adapter& adapter) {
    // The node carries the control itself beside the kind and the scoped identifier. That lets an
    // item reach its own popup even when two popups share an identifier.
    return WidgetNode(vantle::lumo_t::iterator(), WidgetTag{adapter.kind, adapter.identifier}, nullptr,
                      NodePtr(adapter.control));
}

// Converts the items to narrow strings, so that they can be matched against plain literals and a
// mismatch prints readably.
std::vector<std::string> Items(const UI_Popup& popup) {
    std::vector<std::string> items;
    for (const UTF16String& item : popup.GetItems()) items.push_back(Narrow(item));
    return items;
}

// The "(" is part of the compared prefix, so a method name has to match in full: asking for
// "UI_Show" does not accept a recorded call whose name merely begins that way. A recorded call
// shorter than the prefix compares unequal.
bool Called(const NodePtr& control, const std::string& method) {
    for (const std::string& call : control->Calls())
        if (call.compare(0, method.size() + 1, method + "(") == 0) return true;
    return false;
}

using PopupsTest = AdapterFixture;

// ---- construction ------------------------------------------------------------

TEST_F(PopupsTest, ConstructionCallsInOrder) {
    // Shared by the cases that override the defaults. Both focus flags are "false" here, which
    // shows as SetWantsKeyboardFocus(false) in the adapters that make that call, and bindRight on
    // its own shows as layout binding 4.
    const vantle::dictionary_t sized = Args({{"identifier", Text("p")}, {"minWidth", Number(80)},
                                             {"minHeight", Number(24)}, {"focus", Text("false")},
                                             {"wantsFocus", Text("false")}, {"layoutChildren", Text("true")},
                                             {"bindRight", Text("true")}});
    // Each make returns only the control, since the adapter is a temporary that ends with the
    // return statement. The expected list is the full record of calls, so a call that is added,
    // dropped or moved in an adapter's constructor breaks its case.
    const struct {
        const char* what;
        std::function<NodePtr()> make;
        std::vector<std::string> calls;
    } cases[] = {
        {"popup: minWidth 0 becomes 60",
         [&] { return NodePtr(UI_LumoPopupAdapter(Args({{"identifier", Text("p")}}), BoxNode(), token).control); },
         {"UI_Popup(0, false)", "UI_SetLocalRectF({0, 0, 60, 20})", "SetWantsKeyboardFocus(true)",
          "UI_SetNodeID(\"p\")", "UI_Show(true)", "UI_SetLayoutsChildren(false)", "UI_SetLayoutBinding(0)"}},
        {"popup: the script's sizes and flags",
         [&] { return NodePtr(UI_LumoPopupAdapter(sized, BoxNode(), token).control); },
         {"UI_Popup(0, false)", "UI_SetLocalRectF({0, 0, 80, 24})", "SetWantsKeyboardFocus(false)",
          "UI_SetNodeID(\"p\")", "UI_Show(true)", "UI_SetLayoutsChildren(true)", "UI_SetLayoutBinding(4)"}},
        {"popup list box: list 40 by 200, popup type 2 inside the node step",
         [&] { return NodePtr(UI_LumoPopupListBoxAdapter(Args({{"identifier", Text("p")}}), BoxNode(), token).control); },
         {"UI_PopupListBox(40, 200)", "UI_SetLocalRectF({0, 0, 60, 20})", "SetWantsKeyboardFocus(true)",
          "UI_SetNodeID(\"p\")", "UI_Show(true)", "SetPopupType(2)", "UI_SetLayoutsChildren(false)",
          "UI_SetLayoutBinding(0)"}},
        {"popup list box: the script's sizes and flags",
         [&] { return NodePtr(UI_LumoPopupListBoxAdapter(sized, BoxNode(), token).control); },
         {"UI_PopupListBox(40, 200)", "UI_SetLocalRectF({0, 0, 80, 24})", "SetWantsKeyboardFocus(false)",
          "UI_SetNodeID(\"p\")", "UI_Show(true)", "SetPopupType(2)", "UI_SetLayoutsChildren(true)",
          "UI_SetLayoutBinding(4)"}},
        {"popup list box: list size truncated",
         [&] {
             // 80.9 has to arrive as 80, cut and not rounded to 81. The popup's own frame keeps 60
             // by 20, because the list size and the frame size are separate parameters.
             return NodePtr(UI_LumoPopupListBoxAdapter(Args({{"identifier", Text("p")},
                                                             {"popupListBoxWidth", Number(120)},
                                                             {"popupListBoxHeight", Number(80.9)}}),
                                                       BoxNode(), token)
                                .control);
         },
         {"UI_PopupListBox(120, 80)", "UI_SetLocalRectF({0, 0, 60, 20})", "SetWantsKeyboardFocus(true)",
          "UI_SetNodeID(\"p\")", "UI_Show(true)", "SetPopupType(2)", "UI_SetLayoutsChildren(false)",
          "UI_SetLayoutBinding(0)"}},
        {"popup list box: list size as texts keeps the defaults",
         [&] {
             // A text that holds digits is not converted to a number: "120" and "80" count as
             // absent, and the list stays 40 by 200.
             return NodePtr(UI_LumoPopupListBoxAdapter(Args({{"identifier", Text("p")},
                                                             {"popupListBoxWidth", Text("120")},
                                                             {"popupListBoxHeight", Text("80")}}),
                                                       BoxNode(), token)
                                .control);
         },
         {"UI_PopupListBox(40, 200)", "UI_SetLocalRectF({0, 0, 60, 20})", "SetWantsKeyboardFocus(true)",
          "UI_SetNodeID(\"p\")", "UI_Show(true)", "SetPopupType(2)", "UI_SetLayoutsChildren(false)",
          "UI_SetLayoutBinding(0)"}},
        {"picture popup: no focus step, minWidth stays 0",
         [&] { return NodePtr(UI_LumoPicturePopupAdapter(sized, BoxNode(), token).control); },
         {"UI_SetLocalRectF({0, 0, 80, 24})", "UI_SetNodeID(\"p\")", "UI_Show(true)", "UI_SetLayoutsChildren(true)",
          "UI_SetLayoutBinding(4)"}},
        {"picture popup: defaults",
         [&] { return NodePtr(UI_LumoPicturePopupAdapter(Args({{"identifier", Text("p")}}), BoxNode(), token).control); },
         {"UI_SetLocalRectF({0, 0, 0, 20})", "UI_SetNodeID(\"p\")", "UI_Show(true)", "UI_SetLayoutsChildren(false)",
          "UI_SetLayoutBinding(0)"}},
        {"list box: node ID first, Init after the frame",
         [&] { return NodePtr(UI_LumoListBoxAdapter(sized, BoxNode(), token).control); },
         {"UI_ListBox(true, false, false, false)", "UI_SetNodeID(\"p\")", "UI_SetLocalRectF({0, 0, 80, 24})", "Init()",
          "UI_Show(true)", "UI_SetLayoutsChildren(true)", "UI_SetLayoutBinding(4)"}},
        {"multi-column tree: one column, rows of 18",
         [&] { return NodePtr(UI_LumoMultiColumnTreeAdapter(sized, BoxNode(), token).control); },
         {"UI_MultiColumnTree(1, 18)", "UI_SetLocalRectF({0, 0, 80, 24})", "UI_SetNodeID(\"p\")", "UI_Show(true)",
          "UI_SetLayoutsChildren(true)", "UI_SetLayoutBinding(4)"}},
    };
    // The controls of all cases gather in the same fixture box. The checks therefore look at the
    // returned control and its parent, not at the box's children.
    for (const auto& c : cases) {
        const NodePtr control = c.make();
        EXPECT_THAT(control->Calls(), ElementsAreArray(c.calls)) << c.what;
        EXPECT_EQ(control->Parent(), box.get()) << c.what;
    }
}

// The adapters are built from empty parameters, so neither an identifier nor a size is needed for
// construction to succeed.
TEST_F(PopupsTest, KindsAndControls) {
    const vantle::dictionary_t none = Args({});
    EXPECT_EQ(UI_LumoPopupAdapter(none, BoxNode(), token).kind, keyword::zun_popup);
    EXPECT_EQ(UI_LumoPopupListBoxAdapter(none, BoxNode(), token).kind, keyword::zun_popup_listbox);
    EXPECT_EQ(UI_LumoPicturePopupAdapter(none, BoxNode(), token).kind, keyword::zun_picture_popup);
    EXPECT_EQ(UI_LumoListBoxAdapter(none, BoxNode(), token).kind, keyword::zun_listbox);
    EXPECT_EQ(UI_LumoMultiColumnTreeAdapter(none, BoxNode(), token).kind, keyword::zun_multi_column_tree);
    EXPECT_EQ(UI_LumoPopupListBoxAdapter(none, BoxNode(), token).control->GetPopupType(),
              zunui::controls::kPopupListBox);
    // Two edges of the list size: -7.9 is cut towards zero to -7, where rounding down would give
    // -8, and an explicit 0 is kept instead of being replaced by the default 200.
    const UI_LumoPopupListBoxAdapter sized(Args({{"popupListBoxWidth", Number(-7.9)}, {"popupListBoxHeight", Number(0)}}),
                                           BoxNode(), token);
    EXPECT_EQ(sized.control->ListWidth(), -7);
    EXPECT_EQ(sized.control->ListHeight(), 0);
}

// The border words are matched exactly, including case. A word, number or boolean that is not
// "never" or "always" makes no border call at all, so both flags stay false just as when the
// parameter is absent.
TEST_F(PopupsTest, DisplayBorder) {
    const struct {
        const char* what;
        vantle::any_regular_t value;
        // The expected state of the two border flags. No case sets both, so the loop below inserts
        // at most one extra call into the expected list.
        bool never, always;
    } cases[] = {
        {"never", Text("never"), true, false},
        {"always", Text("always"), false, true},
        {"capitalised", Text("Never"), false, false},
        {"another word", Text("sometimes"), false, false},
        {"a number", Number(1), false, false},
        {"a value boolean", vantle::any_regular_t(true), false, false},
    };
    for (const auto& c : cases) {
        UI_LumoPicturePopupAdapter a(Args({{"identifier", Text("pic")}, {"displayBorder", c.value}}), BoxNode(), token);
        EXPECT_EQ(a.control->DisplayBorderNever(), c.never) << c.what;
        EXPECT_EQ(a.control->DisplayBorderAlways(), c.always) << c.what;
        // Between the frame and the node step, when it is made at all.
        std::vector<std::string> expected = {"UI_SetLocalRectF({0, 0, 0, 20})", "UI_SetNodeID(\"pic\")", "UI_Show(true)",
                                             "UI_SetLayoutsChildren(false)", "UI_SetLayoutBinding(0)"};
        // begin() + 1 is the slot right after the frame call. For "never" the list becomes frame,
        // SetDisplayBorderNever(true), node ID, show, and then the two layout calls.
        if (c.never) expected.insert(expected.begin() + 1, "SetDisplayBorderNever(true)");
        if (c.always) expected.insert(expected.begin() + 1, "SetDisplayBorderAlways(true)");
        EXPECT_THAT(a.control->Calls(), ElementsAreArray(expected)) << c.what;
    }
    UI_LumoPicturePopupAdapter absent(Args({}), BoxNode(), token);
    EXPECT_FALSE(absent.control->DisplayBorderNever());
    EXPECT_FALSE(absent.control->DisplayBorderAlways());
}

// The first constructor argument is the horizontal flag, the second the checkbox flag. An absent
// or non-text direction gives horizontal, but a text has to be exactly "horizontal": "Horizontal"
// therefore yields false, the same as "vertical". Checkboxes need the exact text "true"; a boolean
// value does not count.
TEST_F(PopupsTest, ListBoxFlags) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        const char* constructor;
    } cases[] = {
        {"absent: horizontal, no checkboxes", Args({}), "UI_ListBox(true, false, false, false)"},
        {"horizontal", Args({{"direction", Text("horizontal")}}), "UI_ListBox(true, false, false, false)"},
        {"vertical", Args({{"direction", Text("vertical")}}), "UI_ListBox(false, false, false, false)"},
        {"capitalised direction", Args({{"direction", Text("Horizontal")}}), "UI_ListBox(false, false, false, false)"},
        {"direction not a text counts as absent", Args({{"direction", Number(0)}}),
         "UI_ListBox(true, false, false, false)"},
        {"checkboxes", Args({{"useCheckboxes", Text("true")}}), "UI_ListBox(true, true, false, false)"},
        {"checkboxes in capitals", Args({{"useCheckboxes", Text("TRUE")}}), "UI_ListBox(true, false, false, false)"},
        {"checkboxes as a value boolean", Args({{"useCheckboxes", vantle::any_regular_t(true)}}),
         "UI_ListBox(true, false, false, false)"},
        {"vertical with checkboxes", Args({{"direction", Text("vertical")}, {"useCheckboxes", Text("true")}}),
         "UI_ListBox(false, true, false, false)"},
    };
    for (const auto& c : cases) {
        UI_LumoListBoxAdapter a(c.params, BoxNode(), token);
        // The constructor is the first call a control records, so front() shows the flags without
        // tying this test to the calls that follow. ConstructionCallsInOrder checks those.
        EXPECT_EQ(a.control->Calls().front(), c.constructor) << c.what;
        EXPECT_TRUE(a.control->IsInitialized()) << c.what;
    }
}

// A build of its own per case: the first focus control of a build is kept.
struct Scratch {
    // The box is registered under the same identifier that Node() puts in its tag, so the parent
    // is known to the context before an adapter attaches anything to it.
    explicit Scratch(const zunui::vizmo::SupplierInterface* supplier) : context(u"scratch", supplier, nullptr) {
        box.reset(new zunui::ui::UI_SubView());
        context.RegisterControl(u"box", box);
    }
    // Stands for the parent view of the adapter under test, as BoxNode() does in the tests that
    // use the fixture's own context.
    WidgetNode Node() const {
        return WidgetNode(vantle::lumo_t::iterator(), WidgetTag{keyword::zun_subview, u"box"}, nullptr, box);
    }
    NodePtr box;
    LayoutContext context;
    // Made from the address of the context above. Members are initialised in the order of
    // declaration, so the context is complete by then. A Scratch is handed to the helpers by
    // reference, which keeps token and context together.
    FactoryToken token{&context};
};

// What a test still needs once the adapter is gone: the control and the two flags, copied out
// before MakeIn returns.
struct Made {
    NodePtr control;
    bool hasLabel, hasUnits;
};

// Gives every adapter type the same signature, so that a table can hold the instantiations as
// plain function pointers. The adapter ends on return, while the control is handed on in Made.
template <typename Adapter>
Made MakeIn(Scratch& scratch, const vantle::dictionary_t& params) {
    const Adapter a(params, scratch.Node(), scratch.token);
    return Made{a.control, a.hasLabel, a.hasUnits};
}

// Focus, first focus, label and units: the popup and the popup list box take all
// four, the other three none.
TEST_F(PopupsTest, FocusLabelAndUnitsPerAdapter) {
    // Every adapter gets all four requests. For the three that take none, the test shows that the
    // parameters are ignored without an error and leave no stray control behind.
    const vantle::dictionary_t params = Args({{"identifier", Text("v")}, {"label", Text("Name:")},
                                              {"units", Text("kg")}, {"setAsFocused", Text("true")}});
    const struct {
        const char* what;
        Made (*make)(Scratch&, const vantle::dictionary_t&);
        // One flag covers all the features, because in this table an adapter takes either all of
        // them or none. An adapter that took just some would need separate columns.
        bool takesAll;
    } cases[] = {
        {"popup", &MakeIn<UI_LumoPopupAdapter>, true},
        {"popup list box", &MakeIn<UI_LumoPopupListBoxAdapter>, true},
        {"picture popup", &MakeIn<UI_LumoPicturePopupAdapter>, false},
        {"list box", &MakeIn<UI_LumoListBoxAdapter>, false},
        {"tree", &MakeIn<UI_LumoMultiColumnTreeAdapter>, false},
    };
    for (const auto& c : cases) {
        // Every case uses the identifier "v", so a fresh context also keeps the look-ups below
        // from finding the label, units or control of an earlier case.
        Scratch scratch(&supplier);
        const Made made = c.make(scratch, params);
        EXPECT_EQ(made.hasLabel, c.takesAll) << c.what;
        EXPECT_EQ(made.hasUnits, c.takesAll) << c.what;
        EXPECT_EQ(Called(made.control, "SetWantsKeyboardFocus"), c.takesAll) << c.what;
        // For an adapter that does not take "setAsFocused", the expected focus control is an empty
        // pointer, since nothing else in this scratch build asks for the focus.
        EXPECT_EQ(scratch.context.GetFocusControl(), c.takesAll ? made.control : NodePtr()) << c.what;
        // Label and units are registered under the control's identifier with a suffix: "v" gives
        // "v_label" and "v_units".
        EXPECT_EQ(static_cast<bool>(scratch.context.FindControl(u"v_label")), c.takesAll) << c.what;
        EXPECT_EQ(static_cast<bool>(scratch.context.FindControl(u"v_units")), c.takesAll) << c.what;
        EXPECT_EQ(scratch.context.FindControl(u"v"), made.control) << c.what;
        // Label and units are attached before the control.
        ASSERT_EQ(scratch.box->Children().size(), c.takesAll ? 3u : 1u) << c.what;
        // With all parts present the children are label, units and control, so the control is the
        // last of three. Without them it is the only child and back() still finds it.
        EXPECT_EQ(scratch.box->Children().back(), made.control) << c.what;
    }
}

// A failing frame shows which adapters attach their control before its frame.
TEST_F(PopupsTest, AttachedBeforeOrAfterTheFrame) {
    // The label is there for the popup and the popup list box: the final count of live text
    // controls then shows that a constructor that throws does not leave one behind.
    const vantle::dictionary_t params = Args({{"identifier", Text("v")}, {"label", Text("Name:")}});
    const struct {
        const char* what;
        std::function<void()> make;
        // An empty list means that no child may be attached at all. Otherwise the list ends with
        // the failing frame call, because the call is recorded before the failure is thrown.
        std::vector<std::string> attached;  // the calls of the attached control, if any
    } cases[] = {
        {"popup", [&] { const UI_LumoPopupAdapter a(params, BoxNode(), token); }, {}},
        {"popup list box", [&] { const UI_LumoPopupListBoxAdapter a(params, BoxNode(), token); }, {}},
        {"picture popup", [&] { const UI_LumoPicturePopupAdapter a(params, BoxNode(), token); },
         {"UI_SetLocalRectF({0, 0, 0, 20})"}},
        {"list box", [&] { const UI_LumoListBoxAdapter a(params, BoxNode(), token); },
         {"UI_ListBox(true, false, false, false)", "UI_SetNodeID(\"v\")", "UI_SetLocalRectF({0, 0, 0, 20})"}},
        {"tree", [&] { const UI_LumoMultiColumnTreeAdapter a(params, BoxNode(), token); },
         {"UI_MultiColumnTree(1, 18)", "UI_SetLocalRectF({0, 0, 0, 20})"}},
    };
    for (const auto& c : cases) {
        // Arms a failure of the next UI_SetLocalRectF. It has to be set anew in each case,
        // directly before the adapter is made, so that no other control uses it up.
        zunui::testing::FailNext("UI_SetLocalRectF");
        try {
            c.make();
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const std::runtime_error& e) {
            // The message names the failing method, so a runtime_error from some other cause is
            // not mistaken for the injected one.
            EXPECT_STREQ(e.what(), "injected failure: UI_SetLocalRectF") << c.what;
        }
        if (c.attached.empty()) {
            EXPECT_TRUE(box->Children().empty()) << c.what;
        } else {
            // This one is an ASSERT because the next line indexes the first child.
            ASSERT_EQ(box->Children().size(), 1u) << c.what;
            EXPECT_THAT(box->Children()[0]->Calls(), ElementsAreArray(c.attached)) << c.what;
        }
        // Nothing is registered when the constructor fails before its last step.
        EXPECT_FALSE(context.FindControl(u"v")) << c.what;
        // Empties the shared box for the next case. Without this, the control left by the picture
        // popup would be counted in the list box case and the size check of 1 would fail.
        box->DeleteChildren();
    }
    EXPECT_EQ(zunui::testing::LiveNodes("UI_StaticText"), 0);
}

// ---- popup items -------------------------------------------------------------

TEST_F(PopupsTest, ItemsReachEveryPopupUnderItsScopedIdentifier) {
    // With the scope "outer" pushed, the popup "a" becomes "outer_a". The items have to arrive all
    // the same, through the node that NodeOf builds.
    context.PushScope(u"outer");
    zunui::testing::SetLocalizedText("$$$/p/Two=Two", u"Deux");
    // Adds one item without an identifier and one with an identifier and a localisable name. The
    // item keeps its plain "i" although the scope is pushed, while the popup's identifier gets the
    // prefix. The localised name has to reach the popup as "Deux", not as the text after the
    // equals sign.
    const auto addItems = [&](const WidgetNode& node) {
        CreatePopupItem(Args({{"name", Text("One")}}), node, token);
        const WidgetNode item = CreatePopupItem(Args({{"identifier", Text("i")}, {"name", Text("$$$/p/Two=Two")}}),
                                                node, token);
        EXPECT_EQ(item.kind, keyword::zun_popup_item);
        EXPECT_EQ(item.identifier, u"i");
    };
    UI_LumoPopupAdapter popup(Args({{"identifier", Text("a")}}), BoxNode(), token);
    UI_LumoPopupListBoxAdapter listPopup(Args({{"identifier", Text("b")}}), BoxNode(), token);
    UI_LumoPicturePopupAdapter picture(Args({{"identifier", Text("c")}}), BoxNode(), token);
    UI_LumoListBoxAdapter list(Args({{"identifier", Text("d")}}), BoxNode(), token);
    UI_LumoMultiColumnTreeAdapter tree(Args({{"identifier", Text("e")}}), BoxNode(), token);
    // All five adapters stay alive as locals, since NodeOf reads the kind, the identifier and the
    // control from them. The list box and the tree take part to show that an item under a control
    // that keeps no popup items does not throw.
    for (const WidgetNode& node : {NodeOf(popup), NodeOf(listPopup), NodeOf(picture), NodeOf(list), NodeOf(tree)})
        addItems(node);
    EXPECT_EQ(popup.identifier, u"outer_a");
    EXPECT_THAT(Items(*popup.control), ElementsAre("One", "Deux"));
    EXPECT_THAT(Items(*listPopup.control), ElementsAre("One", "Deux"));
    EXPECT_THAT(Items(*picture.control), ElementsAre("One", "Deux"));
    // Under the list box and the tree the items go nowhere and the build goes on.
}

// Both popups are called "p", and the look-up by identifier gives the first. If items were routed
// by that look-up, both would land in the first popup and the second would stay empty.
TEST_F(PopupsTest, ItemsOfASharedIdentifierGoToTheirOwnPopup) {
    UI_LumoPopupAdapter first(Args({{"identifier", Text("p")}}), BoxNode(), token);
    UI_LumoPopupAdapter second(Args({{"identifier", Text("p")}}), BoxNode(), token);
    // The second popup gets its item before the first does, so a rule such as "the popup made
    // last" or "in order of creation" would not pass by chance.
    CreatePopupItem(Args({{"name", Text("Meant for the second")}}), NodeOf(second), token);
    CreatePopupItem(Args({{"name", Text("Meant for the first")}}), NodeOf(first), token);
    EXPECT_THAT(Items(*first.control), ElementsAre("Meant for the first"));
    EXPECT_THAT(Items(*second.control), ElementsAre("Meant for the second"));
    // The host's look-up by identifier still finds the first.
    EXPECT_EQ(context.FindControl(u"p"), NodePtr(first.control));
}

// ---- popup measure and place (shared by the popup and the popup list box) ------

template <typename Adapter>
class PopupMeasureTest : public AdapterFixture {
protected:
    // Items are added through CreatePopupItem, the function that builds item nodes, and not
    // straight on the control. The measure tests therefore cover the path from item to width as
    // well.
    void AddItems(const Adapter& adapter, const std::vector<const char*>& items) {
        for (const char* item : items) CreatePopupItem(Args({{"name", Text(item)}}), NodeOf(adapter), this->token);
    }
};

using TextPopups = ::testing::Types<UI_LumoPopupAdapter, UI_LumoPopupListBoxAdapter>;
// Each TYPED_TEST below runs once per adapter in the list. The expected numbers have to hold for
// both, so a change to the measure or place of one alone shows up here.
TYPED_TEST_SUITE(PopupMeasureTest, TextPopups);

// The width is found in two steps, in this order: the recommended width is raised to minWidth,
// then capped by maxWidth. With minWidth 80 and maxWidth 50 an empty popup goes 26, 80, 50; the
// other order would end at 80. The height is the recommended 22, so minHeight has no effect on it.
TYPED_TEST(PopupMeasureTest, Measure) {
    // "A much longer item": 18 x 6 = 108, recommended 134.
    const std::vector<const char*> three = {"Small", "Medium", "A much longer item"};
    const struct {
        const char* what;
        vantle::dictionary_t params;
        std::vector<const char*> items;
        Measured expected;
    } cases[] = {
        // 26 recommended, raised to 60; baseline 11 + 4 of the recommended 22.
        {"no items: 60 wide", Args({}), {}, {60, 22, "{}", "{15}"}},
        // "One", "Two": 18 + 26 = 44.
        {"narrow items: still 60", Args({}), {"One", "Two"}, {60, 22, "{}", "{15}"}},
        {"three items: the widest + 26", Args({}), three, {134, 22, "{}", "{15}"}},
        {"maxWidth caps the recommended width", Args({{"maxWidth", Number(100)}}), three, {100, 22, "{}", "{15}"}},
        {"maxWidth under minWidth wins", Args({{"minWidth", Number(80)}, {"maxWidth", Number(50)}}), {},
         {50, 22, "{}", "{15}"}},
        {"maxWidth under the default 60 wins", Args({{"maxWidth", Number(40)}}), three, {40, 22, "{}", "{15}"}},
        {"minWidth above the items", Args({{"minWidth", Number(200)}}), three, {200, 22, "{}", "{15}"}},
        {"minHeight gives way to the recommended height", Args({{"minHeight", Number(30)}}), {},
         {60, 22, "{}", "{15}"}},
        // 60 + 4 by 22 + 2; the baseline is looked for in the recommended 22.
        {"leading spaces", Args({{"leftSpace", Number(4)}, {"topSpace", Number(2)}}), {}, {64, 24, "{}", "{15}"}},
        // Label "Name:" 30 and gap 5; its baseline 14 in 20 merges below the popup's 15.
        {"label", Args({{"label", Text("Name:")}}), {}, {95, 22, "{30}", "{15}"}},
        // "fontSize" 20 reaches the label only: "Name:" is 50 wide, its baseline
        // 10 + 20 / 3 up to 17; the popup's items stay at 12. 17 above, 22 - 15 below.
        {"fontSize sizes the label, not the items", Args({{"label", Text("Name:")}, {"fontSize", Number(20)}}),
         {"A much longer item"}, {134 + 5 + 50, 24, "{50}", "{17}"}},
        // Units "kg" 12 and units gap 5.
        {"units", Args({{"units", Text("kg")}}), {}, {77, 22, "{}", "{15}"}},
        {"a huge minWidth saturates", Args({{"minWidth", Number(big)}}), three, {big, 22, "{}", "{15}"}},
    };
    for (const auto& c : cases) {
        // A new adapter per case, with the items added after construction and before the measure,
        // as a build does with child views.
        TypeParam a(c.params, this->BoxNode(), this->token);
        this->AddItems(a, c.items);
        ExpectMeasure(a, c.expected, c.what);
    }
}

// The width is worked out anew on each measure and not kept from construction: 30 + 5 + 60 = 95
// without items, then 30 + 5 + 134 = 169 once the long item is there. A width stored early would
// still give 95.
TYPED_TEST(PopupMeasureTest, MeasureReadsTheItemsOfTheTime) {
    TypeParam a(Args({{"label", Text("Name:")}}), this->BoxNode(), this->token);
    ExpectMeasure(a, {95, 22, "{30}", "{15}"}, "before the items");
    this->AddItems(a, {"A much longer item"});
    ExpectMeasure(a, {169, 22, "{30}", "{15}"}, "after the items");
    // One font for the popup's text and one for the label, both released.
    zunui::testing::ClearFontRequests();
    // A third measure with unchanged items has to give the same result. The requests were cleared
    // just before, so the two fonts counted next come from this single call.
    ExpectMeasure(a, {169, 22, "{30}", "{15}"}, "again");
    EXPECT_THAT(zunui::testing::FontRequests(), ElementsAre("font7||12", "font0||12"));
    EXPECT_EQ(zunui::testing::LiveFonts(), 0);
}

TYPED_TEST(PopupMeasureTest, PlaceLabelControlAndUnits) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        // The arguments of PlaceData are left, top, width and height, then the horizontal and the
        // vertical guides. In the first case the popup starts at 10 + 30 + 5 = 45, the units end
        // at 10 + 112 = 122 and so start at 110, and the popup ends 5 before them, at 105, which
        // leaves it 60 wide.
        vantle::place_data_t place;
        const char* label;
        const char* control;
        const char* units;
    } cases[] = {
        // 30 label + 5 + 60 popup + 5 + 12 units = 112. Label and units sit 15 - 14
        // below the view's top; the popup ends the units room before the end.
        {"label and units", Args({{"label", Text("Name:")}, {"units", Text("kg")}}),
         AdapterFixture::PlaceData(10, 10, 112, 22, {30}, {15}), "(10, 11, 30, 20)", "(45, 10, 60, 22)",
         "(110, 11, 12, 20)"},
        // The engine aligned the label guide at 40: the popup starts 45 on.
        {"aligned label guide", Args({{"label", Text("Name:")}}), AdapterFixture::PlaceData(10, 10, 105, 22, {40}, {15}),
         "(10, 11, 40, 20)", "(55, 10, 60, 22)", ""},
        // At position 0 the leading spaces are not added, but the size loses them.
        {"leading spaces at position 0", Args({{"leftSpace", Number(4)}, {"topSpace", Number(2)}}),
         AdapterFixture::PlaceData(0, 0, 64, 24), "", "(0, 0, 60, 22)", ""},
        {"leading spaces", Args({{"leftSpace", Number(4)}, {"topSpace", Number(2)}}),
         AdapterFixture::PlaceData(10, 10, 64, 24), "", "(14, 12, 60, 22)", ""},
    };
    for (const auto& c : cases) {
        TypeParam a(c.params, this->BoxNode(), this->token);
        vantle::extents_t e;
        // The adapter is measured before it is placed, unlike in PlacedIn below. The extents
        // themselves are not used: the frame and the guides for place come from the table.
        a.measure(e);
        a.place(c.place);
        // A view without a label or units has an empty pointer there, which the table writes as an
        // empty text. The check thus also fails when a label turns up that was not asked for.
        EXPECT_EQ(a.labelControl ? Show(a.labelControl->UI_GetLocalRectF()) : "", c.label) << c.what;
        EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), c.control) << c.what;
        EXPECT_EQ(a.unitsControl ? Show(a.unitsControl->UI_GetLocalRectF()) : "", c.units) << c.what;
    }
}

// ---- picture popup, list box and tree measure and place ------------------------

TEST_F(PopupsTest, PicturePopupMeasure) {
    // The size is the control's frame plus the leading spaces; items and a recommended size play
    // no part. The baseline is half the height plus 4, with the height capped at 20: 32 gives 10 +
    // 4 = 14, 14 gives 7 + 4 = 11.
    const struct {
        const char* what;
        vantle::dictionary_t params;
        Measured expected;
    } cases[] = {
        {"defaults: the frame", Args({}), {0, 20, "{}", "{14}"}},
        // The baseline is looked for in at most 20 of height.
        {"taller than 20", Args({{"minWidth", Number(32)}, {"minHeight", Number(32)}}), {32, 32, "{}", "{14}"}},
        // 7 + 12 / 3.
        {"shorter than 20", Args({{"minHeight", Number(14)}}), {0, 14, "{}", "{11}"}},
        // The baseline is at the default text size whatever "fontSize" says.
        {"fontSize is not used", Args({{"minHeight", Number(14)}, {"fontSize", Number(24)}}), {0, 14, "{}", "{11}"}},
        // 16 + 3 by 16 + 2: baseline 9 + 4 of the 18 high frame with the space.
        {"leading spaces", Args({{"minWidth", Number(16)}, {"minHeight", Number(16)}, {"leftSpace", Number(3)},
                                 {"topSpace", Number(2)}}),
         {19, 18, "{}", "{13}"}},
        {"no label room", Args({{"label", Text("Name:")}, {"units", Text("kg")}}), {0, 20, "{}", "{14}"}},
    };
    for (const auto& c : cases) {
        UI_LumoPicturePopupAdapter a(c.params, BoxNode(), token);
        // Cleared after construction, so the single request expected below is the one made by
        // measure. It is for size 12 even in the case with "fontSize" 24.
        zunui::testing::ClearFontRequests();
        ExpectMeasure(a, c.expected, c.what);
        EXPECT_THAT(zunui::testing::FontRequests(), ElementsAre("font7||12")) << c.what;
    }
}

// The list box reports its frame plus the leading spaces, 150 + 5 by 90 + 5, and gives no guide in
// either direction. Its neighbours in a row or column therefore cannot align to a label edge or a
// baseline of it.
TEST_F(PopupsTest, ListBoxMeasure) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        Measured expected;
    } cases[] = {
        {"defaults: the frame", Args({}), {0, 20, "{}", "{}"}},
        {"minimum sizes", Args({{"minWidth", Number(150)}, {"minHeight", Number(90)}}), {150, 90, "{}", "{}"}},
        {"leading spaces, no label room",
         Args({{"minWidth", Number(150)}, {"minHeight", Number(90)}, {"leftSpace", Number(5)}, {"topSpace", Number(5)},
               {"label", Text("Name:")}}),
         {155, 95, "{}", "{}"}},
    };
    for (const auto& c : cases) {
        UI_LumoListBoxAdapter a(c.params, BoxNode(), token);
        zunui::testing::ClearFontRequests();
        ExpectMeasure(a, c.expected, c.what);
        // No baseline is looked for.
        EXPECT_TRUE(zunui::testing::FontRequests().empty()) << c.what;
    }
}

// Each length is the larger of the incoming one and the whole pixels the frame touches: the end
// rounded up minus the start rounded down. A frame from 0.5, 10 wide, ends at 10.5 and covers 11 -
// 0 = 11 pixels. Rounding the width alone would give 10 and cut off a partly covered pixel.
TEST_F(PopupsTest, TreeMeasure) {
    const struct {
        const char* what;
        RectF frame;
        // Lengths already in the extents when measure is called. The tree may raise them but not
        // lower them: 30 stays 30 against a frame of 11, while 10 grows to 40.
        std::int32_t incomingWidth, incomingHeight;
        Measured expected;
    } cases[] = {
        // ceil(10.5) - floor(0.5).
        {"half-pixel start", RectF(0.5f, 0, 10, 20), 0, 0, {11, 20, "{}", "{}"}},
        {"a larger incoming length stays", RectF(0.5f, 0, 10, 20), 30, 0, {30, 20, "{}", "{}"}},
        {"a smaller incoming length grows", RectF(0, 0, 40, 20), 10, 5, {40, 20, "{}", "{}"}},
        // ceil(20.25) - floor(0.25).
        {"vertical half-pixel", RectF(0, 0.25f, 40, 20), 0, 0, {40, 21, "{}", "{}"}},
        // ceil(9.5) - floor(-0.5) = 10 + 1.
        {"negative start", RectF(-0.5f, -0.5f, 10, 10), 0, 0, {11, 11, "{}", "{}"}},
        {"a huge frame saturates", RectF(0, 0, 1e30f, 1e30f), 0, 0, {big, big, "{}", "{}"}},
    };
    for (const auto& c : cases) {
        // Leading spaces and label take no part.
        UI_LumoMultiColumnTreeAdapter a(Args({{"leftSpace", Number(5)}, {"topSpace", Number(5)}, {"label", Text("L")}}),
                                        BoxNode(), token);
        // Sets the frame directly on the control after construction, to bring in the fractional,
        // negative and huge values. Measure has to read the control's present frame, not the sizes
        // the adapter was built with.
        a.control->UI_SetLocalRectF(c.frame);
        vantle::extents_t e;
        e.slice[0].length = c.incomingWidth;
        e.slice[1].length = c.incomingHeight;
        a.measure(e);
        ExpectMeasured(e, c.expected, c.what);
    }
}

// The same pattern as MakeIn: one signature for all adapters, for use in a table. The frame is
// read from the returned control after the adapter has gone.
template <typename Adapter>
NodePtr PlacedIn(Scratch& scratch, const vantle::dictionary_t& params, const vantle::place_data_t& place) {
    Adapter a(params, scratch.Node(), scratch.token);
    a.place(place);
    return a.control;
}

// The leading spaces of 5 and 3 move the frame in and shrink it. For the picture popup, left is 10
// + 5 = 15, top 20 + 3 = 23, width 21 - 5 = 16 and height 19 - 3 = 16.
TEST_F(PopupsTest, PlaceOfTheViewsWithoutText) {
    const vantle::dictionary_t spaced = Args({{"leftSpace", Number(5)}, {"topSpace", Number(3)}});
    const struct {
        const char* what;
        NodePtr (*place)(Scratch&, const vantle::dictionary_t&, const vantle::place_data_t&);
        vantle::place_data_t data;
        const char* frame;
    } cases[] = {
        {"picture popup", &PlacedIn<UI_LumoPicturePopupAdapter>, AdapterFixture::PlaceData(10, 20, 21, 19),
         "(15, 23, 16, 16)"},
        // At position 0 the leading spaces are not added, but the size loses them.
        {"list box", &PlacedIn<UI_LumoListBoxAdapter>, AdapterFixture::PlaceData(0, 0, 155, 93), "(0, 0, 150, 90)"},
        {"tree", &PlacedIn<UI_LumoMultiColumnTreeAdapter>, AdapterFixture::PlaceData(3, 4, 55, 63), "(8, 7, 50, 60)"},
    };
    for (const auto& c : cases) {
        Scratch scratch(&supplier);
        EXPECT_EQ(Show(c.place(scratch, spaced, c.data)->UI_GetLocalRectF()), c.frame) << c.what;
    }
}

}  // namespace
}  // namespace test
}  // namespace zunlumo

// ---- through a script ------------------------------------------------------

namespace zunlumo_test {
namespace {

using ::testing::ElementsAre;
using PopupsEndToEnd = BuilderTest;

// An empty result stands for a popup without items, but also for an empty pointer or a control
// that is not a popup. The test below therefore relies on the tree description as well to show
// that 'font' exists with the right type.
std::vector<std::string> ItemsOf(const zunlumo::NodePtr& node) {
    std::vector<std::string> items;
    if (const auto* popup = dynamic_cast<const zunui::controls::UI_Popup*>(node.get()))
        for (const UTF16String& item : popup->GetItems()) items.push_back(zuncore::utility::UTF16to8(item));
    return items;
}

// Runs the adapters together through a real script: items, maxWidth, label alignment across rows,
// and a list box whose label is ignored. The 'Unused:' label must appear nowhere in the described
// tree.
TEST_F(PopupsEndToEnd, AColumnOfChoicesAndLists) {
    TestHost host("dlg");
    std::vector<std::string> tree;
    std::vector<std::string> sizes;
    std::vector<std::string> fonts;
    std::vector<std::string> pictures;
    // The callback runs while the dialog is up, so it copies what the test needs into the locals
    // above, and the checks follow after Build. The driver has to exist before Build is called,
    // and since it is declared after the host it goes away first, while the host it refers to is
    // still alive.
    testing::ScopedModalDriver driver([&](zunui::ui::UI_Dialog& dialog) {
        tree = DescribeTree(dialog);
        sizes = ItemsOf(host.GetUINodePtr("size", false));
        fonts = ItemsOf(host.GetUINodePtr("font", false));
        pictures = ItemsOf(host.GetUINodePtr("pic", false));
    });
    host.Build(
        "layout t { view zun_dialog(identifier: 'dlg', margin: 10) { column() {"
        " zun_popup(identifier: 'size', label: 'Size:') {"
        "   zun_popup_item(name: 'Small'); zun_popup_item(name: 'Medium'); zun_popup_item(name: 'Extra large'); }"
        " zun_popup_listbox(identifier: 'font', label: 'Font name:', maxWidth: 50);"
        " zun_listbox(identifier: 'list', minWidth: 120, minHeight: 60, label: 'Unused:');"
        " zun_picture_popup(identifier: 'pic', minWidth: 16, minHeight: 16) { zun_popup_item(name: 'Red'); }"
        " zun_multi_column_tree(identifier: 'tree', minWidth: 100, minHeight: 40); } } }");
    EXPECT_THAT(sizes, ElementsAre("Small", "Medium", "Extra large"));
    // The popup list box has no items in the script. Its width in the tree is thus the default 60
    // cut to 50 by maxWidth, not a width taken from text.
    EXPECT_TRUE(fonts.empty());
    EXPECT_THAT(pictures, ElementsAre("Red"));
    // The popup: "Extra large" 66 + 26 = 92 by 22, label "Size:" 30. The popup list
    // box: no items, 60 capped by maxWidth to 50, label "Font name:" 60. The labels
    // align on the guide 60, so "Size:" ends at 10 + 60 = 70 like "Font name:" and
    // both popups start 5 after it; each label sits 15 - 14 = 1 below its popup's
    // top. Rows: 22, 22, 60, 16, 40 with 10 between: y 10, 42, 74, 144, 170; the
    // column is 200 high and 65 + 92 = 157 wide, the content 20 more each way.
    EXPECT_THAT(tree, ElementsAre("UI_Dialog 'dlg' 100,100 100x50", "  UI_Container '' 0,0 177x220",
                                  "    UI_StaticText '' 40,11 30x20", "    UI_Popup 'size' 75,10 92x22",
                                  "    UI_StaticText '' 10,43 60x20", "    UI_PopupListBox 'font' 75,42 50x22",
                                  "    UI_ListBox 'list' 10,74 120x60", "    UI_PicturePopup 'pic' 10,144 16x16",
                                  "    UI_MultiColumnTree 'tree' 10,170 100x40"));
}

}  // namespace
}  // namespace zunlumo_test
