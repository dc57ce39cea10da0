/*
 * Runs a UI_LumoDialog against the recording toolkit and checks what its overrides do with keys,
 * size changes and closing. The fixture builds a new dialog for each test and drops the events of
 * its construction, so the event log holds what the test itself caused. Tests install a function
 * through a setter, then trigger it directly or from a driver that runs inside RunModal. They read
 * the outcome from the event log, the recorded calls and the reference counts. Once a test is done
 * the dialog is released and the number of live nodes must be back at its starting value.
 */
#include <stdexcept>

#include <boost/function.hpp>
#include <gtest/gtest.h>

#include "zunlumo/UI_LumoDialog.hpp"
#include "zunui/testing.hpp"

using zuncore::geom::PointT;
using zuncore::geom::RectT;
using zunlumo::UI_LumoDialog;
typedef UI_LumoDialog::Response Response;

namespace {

zuncore::UTF16String U(const char* ascii) { return zuncore::utility::AsciiToUTF16(ascii); }

class LumoDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        zunui::testing::ResetRecording();
        // Read before the dialog is made, so that the dialog's own nodes count as leaks if they
        // outlive it.
        liveAtStart_ = zunui::testing::LiveNodes();
        dialog_ = MakeDialog();
        content_ = dialog_->GetContentContainer();
        zunui::testing::ClearEventLog();
    }
    void TearDown() override {
        // A raw pointer into the dialog, cleared first so that it never dangles. Nodes held by a
        // test's locals are already gone, since the test body ends before TearDown.
        content_ = nullptr;
        dialog_.reset();
        EXPECT_EQ(zunui::testing::LiveNodes(), liveAtStart_) << "nodes leaked";
        zunui::testing::ResetRecording();
    }

    boost::intrusive_ptr<UI_LumoDialog> MakeDialog() {
        boost::intrusive_ptr<UI_LumoDialog> dialog(new UI_LumoDialog(
            &supplier_, U("Settings"), PointT<float>(100, 100), PointT<float>(100, 50), true, nullptr, true, false,
            true, true));
        // The event log names the dialog by this identifier, as in "ModalEnd dlg Cancel".
        dialog->UI_SetNodeID("dlg");
        return dialog;
    }

    // The dialog's notifications, recording what reached them.
    void HoldSizeNotify() {
        // Runs inside UI_SizeChanged, so the rectangle stored here shows whether the container was
        // resized before or after the notify.
        size_.reset(new UI_LumoDialog::SizeChangedFnx([this](PointT<float>* change) {
            changes_.push_back(*change);
            containerAtNotify_ = content_->UI_GetLocalRectF(false);
        }));
        dialog_->SetSizeChangedNotify(size_);
    }

    // Declared ahead of dialog_, so it is destroyed after it.
    zunui::vizmo::SupplierInterface supplier_;
    boost::intrusive_ptr<UI_LumoDialog> dialog_;
    zunui::ui::UI_Container* content_ = nullptr;
    // The fixture keeps its own reference: the count is 2 while the dialog holds the function and
    // 1 once it lets go.
    boost::shared_ptr<UI_LumoDialog::SizeChangedFnx> size_;
    std::vector<PointT<float>> changes_;
    RectT<float> containerAtNotify_;
    long liveAtStart_ = 0;
};

} // namespace

TEST_F(LumoDialogTest, ConstructsTheHostDialogWithAZeroLastArgument) {
    // MakeDialog passes ten arguments and the host's constructor records eleven; UI_LumoDialog
    // adds the closing 0.
    EXPECT_EQ(dialog_->Calls().front(),
              "UI_Dialog(supplier, \"Settings\", {100, 100}, {100, 50}, true, null, true, false, true, true, 0)");
    EXPECT_TRUE(dialog_->IsCancelAllowed());
    EXPECT_TRUE(dialog_->PostCloseCallback());
    // Dispatched through the host's node, as the toolkit asks it.
    const zunui::ui::UI_Node& node = *dialog_;
    EXPECT_TRUE(node.UI_WantsKeyboardFocus());
}

TEST_F(LumoDialogTest, EscapeEndsTheDialogOnlyWhenCancellingIsAllowed) {
    struct Case {
        bool allow;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {false, {}},
        {true, {"ModalEnd dlg Cancel", "PostClose dlg Cancel -> false"}},
    };
    for (const auto& c : cases) {
        // A new dialog for each case, since the ended state stays with the object. "PostClose ...
        // -> false" is the answer when no post-closed function is set.
        boost::intrusive_ptr<UI_LumoDialog> dialog = MakeDialog();
        zunui::testing::ClearEventLog();
        dialog->SetAllowCancel(c.allow);
        EXPECT_EQ(dialog->IsCancelAllowed(), c.allow);
        dialog->OnEscapeKey();
        EXPECT_EQ(dialog->HasEnded(), c.allow);
        EXPECT_EQ(zunui::testing::EventLog(), c.events) << c.allow;
    }
}

TEST_F(LumoDialogTest, ReturnCallsTheNotifyInsteadOfTheHostsHandling) {
    int calls = 0;
    boost::shared_ptr<UI_LumoDialog::ReturnKeyFnx> notify(new UI_LumoDialog::ReturnKeyFnx([&calls] { ++calls; }));
    dialog_->SetOnReturnKeyNotify(notify);
    dialog_->OnReturnKey();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(dialog_->HasEnded());
    // One reference here and one in the dialog, which shares the function and does not copy it.
    EXPECT_EQ(notify.use_count(), 2);

    boost::shared_ptr<UI_LumoDialog::ReturnKeyFnx> none;
    // A null pointer removes the notify and releases the dialog's reference. The next Return falls
    // back to the host's handling, which ends the dialog with OK.
    dialog_->SetOnReturnKeyNotify(none);
    EXPECT_EQ(notify.use_count(), 1);
    dialog_->OnReturnKey();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(zunui::testing::EventLog(), std::vector<std::string>({"ModalEnd dlg OK", "PostClose dlg OK -> false"}));
}

TEST_F(LumoDialogTest, KeysPressedInsideTheModalRunReachTheOverrides) {
    dialog_->SetAllowCancel(false);
    // The driver sees only the base class, so both keys must arrive by virtual dispatch. Escape is
    // refused here, which leaves Return to end the run.
    zunui::testing::ScopedModalDriver driver([](zunui::ui::UI_Dialog& d) {
        d.OnEscapeKey();
        EXPECT_FALSE(d.HasEnded());
        d.OnReturnKey();
    });
    dialog_->RunModal();
    EXPECT_EQ(dialog_->LastResponse(), Response::OK());
}

// The change is the new bottom right corner minus the old one. Moving {0, 0, 100, 50} to {10, 5,
// 100, 50} takes the corner from 100,50 to 110,55, hence {10, 5}. An unchanged rectangle still
// calls the notify, with {0, 0}.
TEST_F(LumoDialogTest, SizeChangeTellsTheNotifyHowFarTheCornerMoved) {
    struct Case {
        RectT<float> before;
        RectT<float> after;
        PointT<float> change;
    };
    const Case cases[] = {
        {{0, 0, 100, 50}, {0, 0, 120, 80}, {20, 30}},
        {{0, 0, 100, 50}, {10, 5, 100, 50}, {10, 5}},
        {{0, 0, 100, 50}, {0, 0, 90.5f, 40}, {-9.5f, -10}},
        {{0, 0, 100, 50}, {0, 0, 100, 50}, {0, 0}},
    };
    HoldSizeNotify();
    for (const auto& c : cases) {
        // The old corner is taken from the container, so each case sets its starting rectangle
        // here.
        content_->UI_SetLocalRectF(c.before);
        changes_.clear();
        dialog_->UI_SizeChanged(c.after);
        EXPECT_EQ(changes_, std::vector<PointT<float>>({c.change}));
        // The container has its new rectangle by the time the notify runs.
        EXPECT_EQ(containerAtNotify_, c.after);
        EXPECT_EQ(content_->UI_GetLocalRectF(false), c.after);
    }
}

TEST_F(LumoDialogTest, ResizeChildrenGivesEveryDirectChildTheNewRectangle) {
    zunui::ui::UI_NodeP a(new zunui::controls::UI_StaticText);
    zunui::ui::UI_NodeP b(new zunui::ui::UI_SubView);
    zunui::ui::UI_NodeP grandchild(new zunui::controls::UI_TextButton);
    grandchild->UI_SetLocalRectF({1, 2, 3, 4});
    content_->ChildPushBack(a);
    content_->ChildPushBack(b);
    b->ChildPushBack(grandchild);
    dialog_->SetResizeChildren(true);
    const RectT<float> r(5, 6, 120, 80);
    dialog_->UI_SizeChanged(r);
    EXPECT_EQ(content_->UI_GetLocalRectF(false), r);
    // A history of one entry proves that the child was given its frame exactly once. The
    // grandchild keeps its own, as the resizing goes one level down.
    EXPECT_EQ(a->FrameHistory(), std::vector<RectT<float>>({r}));
    EXPECT_EQ(b->FrameHistory(), std::vector<RectT<float>>({r}));
    EXPECT_EQ(grandchild->UI_GetLocalRectF(false), RectT<float>(1, 2, 3, 4));
}

TEST_F(LumoDialogTest, SizeChangeWithBothSetAndWithNeither) {
    const RectT<float> r(0, 0, 120, 80);
    // Drops the calls recorded during construction, so an empty list means that the size change
    // left the container alone.
    content_->ClearCalls();
    dialog_->UI_SizeChanged(r);
    EXPECT_TRUE(content_->Calls().empty());
    EXPECT_EQ(content_->UI_GetLocalRectF(false), RectT<float>(0, 0, 100, 50));
    // The base class's handling is never called.
    for (const auto& call : dialog_->Calls()) {
        EXPECT_NE(call.compare(0, 15, "UI_SizeChanged("), 0) << call;
    }

    HoldSizeNotify();
    dialog_->SetResizeChildren(true);
    dialog_->UI_SizeChanged(r);
    // 120 - 100 and 80 - 50. The notify has to measure before anything resizes the container; with
    // the children handled first, the change would be {0, 0}.
    EXPECT_EQ(changes_, std::vector<PointT<float>>({PointT<float>(20, 30)}));
    // The notify and the resizing of children each set the container, so the same call appears
    // twice.
    EXPECT_EQ(content_->Calls(), std::vector<std::string>({"UI_SetLocalRectF({0, 0, 120, 80})",
                                                          "UI_SetLocalRectF({0, 0, 120, 80})"}));
    for (const auto& call : dialog_->Calls()) {
        EXPECT_NE(call.compare(0, 15, "UI_SizeChanged("), 0) << call;
    }
}

TEST_F(LumoDialogTest, PostCloseCallbackReachesThePostClosedFunction) {
    EXPECT_FALSE(dialog_->HandlePostCloseCallback(Response::OK()));

    std::vector<std::string> seen;
    boost::shared_ptr<UI_LumoDialog::PostClosedFnx> function(new UI_LumoDialog::PostClosedFnx([&seen](Response& r) {
        seen.push_back(r.Text());
        r = Response::Cancel(); // changes only the dialog's copy
        return true;
    }));
    dialog_->SetOnHandlePostClosedFnx(function);
    // The function receives a reference to a copy, so the Cancel it writes must not show up in
    // this variable.
    Response response = Response::Code(4);
    EXPECT_TRUE(dialog_->HandlePostCloseCallback(response));
    EXPECT_EQ(response, Response::Code(4));

    // The host calls it after the dialog has closed, through the constructor's binder.
    zunui::testing::ScopedModalDriver driver(
        [](zunui::ui::UI_Dialog& d) { zunui::testing::EndModal(d, Response::Code(9)); });
    dialog_->RunModal();
    // 4 comes from the direct call and 9 from the modal run. Only the second goes through the
    // host, so the log has a single PostClose event.
    EXPECT_EQ(seen, std::vector<std::string>({"4", "9"}));
    EXPECT_EQ(zunui::testing::EventsStartingWith("PostClose"), std::vector<std::string>({"PostClose dlg 9 -> true"}));
}

// A held but empty function differs from a null pointer: null means that nothing is set, while an
// empty function is called and throws.
TEST_F(LumoDialogTest, EmptyHeldFunctionsRaiseBadFunctionCall) {
    boost::shared_ptr<UI_LumoDialog::SizeChangedFnx> size(new UI_LumoDialog::SizeChangedFnx);
    boost::shared_ptr<UI_LumoDialog::ReturnKeyFnx> key(new UI_LumoDialog::ReturnKeyFnx);
    dialog_->SetSizeChangedNotify(size);
    dialog_->SetOnReturnKeyNotify(key);
    dialog_->SetOnHandlePostClosedFnx(
        boost::shared_ptr<UI_LumoDialog::PostClosedFnx>(new UI_LumoDialog::PostClosedFnx));
    const std::function<void()> calls[] = {
        [this] { dialog_->UI_SizeChanged({0, 0, 1, 1}); },
        [this] { dialog_->OnReturnKey(); },
        [this] { dialog_->HandlePostCloseCallback(Response::OK()); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const boost::bad_function_call& e) {
            EXPECT_STREQ(e.what(), "call to empty boost::function");
        }
    }
    // The Return key that threw did not fall back to the host's handling, so the dialog is still
    // open.
    EXPECT_FALSE(dialog_->HasEnded());
}

TEST_F(LumoDialogTest, NotifyFailuresReachTheCaller) {
    boost::shared_ptr<UI_LumoDialog::ReturnKeyFnx> key(
        new UI_LumoDialog::ReturnKeyFnx([] { throw std::runtime_error("host refused"); }));
    dialog_->SetOnReturnKeyNotify(key);
    // The exception has to travel out of OnReturnKey and through RunModal, and it leaves the
    // dialog without a response.
    zunui::testing::ScopedModalDriver driver([](zunui::ui::UI_Dialog& d) { d.OnReturnKey(); });
    try {
        dialog_->RunModal();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "host refused");
    }
    EXPECT_FALSE(dialog_->HasEnded());
}

TEST_F(LumoDialogTest, TheDialogIsFreedWithItsLastReferenceAndLetsGoOfItsNotifications) {
    HoldSizeNotify();
    boost::shared_ptr<UI_LumoDialog::ReturnKeyFnx> key(new UI_LumoDialog::ReturnKeyFnx([] {}));
    boost::shared_ptr<UI_LumoDialog::PostClosedFnx> post(new UI_LumoDialog::PostClosedFnx([](Response&) {
        return true;
    }));
    dialog_->SetOnReturnKeyNotify(key);
    dialog_->SetOnHandlePostClosedFnx(post);
    EXPECT_EQ(size_.use_count(), 2);
    // Copied now, because the deletion event can only be compared after the dialog is gone.
    const std::string tag = dialog_->Tag();
    content_ = nullptr;
    dialog_.reset();
    // The binder the host holds does not count the dialog: nothing keeps it alive.
    EXPECT_EQ(zunui::testing::EventsStartingWith("delete UI_Dialog"), std::vector<std::string>({"delete " + tag}));
    EXPECT_EQ(size_.use_count(), 1);
    EXPECT_EQ(key.use_count(), 1);
    EXPECT_EQ(post.use_count(), 1);
}
