/*
 * Exercises the host's UI nodes through intrusive pointers: reference counting, frames, call
 * records, parent and child links, lookup by ID and injected failures. A typical test creates
 * nodes, calls them, then compares the resulting state and the texts left in the node's own call
 * list or in the event log. The event log, live counts, keyboard focus and pending failures are
 * shared between nodes. Tests that compare Events() as a whole therefore need an empty log when
 * they start.
 */
#include <limits>
#include <stdexcept>

#include "host_fixture.hpp"

using namespace zunhost_test;
using zuncore::geom::RectT;
using zunui::ui::UI_Container;
using zunui::ui::UI_Node;
using zunui::ui::UI_NodeP;
using zunui::controls::UI_StaticText;
using zunui::controls::UI_TextButton;

using NodeTest = HostTest;

TEST_F(NodeTest, CountedNodesDeleteThemselvesAtZeroAndLogIt) {
    // The count is compared relative to this starting value, so buttons alive elsewhere do not
    // disturb the test. The tag is copied out because the button is gone when the log is checked.
    long before = zunui::testing::LiveNodes("UI_TextButton");
    std::string tag;
    {
        boost::intrusive_ptr<UI_TextButton> button(new UI_TextButton);
        tag = button->Tag();
        EXPECT_EQ(button->RefCount(), 1);
        {
            // The count lives in the node, so a pointer of the base type raises the same count
            // from 1 to 2 and gives it back at the closing brace.
            UI_NodeP second = button;
            EXPECT_EQ(button->RefCount(), 2);
        }
        EXPECT_EQ(button->RefCount(), 1);
        EXPECT_EQ(zunui::testing::LiveNodes("UI_TextButton"), before + 1);
    }
    EXPECT_EQ(zunui::testing::LiveNodes("UI_TextButton"), before);
    EXPECT_EQ(Events(), std::vector<std::string>({"new " + tag, "delete " + tag}));
    EXPECT_EQ(tag.compare(0, 14, "UI_TextButton#"), 0);
}

TEST_F(NodeTest, FramesReadBackExactlyAndKeepTheirHistory) {
    UI_NodeP node(new UI_Container);
    EXPECT_EQ(node->UI_GetLocalRectF(false), RectT<float>(0, 0, 0, 0));
    // Values such as 0.1f and 1e-7f would expose a detour through integers or rounded text, since
    // the comparison below is exact.
    const RectT<float> frames[] = {{0.1f, 0.2f, 33.333f, 1e-7f}, {-5, 7.5f, 0, 1e30f}};
    for (const auto& f : frames) {
        node->UI_SetLocalRectF(f);
        EXPECT_EQ(node->UI_GetLocalRectF(false), f);
    }
    // The zero frame a new node starts with is no part of the history, which holds just the frames
    // that were set.
    EXPECT_EQ(node->FrameHistory(), std::vector<RectT<float>>(std::begin(frames), std::end(frames)));
    EXPECT_EQ(node->Calls(), std::vector<std::string>({"UI_SetLocalRectF({0.1, 0.2, 33.333, 1e-07})",
                                                      "UI_SetLocalRectF({-5, 7.5, 0, 1e+30})"}));
}

TEST_F(NodeTest, IntegerFramesRoundAndSaturate) {
    struct Case {
        RectT<float> in;
        RectT<std::int32_t> out;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Halves round away from zero: 0.5 gives 1 and -2.5 gives -3. Values beyond the 32-bit range
    // stop at its ends, and NaN becomes 0. 2147483520 is the largest float below 2^31, so it must
    // still convert unchanged.
    const Case cases[] = {
        {{100, 100, 100, 50}, {100, 100, 100, 50}},
        {{0.4f, 0.5f, 10.6f, -2.5f}, {0, 1, 11, -3}},
        {{1e20f, -1e20f, inf, nan}, {2147483647, -2147483647 - 1, 2147483647, 0}},
        {{2147483520.0f, -2147483648.0f, 0, 0}, {2147483520, -2147483647 - 1, 0, 0}},
    };
    UI_NodeP node(new UI_Container);
    for (const auto& c : cases) {
        node->UI_SetLocalRectF(c.in);
        EXPECT_EQ(node->UI_GetLocalRect(false), c.out);
    }
}

TEST_F(NodeTest, NodeCallsAreRecordedWithTheirState) {
    boost::intrusive_ptr<UI_TextButton> button(new UI_TextButton);
    // The Called getters tell "set to false" from "not set yet": both settings are false further
    // down, yet by then their Called getters return true.
    EXPECT_FALSE(button->LayoutsChildrenCalled());
    EXPECT_FALSE(button->WantsKeyboardFocusCalled());
    button->UI_SetNodeID("ok\xC3\xA9");
    button->UI_Show(true);
    button->UI_SetLayoutsChildren(false);
    // The flags are backed by an unsigned char, so the record has to format 9 as a number;
    // streamed as a character it would be a tab.
    button->UI_SetLayoutBinding(zuncore::utility::Flags<unsigned char>(9));
    button->SetWantsKeyboardFocus(false);
    button->SetText(U("OK"));
    button->SetFontSize(10.5f);
    button->SetDefaultAppearance(true);
    EXPECT_EQ(button->NodeID(), "ok\xC3\xA9");
    EXPECT_EQ(button->LogName(), "ok\xC3\xA9");
    EXPECT_TRUE(button->IsShown());
    EXPECT_TRUE(button->LayoutsChildrenCalled());
    EXPECT_FALSE(button->LayoutsChildren());
    EXPECT_EQ(button->LayoutBinding().Get(), 9);
    EXPECT_TRUE(button->WantsKeyboardFocusCalled());
    EXPECT_FALSE(button->UI_WantsKeyboardFocus());
    EXPECT_EQ(button->GetFontSize(), 10.5f);
    EXPECT_EQ(button->Calls(),
              std::vector<std::string>({"UI_SetNodeID(\"ok\xC3\xA9\")", "UI_Show(true)", "UI_SetLayoutsChildren(false)",
                                        "UI_SetLayoutBinding(9)", "SetWantsKeyboardFocus(false)", "SetText(\"OK\")",
                                        "SetFontSize(10.5)", "SetDefaultAppearance(true)"}));
}

TEST_F(NodeTest, ChildrenKeepTheirOrderAndTheirParent) {
    UI_NodeP parent(new UI_Container);
    UI_NodeP a(new UI_StaticText);
    UI_NodeP b(new UI_TextButton);
    UI_NodeP c(new UI_StaticText);
    // Any node takes children, leaf controls too.
    b->ChildPushBack(c);
    parent->ChildPushBack(a);
    parent->ChildPushBack(b);
    EXPECT_EQ(parent->Children(), UI_Node::ChildList({a, b}));
    EXPECT_EQ(std::vector<UI_NodeP>(parent->ChildBegin(), parent->ChildEnd()), UI_Node::ChildList({a, b}));
    EXPECT_EQ(a->Parent(), parent.get());
    EXPECT_EQ(c->Parent(), b.get());
    // One reference is the local pointer, the other is held by the parent's child list.
    EXPECT_EQ(a->RefCount(), 2);

    // Attaching elsewhere moves the node: a node has one parent.
    parent->ChildPushBack(c);
    EXPECT_EQ(parent->Children(), UI_Node::ChildList({a, b, c}));
    EXPECT_TRUE(b->Children().empty());
    // Still 2: the list of b gave up its reference when the new parent took one.
    EXPECT_EQ(c->RefCount(), 2);
    EXPECT_EQ(parent->Calls(), std::vector<std::string>({"ChildPushBack(" + a->Tag() + ")",
                                                        "ChildPushBack(" + b->Tag() + ")",
                                                        "ChildPushBack(" + c->Tag() + ")"}));

    parent->DeleteChildren();
    EXPECT_TRUE(parent->Children().empty());
    // DeleteChildren drops the parent's references and clears the back link. A node held elsewhere
    // lives on, here a with its local pointer as the single owner.
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(a->RefCount(), 1);
}

// Accepting a node's ancestor, or the node itself, as its child would close a ring of owning
// pointers whose counts could not fall to zero. A refusal has to leave the tree untouched, as the
// last check shows.
TEST_F(NodeTest, ChildPushBackRefusesWhatWouldBreakTheTree) {
    UI_NodeP root(new UI_Container);
    UI_NodeP inner(new UI_Container);
    root->ChildPushBack(inner);
    struct Case {
        UI_Node* parent;
        UI_NodeP child;
        const char* what;
    };
    const Case cases[] = {
        {root.get(), UI_NodeP(), "ChildPushBack: no node"},
        {root.get(), root, "ChildPushBack: a node cannot become its own descendant"},
        {inner.get(), root, "ChildPushBack: a node cannot become its own descendant"},
    };
    for (const auto& c : cases) {
        try {
            c.parent->ChildPushBack(c.child);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.what);
        }
    }
    EXPECT_EQ(root->Children(), UI_Node::ChildList({inner}));
}

TEST_F(NodeTest, AChildThatOutlivesItsParentForgetsIt) {
    UI_NodeP child(new UI_StaticText);
    {
        UI_NodeP parent(new UI_Container);
        parent->ChildPushBack(child);
    }
    // The parent died with its one pointer. It must unlink its children on the way, or Parent()
    // would return a dangling address.
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(child->RefCount(), 1);
}

// Here root holds first and later, and first holds deep. Depth-first order reaches deep before
// later; a search by levels would return later. The starting node is left out: root has the same
// ID but is not returned, and deep, without children, gives null. Case counts in the comparison.
TEST_F(NodeTest, ChildGetFromIDSearchesDescendantsDepthFirst) {
    UI_NodeP root(new UI_Container);
    UI_NodeP first(new UI_Container);
    UI_NodeP deep(new UI_StaticText);
    UI_NodeP later(new UI_StaticText);
    root->UI_SetNodeID("TabContainer");
    deep->UI_SetNodeID("TabContainer");
    later->UI_SetNodeID("TabContainer");
    root->ChildPushBack(first);
    first->ChildPushBack(deep);
    root->ChildPushBack(later);
    EXPECT_EQ(root->UI_ChildGetFromID("TabContainer"), deep);
    EXPECT_EQ(first->UI_ChildGetFromID("TabContainer"), deep);
    EXPECT_EQ(root->UI_ChildGetFromID("tabcontainer"), UI_NodeP());
    EXPECT_EQ(deep->UI_ChildGetFromID("TabContainer"), UI_NodeP());
}

TEST_F(NodeTest, InjectedFailuresThrowOnceAtTheNamedCall) {
    boost::intrusive_ptr<UI_StaticText> text(new UI_StaticText);
    text->UI_SetNodeID("name");
    zunui::testing::FailNext("UI_GainKeyboardFocus");
    // Two failures are armed for this name, so two calls throw and the third succeeds. Failures
    // for different names are counted separately.
    zunui::testing::FailNext("SetFontSize", 2);
    try {
        text->UI_GainKeyboardFocus();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "injected failure: UI_GainKeyboardFocus");
    }
    // The failure strikes before the focus changes, and the failed try leaves no GainKeyboardFocus
    // event.
    EXPECT_EQ(zunui::testing::FocusedNode(), nullptr);
    EXPECT_TRUE(text->UI_GainKeyboardFocus());
    EXPECT_EQ(zunui::testing::FocusedNode(), text.get());

    EXPECT_THROW(text->SetFontSize(9), std::runtime_error);
    EXPECT_EQ(zunui::testing::PendingFailures("SetFontSize"), 1);
    EXPECT_THROW(text->SetFontSize(9), std::runtime_error);
    text->SetFontSize(9);
    EXPECT_EQ(text->GetFontSize(), 9);
    EXPECT_EQ(zunui::testing::EventsStartingWith("fail"),
              std::vector<std::string>({"fail UI_GainKeyboardFocus name", "fail SetFontSize name",
                                        "fail SetFontSize name"}));
    EXPECT_EQ(zunui::testing::EventsStartingWith("GainKeyboardFocus"),
              std::vector<std::string>({"GainKeyboardFocus name"}));
    // This was the last reference, so the node is deleted while it has the focus. The focus must
    // be cleared with it or it would point at freed memory.
    text.reset();
    EXPECT_EQ(zunui::testing::FocusedNode(), nullptr);
}

// The failure is thrown from inside new, so no pointer comes to own the button. The live count
// stays level and the log shows a "fail" line without a "new" or a "delete".
TEST_F(NodeTest, AFailedConstructorLeavesNothingBehind) {
    long before = zunui::testing::LiveNodes();
    zunui::testing::FailNext("new UI_TextButton");
    try {
        boost::intrusive_ptr<UI_TextButton> button(new UI_TextButton);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "injected failure: new UI_TextButton");
    }
    EXPECT_EQ(zunui::testing::LiveNodes(), before);
    EXPECT_EQ(Events(), std::vector<std::string>({"fail new UI_TextButton"}));
    // Other classes are not affected, and the failure was used up.
    boost::intrusive_ptr<UI_StaticText> text(new UI_StaticText);
    boost::intrusive_ptr<UI_TextButton> button(new UI_TextButton);
    EXPECT_EQ(zunui::testing::LiveNodes(), before + 2);
}

TEST_F(NodeTest, ArrangementGroupCallsGoToTheViewsLog) {
    boost::intrusive_ptr<zunui::ui::UI_ArrangementView> view(new zunui::ui::UI_ArrangementView);
    EXPECT_EQ(view->GetHorizontalSpacing(), 0);
    EXPECT_EQ(view->GetVerticalAlignment(), 0);
    EXPECT_EQ(view->BestSize(), zuncore::geom::PointT<float>(40, 20));
    view->SetArrangementType(5, nullptr);
    view->SetHorizontalSpacing(4);
    view->Invalidate();
    view->SetVerticalAlignment(2);
    view->Rearrange();
    view->EnableArrangement(false);
    view->EnableSeparators(true);
    view->UI_LayoutChildren({0, 0}, {0, 0});
    view->SetBestSize({120.5f, 30});
    EXPECT_EQ(view->BestSize(), zuncore::geom::PointT<float>(120.5f, 30));
    EXPECT_EQ(view->GetArrangementType(), 5);
    EXPECT_EQ(view->InvalidateCount(), 1);
    EXPECT_EQ(view->RearrangeCount(), 1);
    EXPECT_FALSE(view->IsArrangementEnabled());
    // SetBestSize changes what BestSize returns without leaving an entry, and the getters leave
    // none either. The null pointer passed with type 5 is recorded as "null".
    EXPECT_EQ(view->Calls(), std::vector<std::string>({"SetArrangementType(5, null)", "SetHorizontalSpacing(4)",
                                                      "Invalidate()", "SetVerticalAlignment(2)", "Rearrange()",
                                                      "EnableArrangement(false)", "EnableSeparators(true)",
                                                      "UI_LayoutChildren({0, 0}, {0, 0})"}));
}
