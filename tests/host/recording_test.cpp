/*
 * Runs one scripted scenario with recording on and again with recording off, and checks both with
 * the same function, so that the switch may change the kept texts but not the behaviour. Records
 * are of two kinds: call and frame lists held by the nodes, and shared logs of events, font
 * requests and localizer keys. A last test shows that injected failures work without recording.
 * The switch is global, so the point at which a test flips it decides which creations and
 * deletions are logged.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host_fixture.hpp"

using namespace zunhost_test;
using zuncore::geom::PointT;
using zuncore::geom::RectT;
using zunui::controls::UI_StaticText;
using zunui::controls::UI_TextButton;
using zunui::ui::UI_Container;
using zunui::ui::UI_Dialog;
using zunui::ui::UI_DialogP;

namespace {

using RecordingTest = HostTest;

// One pass over every kind of record the stand-in keeps: a constructor with arguments,
// node calls and frames, children, focus, a font request, a localizer key and a modal run.
struct Scenario {
    boost::intrusive_ptr<UI_Container> parent;
    boost::intrusive_ptr<UI_StaticText> caption;
    UI_DialogP dialog;
    zunui::vizmo::FontP font;
    zuncore::UTF16String localized;

    // The supplier's address goes into the dialog; both tests declare the supplier before the
    // scenario, so it outlives it.
    explicit Scenario(const zunui::vizmo::SupplierInterface& supplier)
        : parent(new UI_Container), caption(new UI_StaticText) {
        caption->UI_SetNodeID("caption");
        caption->UI_SetLocalRectF(RectT<float>(1, 2, 30.5f, 14));
        caption->SetValue(U("Name:"));
        parent->ChildPushBack(caption);
        caption->UI_GainKeyboardFocus();
        font = supplier.MakeFont(U("font7"), 0, 12);
        localized = zuncore::config::Localizer::Get().Localize("$$$/a=b");
        dialog = new UI_Dialog(&supplier, U("T"), PointT<float>(5, 6), PointT<float>(70, 40), false, nullptr, false,
                               false, false, false, 0);
        // The run ends by itself, without a user: RunModal returns here, and the checks below find
        // the dialog ended with the response "OK" and an empty modal stack.
        dialog->RunModal();
    }
};

// What a build can observe besides the records: the same whether recording or not.
void ExpectSameEffects(const Scenario& s) {
    EXPECT_EQ(s.caption->NodeID(), "caption");
    EXPECT_EQ(s.caption->UI_GetLocalRectF(false), RectT<float>(1, 2, 30.5f, 14));
    EXPECT_EQ(s.caption->UI_GetLocalRect(false), RectT<std::int32_t>(1, 2, 31, 14));
    EXPECT_EQ(s.caption->GetValue(), U("Name:"));
    // The assertion guards the index on the next line. It returns from this helper alone, so the
    // calling test goes on.
    ASSERT_EQ(s.parent->Children().size(), 1u);
    EXPECT_EQ(s.parent->Children()[0], s.caption);
    EXPECT_EQ(s.caption->Parent(), s.parent.get());
    EXPECT_EQ(zunui::testing::FocusedNode(), s.caption.get());
    EXPECT_EQ(s.font->Size(), 12);
    // The key "$$$/a=b" comes back as the text after its equals sign, "b".
    EXPECT_EQ(zuncore::utility::UTF16to8(s.localized), "b");
    EXPECT_EQ(s.dialog->UI_GetLocalRectF(false), RectT<float>(5, 6, 70, 40));
    EXPECT_TRUE(s.dialog->HasEnded());
    EXPECT_EQ(s.dialog->LastResponse().Text(), "OK");
    EXPECT_TRUE(zunui::ui::UI_NodeManager::Get(false)->ModalStack().empty());
}

} // namespace

TEST_F(RecordingTest, RecordingIsOnUntilSwitchedAndResetTurnsItBackOn) {
    EXPECT_TRUE(zunui::testing::IsRecording());
    // SetRecording returns the previous state: true here, then false in the second call, because
    // the host is quiet already.
    EXPECT_TRUE(zunui::testing::SetRecording(false));
    EXPECT_FALSE(zunui::testing::IsRecording());
    EXPECT_FALSE(zunui::testing::SetRecording(false));
    zunui::testing::ResetRecording();
    EXPECT_TRUE(zunui::testing::IsRecording());
}

TEST_F(RecordingTest, RecordingHostKeepsEveryText) {
    const zunui::vizmo::SupplierInterface supplier;
    const long nodesBefore = zunui::testing::LiveNodes();
    Scenario s(supplier);
    ExpectSameEffects(s);
    EXPECT_EQ(zunui::testing::LiveNodes(), nodesBefore + 4);  // with the dialog's content container
    EXPECT_EQ(s.caption->Calls(),
              std::vector<std::string>({"UI_SetNodeID(\"caption\")", "UI_SetLocalRectF({1, 2, 30.5, 14})",
                                        "SetValue(\"Name:\")", "UI_GainKeyboardFocus()"}));
    EXPECT_EQ(s.caption->FrameHistory(), std::vector<RectT<float>>({RectT<float>(1, 2, 30.5f, 14)}));
    EXPECT_EQ(s.parent->Calls(), std::vector<std::string>({"ChildPushBack(" + s.caption->Tag() + ")"}));
    EXPECT_EQ(s.dialog->Calls().front(),
              "UI_Dialog(supplier, \"T\", {5, 6}, {70, 40}, false, null, false, false, false, false, 0)");
    // The 0 passed as second argument shows as the empty field between the bars.
    EXPECT_EQ(zunui::testing::FontRequests(), std::vector<std::string>({"font7||12"}));
    EXPECT_EQ(zunui::testing::LocalizerKeys(), std::vector<std::string>({"$$$/a=b"}));
    // The dialog was given no ID, so its events name it by tag.
    const std::string dialogTag = s.dialog->Tag();
    EXPECT_EQ(zunui::testing::EventsStartingWith("RunModal"),
              std::vector<std::string>({"RunModal begin " + dialogTag, "RunModal end " + dialogTag}));
    EXPECT_EQ(zunui::testing::EventsStartingWith("new ").size(), 4u);
}

TEST_F(RecordingTest, QuietHostKeepsNoTextsButBehavesAlike) {
    const zunui::vizmo::SupplierInterface supplier;
    // Records made before the host goes quiet stay as they were.
    zunui::testing::LogEvent("before");
    const long nodesBefore = zunui::testing::LiveNodes();
    // The switch is flipped after "before" is logged and ahead of the scenario, so that the births
    // of its nodes go unrecorded too, while the live count still rises by four.
    zunui::testing::SetRecording(false);
    {
        Scenario s(supplier);
        ExpectSameEffects(s);
        EXPECT_EQ(zunui::testing::LiveNodes(), nodesBefore + 4);
        EXPECT_EQ(zunui::testing::LiveNodes("UI_StaticText"), 1);
        // The casts give the list one element type; the three pointers have different classes.
        for (const zunui::ui::UI_Node* node : {static_cast<const zunui::ui::UI_Node*>(s.parent.get()),
                                              static_cast<const zunui::ui::UI_Node*>(s.caption.get()),
                                              static_cast<const zunui::ui::UI_Node*>(s.dialog.get())}) {
            EXPECT_TRUE(node->Calls().empty()) << node->Tag();
            EXPECT_TRUE(node->FrameHistory().empty()) << node->Tag();
        }
        EXPECT_TRUE(zunui::testing::FontRequests().empty());
        EXPECT_TRUE(zunui::testing::LocalizerKeys().empty());
        zunui::testing::LogEvent("quiet");

        // Switched back on, the next calls are recorded; the quiet ones stay missing.
        EXPECT_FALSE(zunui::testing::SetRecording(true));
        s.caption->UI_Show(true);
        s.caption->UI_SetLocalRectF(RectT<float>(0, 0, 8, 9));
        EXPECT_EQ(s.caption->Calls(), std::vector<std::string>({"UI_Show(true)", "UI_SetLocalRectF({0, 0, 8, 9})"}));
        EXPECT_EQ(s.caption->FrameHistory(), std::vector<RectT<float>>({RectT<float>(0, 0, 8, 9)}));
        // The calls just recorded are in the caption's own lists and not in the event log. "quiet"
        // was logged while recording was off and is lost for good.
        EXPECT_EQ(Events(), std::vector<std::string>({"before"}));
        // Off again before the brace, because the scenario's nodes are deleted there and would
        // otherwise add "delete" lines.
        zunui::testing::SetRecording(false);
    }
    // Quiet deletions neither log nor miscount.
    EXPECT_EQ(zunui::testing::LiveNodes(), nodesBefore);
    EXPECT_EQ(Events(), std::vector<std::string>({"before"}));
}

TEST_F(RecordingTest, InjectedFailuresStillThrowOnAQuietHost) {
    const zunui::vizmo::SupplierInterface supplier;
    boost::intrusive_ptr<UI_TextButton> button(new UI_TextButton);
    zunui::testing::SetRecording(false);
    struct Case {
        // The name arms the failure, ends the expected message and is used to ask for what is
        // still pending.
        const char* call;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"new UI_StaticText", [] { boost::intrusive_ptr<UI_StaticText> text(new UI_StaticText); }},
        {"SetText", [&button] { button->SetText(U("OK")); }},
        {"SetFontSize", [&button] { button->SetFontSize(9); }},
        {"UI_SetLocalRectF", [&button] { button->UI_SetLocalRectF(RectT<float>(0, 0, 1, 1)); }},
        {"MakeFont", [&supplier] { supplier.MakeFont(U("font0"), 0, 12); }},
        {"RunModal", [&supplier] {
             // Built inside the lambda, the dialog is released on both paths, whether RunModal
             // throws or returns, which keeps the live count level.
             UI_DialogP dialog(new UI_Dialog(&supplier, U("T"), PointT<float>(0, 0), PointT<float>(10, 10), false,
                                             nullptr, false, false, false, false, 0));
             dialog->RunModal();
         }},
    };
    const long nodesBefore = zunui::testing::LiveNodes();
    for (const Case& c : cases) {
        zunui::testing::FailNext(c.call);
        try {
            c.run();
            ADD_FAILURE() << "no exception from " << c.call;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("injected failure: ") + c.call);
        }
        EXPECT_EQ(zunui::testing::PendingFailures(c.call), 0) << c.call;
        // Used up: the second call goes through.
        c.run();
    }
    // The second run of the button cases has set these values, so a used-up failure does not block
    // later calls.
    EXPECT_EQ(button->GetText(), U("OK"));
    EXPECT_EQ(button->GetFontSize(), 9);
    EXPECT_EQ(button->UI_GetLocalRectF(false), RectT<float>(0, 0, 1, 1));
    EXPECT_EQ(zunui::testing::LiveNodes(), nodesBefore);
    // Only the button's birth, logged before the host went quiet: no "fail" lines.
    EXPECT_EQ(Events(), std::vector<std::string>({"new " + button->Tag()}));
}
