// The keyword table, the container defaults, the generic creator and the placeable
// wrappers.

#include <typeinfo>

#include "adapter_fixture.hpp"
#include "builder/adapters/dialog_adapters.hpp"
#include "builder/adapters/generic_creator.hpp"
#include "builder/adapters/keyword_table.hpp"
#include "builder/adapters/placeable.hpp"
#include "builder/builtin_layouts.hpp"
#include "builder/view_creators.hpp"
#include "layout/layout_parameters.hpp"
#include "zunlumo/UI_LumoDialog.hpp"

namespace zunlumo {
namespace test {
namespace {

// Follows a layout keyword from its table entry to a view that the layout engine can measure and
// place. The table maps keywords to creators, the container defaults fill a layout attribute
// record that script parameters may then change, and the generic creator builds an adapter, leaves
// it with the context and returns a node that serves as parent for the next call. The wrapper
// tests cover the objects through which the engine reaches an adapter without owning it. Tests on
// the fixture share its context, token and registered box, and frames are read after the engine
// has evaluated.
TEST(KeywordTable, FactoryOrderAndCreators) {
    const char* const order[] = {
        "row", "column", "zun_dialog", "zun_subview", "zun_layout_script", "zun_arrangement", "zun_button",
        "zun_picture_button", "zun_checkbox", "zun_divider", "zun_hot_text", "zun_hot_text_number",
        "zun_hot_text_button", "zun_number_data", "zun_number_edit", "zun_popup", "zun_popup_listbox",
        "zun_popup_item", "zun_progress_bar", "zun_radio_button_group", "zun_listbox", "zun_picture_popup",
        "zun_groupbox", "zun_radio_button", "zun_scroll_bar", "zun_slider", "zun_static_image",
        "zun_multi_column_tree", "zun_tab_container", "zun_panel_container", "zun_tab_view", "zun_panel_view",
        "zun_text_edit", "zun_clear_button_text_edit", "zun_search_box", "zun_static_text", "zun_text_crawl",
        "zun_disclosure_triangle", "zun_lock_button", "zun_link_button", "zun_ok_cancel_row", "zun_ok_row",
        "zun_ok_cancel_column", "zun_cancel_row", "zun_swatch",
    };
    const auto& table = GetKeywordTable();
    // The size check has to stop the test on a mismatch, because the loop below runs to the
    // table's size and would read past the end of the expected list if the table were longer.
    ASSERT_EQ(table.size(), sizeof order / sizeof order[0]);
    // Keywords are compared by position, so moving an entry fails here even when the set of
    // keywords stays the same.
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_STREQ(table[i].keyword.c_str(), order[i]) << "entry " << i + 1;

    // Entries count from 1, so 14 means index 13, which is zun_number_data in the list above. An
    // entry added in the middle of the table shifts the numbers after it.
    const struct {
        std::size_t entry;
        WidgetCreator creator;
    } creators[] = {
        {1, &CreateRow},          {2, &CreateColumn},        {3, &CreateDialog},
        {4, &CreateSubView},      {5, &CreateLayoutScript},  {6, &CreateArrangement},
        {14, &CreateNumberData},  {18, &CreatePopupItem},    {41, &CreateOkCancelRow},
        {42, &CreateOkRow},       {43, &CreateOkCancelColumn}, {44, &CreateCancelRow},
    };
    std::size_t withCreator = 0;
    for (const auto& c : creators) EXPECT_EQ(table[c.entry - 1].creator, c.creator) << "entry " << c.entry;
    // The comparison yields 0 or 1, so the sum is the number of entries whose creator is not null.
    for (const KeywordEntry& e : table) withCreator += e.creator != nullptr;
    // Every keyword has a creator: no view class of the table takes the unrecognised path.
    EXPECT_EQ(withCreator, table.size());
}

TEST(KeywordTable, NumberDataIsTheEmptyNode) {
    const WidgetNode parent(vantle::lumo_t::iterator(), WidgetTag{keyword::zun_dialog, u"d"}, nullptr, NodePtr());
    const FactoryToken token{nullptr};
    const WidgetNode node = CreateNumberData(vantle::dictionary_t(), parent, token);
    EXPECT_TRUE(node.position == vantle::lumo_t::iterator());
    EXPECT_STREQ(node.kind.c_str(), "");
    EXPECT_EQ(node.identifier, u"");
    EXPECT_FALSE(node.parent);
}

// Puts the attributes a case cares about into one line of text. Left and right come from the first
// and last margin of the horizontal slice, top and bottom from the vertical one: horizontal {6, 8}
// with vertical {5, 7} reads "l6 t5 r8 b7".
std::string Describe(const vantle::layout_attributes_t& a) {
    std::string spacing;
    // The comma goes in front of each entry but the first, so an empty spacing list prints as
    // "{}".
    for (std::size_t i = 0; i < a.spacing.size(); ++i) spacing += (i ? "," : "") + std::to_string(a.spacing[i]);
    return "placement " + std::to_string(a.placement) + " margins l" + std::to_string(a.horizontal().margin.first) +
           " t" + std::to_string(a.vertical().margin.first) + " r" + std::to_string(a.horizontal().margin.last) +
           " b" + std::to_string(a.vertical().margin.last) + " spacing {" + spacing + "}";
}

// Some parameters already matter at this stage, but just for certain keywords. A numeric margin of
// 8 replaces all four dialog margins, while the text "8" leaves them at 15, and a button ignores
// the same number. In a radio group, groupSpacing 6 replaces the 3 in the second spacing entry.
TEST(ContainerDefaults, PerKeyword) {
    const struct {
        const char* keyword;
        vantle::dictionary_t params;
        const char* attributes;
    } cases[] = {
        {"zun_dialog", Args({}), "placement 1 margins l15 t15 r15 b15 spacing {0,20}"},
        {"zun_dialog", Args({{"margin", Number(8)}}), "placement 1 margins l8 t8 r8 b8 spacing {0,20}"},
        {"zun_dialog", Args({{"margin", Text("8")}}), "placement 1 margins l15 t15 r15 b15 spacing {0,20}"},
        {"zun_radio_button_group", Args({}), "placement 1 margins l4 t4 r4 b4 spacing {0,3}"},
        {"zun_radio_button_group", Args({{"groupSpacing", Number(6)}}), "placement 1 margins l4 t4 r4 b4 spacing {0,6}"},
        {"zun_groupbox", Args({}), "placement 1 margins l15 t15 r15 b15 spacing {0,10}"},
        {"zun_swatch", Args({}), "placement 1 margins l15 t15 r15 b15 spacing {0,10}"},
        {"zun_tab_container", Args({}), "placement 3 margins l2 t21 r2 b2 spacing {0,0}"},
        {"zun_panel_container", Args({}), "placement 1 margins l2 t2 r2 b2 spacing {0,0}"},
        {"zun_tab_view", Args({}), "placement 1 margins l10 t10 r10 b10 spacing {0,10}"},
        {"zun_panel_view", Args({}), "placement 1 margins l10 t10 r10 b10 spacing {0,10}"},
        {"zun_subview", Args({}), "placement 1 margins l0 t0 r0 b0 spacing {0,10}"},
        {"zun_arrangement", Args({}), "placement 0 margins l0 t0 r0 b0 spacing {0,10}"},
        {"zun_button", Args({{"margin", Number(8)}}), "placement 0 margins l0 t0 r0 b0 spacing {0,10}"},
        {"zun_search_box", Args({}), "placement 0 margins l0 t0 r0 b0 spacing {0,10}"},
    };
    for (const auto& c : cases) {
        // The function writes into the record it is given, so each case starts from a fresh one;
        // otherwise margins of the previous keyword could remain.
        vantle::layout_attributes_t a;
        EXPECT_TRUE(ApplyKeywordContainerDefaults(vantle::name_t(c.keyword), a, c.params)) << c.keyword;
        EXPECT_EQ(Describe(a), c.attributes) << c.keyword;
    }
    // False means that the keyword has no defaults here, which is not the same as being unknown:
    // row, column, zun_popup_item and zun_ok_row are in the keyword table. The last two spellings
    // show that the match is exact in case and length.
    for (const char* keyword : {"row", "column", "zun_popup_item", "zun_ok_row", "zun_Button", "zun_button1"}) {
        vantle::layout_attributes_t a;
        EXPECT_FALSE(ApplyKeywordContainerDefaults(vantle::name_t(keyword), a, Args({}))) << keyword;
    }
}

// Each number is wrapped as a value of its own and the array is wrapped once more, which is the
// form a parameter dictionary stores.
vantle::any_regular_t NumberArray(std::initializer_list<double> values) {
    vantle::array_t items;
    for (double v : values) items.push_back(vantle::any_regular_t(v));
    return vantle::any_regular_t(items);
}

// The same dictionary is used twice, first for the defaults and then for the general layout
// parameters, and the second step has the last word. With groupSpacing 6 and spacing 9 the first
// step gives {0,6} and the second {0,9}. A margin array is read as top, left, bottom, right, so
// {5, 6, 7, 8} becomes l6 t5 r8 b7. Attributes without a matching parameter keep their default,
// such as the group box margins when just the placement changes.
TEST(ContainerDefaults, ScriptParametersOverrideThem) {
    const struct {
        const char* keyword;
        vantle::dictionary_t params;
        const char* attributes;
    } cases[] = {
        {"zun_radio_button_group", Args({{"groupSpacing", Number(6)}, {"spacing", Number(9)}}),
         "placement 1 margins l4 t4 r4 b4 spacing {0,9}"},
        {"zun_dialog", Args({{"margin", NumberArray({5, 6, 7, 8})}}), "placement 1 margins l6 t5 r8 b7 spacing {0,20}"},
        {"zun_tab_container", Args({{"margin", Number(4)}}), "placement 3 margins l4 t4 r4 b4 spacing {0,0}"},
        {"zun_groupbox", Args({{"placement", vantle::any_regular_t(vantle::name_t("place_row"))}}),
         "placement 2 margins l15 t15 r15 b15 spacing {0,10}"},
    };
    for (const auto& c : cases) {
        vantle::layout_attributes_t a;
        ASSERT_TRUE(ApplyKeywordContainerDefaults(vantle::name_t(c.keyword), a, c.params)) << c.keyword;
        vantle::apply_layout_parameters(a, c.params);
        EXPECT_EQ(Describe(a), c.attributes) << c.keyword;
    }
}

class GenericCreatorTest : public AdapterFixture {
protected:
    // Makes the root of a node tree: the parent is an empty node, and the returned node is what
    // children are attached to.
    WidgetNode Dialog(const vantle::dictionary_t& params) {
        return CreateAdapterNode<UI_LumoDialogAdapter>(params, WidgetNode(), token, true);
    }
};

// A root created under an empty node still has a parent pointer, which leads to a node of empty
// kind and not to null. Each creation adds one adapter to the context.
TEST_F(GenericCreatorTest, NodeOwnershipAndAttachment) {
    const WidgetNode dialog = Dialog(Args({{"identifier", Text("d")}}));
    EXPECT_EQ(context.AdapterCount(), 1u);
    EXPECT_STREQ(dialog.kind.c_str(), "zun_dialog");
    EXPECT_EQ(dialog.identifier, u"d");
    ASSERT_TRUE(dialog.parent);
    EXPECT_STREQ(dialog.parent->kind.c_str(), "");

    const WidgetNode pane = CreateAdapterNode<UI_LumoSubViewAdapter>(
        Args({{"identifier", Text("pane")}}), dialog, token, true);
    EXPECT_EQ(context.AdapterCount(), 2u);
    EXPECT_STREQ(pane.kind.c_str(), "zun_subview");
    EXPECT_EQ(pane.identifier, u"pane");
    ASSERT_TRUE(pane.parent);
    EXPECT_EQ(pane.parent->identifier, u"d");
    const NodePtr control = context.FindControl(u"pane");
    ASSERT_TRUE(control);
    // Children of a dialog are attached to its content container and not to the dialog itself. The
    // control found by identifier must be the very object in that container.
    const auto& content = context.GetDialog()->GetContentContainer()->Children();
    ASSERT_EQ(content.size(), 1u);
    EXPECT_EQ(content[0], control);
}

// The child's origin is the left and top margin, its width is minWidth, and 20 is its height when
// no minHeight is given. The array {5, 6, 7, 8} therefore yields x 6 and y 5.
TEST_F(GenericCreatorTest, DialogMarginPlacesItsChild) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        const char* frame;
    } cases[] = {
        {"default margin", Args({}), "(15, 15, 50, 20)"},
        {"margin 8", Args({{"margin", Number(8)}}), "(8, 8, 50, 20)"},
        {"margin array: top, left, bottom, right", Args({{"margin", NumberArray({5, 6, 7, 8})}}), "(6, 5, 50, 20)"},
    };
    for (const auto& c : cases) {
        // Each case needs its own context, because the identifier "pane" is reused and one engine
        // would otherwise hold the views of earlier cases too.
        LayoutContext local(u"local", &supplier, nullptr);
        const FactoryToken localToken{&local};
        const WidgetNode dialog = CreateAdapterNode<UI_LumoDialogAdapter>(c.params, WidgetNode(), localToken, true);
        CreateAdapterNode<UI_LumoSubViewAdapter>(Args({{"identifier", Text("pane")}, {"minWidth", Number(50)}}),
                                                 dialog, localToken, true);
        // The frames compared below are the outcome of this evaluation, so it has to come after
        // both views exist.
        local.GetEngine().evaluate(0, 0, 0);
        EXPECT_EQ(Show(local.FindControl(u"pane")->UI_GetLocalRectF()), c.frame) << c.what;
    }
}

// The second child starts below the first: top margin 15, height 20 and spacing 20 give y 55.
TEST_F(GenericCreatorTest, ChildrenOfADialogAreSpacedBy20) {
    const WidgetNode dialog = Dialog(Args({}));
    for (const char* id : {"a", "b"})
        CreateAdapterNode<UI_LumoSubViewAdapter>(Args({{"identifier", Text(id)}, {"minWidth", Number(30)}}), dialog,
                                                 token, true);
    context.GetEngine().evaluate(0, 0, 0);
    EXPECT_EQ(Show(context.FindControl(u"a")->UI_GetLocalRectF()), "(15, 15, 30, 20)");
    EXPECT_EQ(Show(context.FindControl(u"b")->UI_GetLocalRectF()), "(15, 55, 30, 20)");
    // The content is at least the window: 100 by 50 grows to 15 + 20 + 20 + 20 + 15.
    EXPECT_EQ(context.GetDialog()->ContentSize(), zuncore::geom::PointT<float>(100, 90));
}

TEST_F(GenericCreatorTest, FailingConstructorLeavesNothingBehind) {
    // Taken after the fixture has made its box, so the box belongs to the baseline and just nodes
    // left over from the failed creation would change the count.
    const long before = zunui::testing::LiveNodes();
    zunui::testing::FailNext("new UI_SubView");
    try {
        CreateAdapterNode<UI_LumoSubViewAdapter>(Args({{"identifier", Text("x")}}), BoxNode(), token, true);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        // The text tells the injected failure apart from any other runtime error the creator might
        // raise.
        EXPECT_STREQ(e.what(), "injected failure: new UI_SubView");
    }
    EXPECT_EQ(context.AdapterCount(), 0u);
    EXPECT_EQ(zunui::testing::LiveNodes(), before);
}

// Unlike a failing constructor, this error comes once the adapter exists: the value of
// "horizontal" is a text where a name is required. By then the context holds the adapter and its
// control is registered, and the exception does not undo either.
TEST_F(GenericCreatorTest, RejectedLayoutParameterLeavesTheAdapterWithTheContext) {
    try {
        CreateAdapterNode<UI_LumoSubViewAdapter>(Args({{"identifier", Text("x")}, {"horizontal", Text("align_right")}}),
                                                 BoxNode(), token, true);
        ADD_FAILURE() << "no exception";
    } catch (const vantle::bad_cast& e) {
        EXPECT_STREQ(e.what(), "bad_cast: string_t:version_1:vantle -> name_t:version_1:vantle");
    }
    EXPECT_EQ(context.AdapterCount(), 1u);
    EXPECT_TRUE(context.FindControl(u"x"));
}

using PlaceableTest = AdapterFixture;

// The wrapper stores a pointer to an adapter that lives on this test's stack, so neither the
// wrapper nor a copy of it may delete the adapter.
TEST_F(PlaceableTest, AdapterWrapperForwardsAndOwnsNothing) {
    UI_LumoSubViewAdapter adapter(Args({{"minWidth", Number(40)}}), BoxNode(), token);
    AdapterPlaceable<UI_LumoSubViewAdapter> wrapper(&adapter);
    EXPECT_TRUE(wrapper.type_info() == typeid(UI_LumoSubViewAdapter*));
    // The cast gives the address of the stored pointer, not of the adapter, hence the double
    // indirection. This agrees with the reported type, which is the pointer type.
    EXPECT_EQ(*static_cast<UI_LumoSubViewAdapter* const*>(wrapper.cast()), &adapter);
    // Without storage to build in, both kinds of clone return null.
    EXPECT_EQ(wrapper.clone(nullptr), nullptr);
    EXPECT_EQ(wrapper.move_clone(nullptr), nullptr);
    EXPECT_EQ(dynamic_cast<vantle::poly_placeable_twopass_interface*>(
                  static_cast<vantle::poly_placeable_interface*>(&wrapper)),
              nullptr);

    // A clone is built inside memory supplied by the caller, which must have the size and
    // alignment of the wrapper. The returned pointer is the start of that memory.
    alignas(AdapterPlaceable<UI_LumoSubViewAdapter>) unsigned char storage[sizeof(AdapterPlaceable<UI_LumoSubViewAdapter>)];
    vantle::poly_copyable_interface* copy = wrapper.clone(storage);
    ASSERT_EQ(static_cast<void*>(copy), static_cast<void*>(storage));
    auto* placeable = static_cast<vantle::poly_placeable_interface*>(copy);
    vantle::extents_t e;
    placeable->measure(e);
    EXPECT_EQ(e.slice[0].length, 40);
    // The call goes through the copy, yet the original adapter's control moves, so both wrappers
    // refer to one adapter.
    placeable->place(PlaceData(3, 4, 40, 20, {}, {14}));
    EXPECT_EQ(Show(adapter.control->UI_GetLocalRectF()), "(3, 4, 40, 20)");
    // The copy lives in a stack buffer, so its destructor is called by hand; deleting it would try
    // to free memory that did not come from the heap.
    copy->~poly_copyable_interface();
    // The adapter outlives its wrappers.
    EXPECT_EQ(adapter.minWidth, 40);
}

// Exchange swaps the stored pointers and leaves the adapters where they are. Assign copies the
// pointer, so afterwards both wrappers refer to the first adapter.
TEST_F(PlaceableTest, AssignAndExchangeSwapTheAdapter) {
    UI_LumoSubViewAdapter first(Args({{"minWidth", Number(10)}}), BoxNode(), token);
    UI_LumoSubViewAdapter second(Args({{"minWidth", Number(20)}}), BoxNode(), token);
    AdapterPlaceable<UI_LumoSubViewAdapter> a(&first);
    AdapterPlaceable<UI_LumoSubViewAdapter> b(&second);
    a.exchange(b);
    EXPECT_EQ(*static_cast<UI_LumoSubViewAdapter**>(a.cast()), &second);
    EXPECT_EQ(*static_cast<UI_LumoSubViewAdapter**>(b.cast()), &first);
    // Exchanging a wrapper with itself must keep its pointer.
    a.exchange(a);
    EXPECT_EQ(*static_cast<UI_LumoSubViewAdapter**>(a.cast()), &second);
    a.assign(b);
    EXPECT_EQ(*static_cast<UI_LumoSubViewAdapter**>(a.cast()), &first);
}

// One shared object stands in where there is nothing to lay out. Measuring through it leaves
// lengths, edges and guides at zero or empty, and placing it needs no prepared record.
TEST(NilPlaceable, SharedAndSilent) {
    vantle::poly_placeable_interface* nil = GetNilPlaceable();
    EXPECT_EQ(nil, GetNilPlaceable());
    EXPECT_TRUE(nil->type_info() == typeid(NilPlaceable));
    EXPECT_EQ(dynamic_cast<vantle::poly_placeable_twopass_interface*>(nil), nullptr);
    vantle::extents_t e;
    nil->measure(e);
    for (const auto& s : e.slice) {
        EXPECT_EQ(s.length, 0);
        EXPECT_EQ(s.outset.first + s.outset.last + s.frame.first + s.frame.last + s.inset.first + s.inset.last, 0);
        EXPECT_TRUE(s.guide_set.empty());
    }
    nil->place(vantle::place_data_t());
    EXPECT_EQ(nil->clone(nullptr), nullptr);
}

}  // namespace
}  // namespace test
}  // namespace zunlumo
