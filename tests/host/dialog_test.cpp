/*
 * Drives a dialog through construction, the modal stack and modal runs, and checks the order of
 * events as logged text. RunModal hands control to the installed driver, which ends the dialog by
 * key, response or command. The end is logged, the dialog leaves the stack, and the post-close
 * callback runs before the run is logged as finished. Pushing and running are separate calls, and
 * several tests run a dialog that was not pushed. A driver that throws skips the closing steps, so
 * the test has to pop the dialog itself.
 */
#include <sstream>
#include <stdexcept>

#include "host_fixture.hpp"

using namespace zunhost_test;
using zuncore::geom::PointT;
using zuncore::geom::RectT;
using zunui::ui::UI_Dialog;
using zunui::ui::UI_DialogP;
using zunui::ui::UI_NodeManager;
typedef zunui::ui::UI_DialogViewContainer::Response Response;

namespace {

class DialogTest : public HostTest {
protected:
    void SetUp() override {
        // The base takes its count of live nodes here, so it must run before the dialog exists.
        // Otherwise the dialog would be part of the baseline and its release would look like a
        // mismatch.
        HostTest::SetUp();
        dialog_ = new UI_Dialog(&supplier_, U("Title"), PointT<float>(100, 100), PointT<float>(100, 50), true,
                                nullptr, true, false, true, true, 0);
        // The event log names the dialog by this id, so the expected texts below contain dlg.
        dialog_->UI_SetNodeID("dlg");
        // Drops what construction logged, so each test compares the log from its own first call.
        zunui::testing::ClearEventLog();
    }
    void TearDown() override {
        // The reference must go before the base compares live nodes, or the dialog itself would be
        // reported as a leak.
        dialog_.reset();
        HostTest::TearDown();
    }

    // A post-close callback that logs and answers `result`.
    void InstallPostClose(bool result) {
        // The result is captured by value because the callback runs after this function has
        // returned.
        dialog_->SetPostCloseCallback(boost::shared_ptr<UI_Dialog::PostCloseFunction>(
            new UI_Dialog::PostCloseFunction([result](Response r) {
                // The stack depth is read while the callback runs, which shows whether the dialog
                // had already been removed at that moment.
                zunui::testing::LogEvent("callback " + r.Text() + " stack " +
                                         std::to_string(UI_NodeManager::Get(false)->ModalStack().size()));
                return result;
            })));
    }

    // The dialog is given this object's address. Declared first, it is destroyed after dialog_.
    zunui::vizmo::SupplierInterface supplier_;
    UI_DialogP dialog_;
};

} // namespace

TEST_F(DialogTest, ConstructorRecordsItsArgumentsAndFramesWindowAndContent) {
    zunui::ui::UI_NodeP parent(new zunui::ui::UI_Container);
    UI_DialogP dialog(new UI_Dialog(&supplier_, U("T"), PointT<float>(10, 20), PointT<float>(300, 200), false,
                                    parent.get(), true, false, true, true, 7));
    // The constructor call is the first entry in the dialog's own call log, with the parent
    // written as its tag.
    EXPECT_EQ(dialog->Calls().front(), "UI_Dialog(supplier, \"T\", {10, 20}, {300, 200}, false, " + parent->Tag() +
                                           ", true, false, true, true, 7)");
    EXPECT_EQ(dialog->Supplier(), &supplier_);
    EXPECT_EQ(dialog->ParentNode(), parent.get());
    EXPECT_FALSE(dialog->IsResizable());
    // Position and size become one frame of x, y, width and height. The content container gets the
    // same size but starts at 0, 0, since its frame is relative to the dialog.
    EXPECT_EQ(dialog->UI_GetLocalRectF(false), RectT<float>(10, 20, 300, 200));
    ASSERT_NE(dialog->GetContentContainer(), nullptr);
    EXPECT_EQ(dialog->GetContentContainer()->UI_GetLocalRectF(false), RectT<float>(0, 0, 300, 200));
    EXPECT_EQ(dialog->GetContentContainer()->Parent(), dialog.get());
    EXPECT_EQ(dialog->Children().size(), 1u);
    // The dialog does not count its parent.
    EXPECT_EQ(parent->RefCount(), 1);
}

// Content size, minimum size and position requests are stored or counted for tests to read back.
// The frame keeps its 100 by 50 size even after a content size of 140 by 60.
TEST_F(DialogTest, RecordOnlyCallsLeaveTheWindowAlone) {
    dialog_->SetContentSize({140, 60});
    dialog_->SetMinimumSize({140, 60});
    dialog_->Position();
    EXPECT_EQ(dialog_->ContentSize(), PointT<float>(140, 60));
    EXPECT_EQ(dialog_->MinimumSize(), PointT<float>(140, 60));
    EXPECT_EQ(dialog_->PositionCalls(), 1);
    EXPECT_EQ(dialog_->UI_GetLocalRectF(false), RectT<float>(100, 100, 100, 50));
}

TEST_F(DialogTest, ModalStackPushesAndPopsWithCounts) {
    UI_NodeManager* manager = UI_NodeManager::Get(false);
    // The flag makes no difference to which manager is returned, so both forms share one modal
    // stack.
    EXPECT_EQ(manager, UI_NodeManager::Get(true));
    manager->PushModalWindow(dialog_);
    EXPECT_EQ(manager->ModalStack(), std::vector<UI_DialogP>({dialog_}));
    // The stack holds a counted reference of its own: one for the fixture and one for the stack
    // make 2, and the pop brings it back to 1.
    EXPECT_EQ(dialog_->RefCount(), 2);
    manager->PopModalWindow(dialog_.get());
    EXPECT_TRUE(manager->ModalStack().empty());
    EXPECT_EQ(dialog_->RefCount(), 1);
    EXPECT_EQ(Events(), std::vector<std::string>({"PushModalWindow dlg", "PopModalWindow dlg"}));
    EXPECT_THROW(manager->PushModalWindow(static_cast<UI_Dialog*>(nullptr)), std::invalid_argument);
}

// No driver is installed here, so the built-in one answers OK. The run takes the dialog off the
// stack by itself, without logging a PopModalWindow event.
TEST_F(DialogTest, TheDefaultDriverEndsWithOK) {
    InstallPostClose(true);
    UI_NodeManager::Get(false)->PushModalWindow(dialog_);
    dialog_->RunModal();
    EXPECT_TRUE(dialog_->HasEnded());
    EXPECT_FALSE(dialog_->IsRunning());
    EXPECT_EQ(dialog_->LastResponse(), Response::OK());
    // The dialog leaves the stack before its post-close callback runs.
    EXPECT_EQ(Events(), std::vector<std::string>({"PushModalWindow dlg", "RunModal begin dlg", "ModalEnd dlg OK",
                                                 "callback OK stack 0", "PostClose dlg OK -> true",
                                                 "RunModal end dlg"}));
}

TEST_F(DialogTest, DriverActionsEndTheDialogOnce) {
    struct Case {
        const char* name;
        zunui::testing::ModalDriver driver;
        const char* end;
    };
    // The first end wins: in the row named twice, Cancel is accepted, then the later OK and the
    // return key change nothing. A driver that returns without ending the dialog yields None.
    const Case cases[] = {
        {"return", [](UI_Dialog& d) { d.OnReturnKey(); }, "ModalEnd dlg OK"},
        {"escape", [](UI_Dialog& d) { d.OnEscapeKey(); }, "ModalEnd dlg Cancel"},
        {"code", [](UI_Dialog& d) { zunui::testing::EndModal(d, Response::Code(7)); }, "ModalEnd dlg 7"},
        {"twice",
         [](UI_Dialog& d) {
             EXPECT_TRUE(zunui::testing::EndModal(d, Response::Cancel()));
             EXPECT_FALSE(zunui::testing::EndModal(d, Response::OK()));
             d.OnReturnKey();
         },
         "ModalEnd dlg Cancel"},
        {"nothing", [](UI_Dialog&) {}, "ModalEnd dlg None"},
    };
    // The callback answers false, yet each run still ends and calls it just once. The same dialog
    // can be run again after it has ended.
    InstallPostClose(false);
    for (const auto& c : cases) {
        zunui::testing::ClearEventLog();
        zunui::testing::ScopedModalDriver driver(c.driver);
        dialog_->RunModal();
        EXPECT_EQ(zunui::testing::EventsStartingWith("ModalEnd"), std::vector<std::string>({c.end})) << c.name;
        EXPECT_EQ(zunui::testing::EventsStartingWith("PostClose").size(), 1u) << c.name;
        EXPECT_EQ(Events().back(), "RunModal end dlg") << c.name;
    }
}

// The exception passes through RunModal to the caller. Afterwards the dialog is neither running
// nor ended, no ModalEnd or RunModal end event is logged, and the stack still holds it.
TEST_F(DialogTest, ADriverThatThrowsLeavesTheDialogRunningOnTheStack) {
    UI_NodeManager::Get(false)->PushModalWindow(dialog_);
    {
        zunui::testing::ScopedModalDriver driver([](UI_Dialog&) { throw std::runtime_error("driver broke"); });
        try {
            dialog_->RunModal();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "driver broke");
        }
    }
    EXPECT_FALSE(dialog_->HasEnded());
    EXPECT_FALSE(dialog_->IsRunning());
    EXPECT_EQ(UI_NodeManager::Get(false)->ModalStack(), std::vector<UI_DialogP>({dialog_}));
    EXPECT_EQ(Events(), std::vector<std::string>({"PushModalWindow dlg", "RunModal begin dlg"}));
    // The stack still owns a reference. Without this pop the dialog would outlive the fixture's
    // pointer and fail the leak check.
    UI_NodeManager::Get(false)->PopModalWindow(dialog_);
}

TEST_F(DialogTest, ADialogCannotRunInsideItsOwnRun) {
    zunui::testing::ScopedModalDriver driver([](UI_Dialog& d) {
        try {
            d.RunModal();
            // logic_error is also the base of invalid_argument, so the message check is what ties
            // the exception to the nested run.
            ADD_FAILURE() << "no exception";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "RunModal: the dialog is already running");
        }
    });
    dialog_->RunModal();
    // The refused inner call logs nothing, and the outer run goes on to a normal end with None
    // because the driver caught the exception.
    EXPECT_EQ(Events(), std::vector<std::string>({"RunModal begin dlg", "ModalEnd dlg None", "RunModal end dlg"}));
}

// An injected failure strikes before the call has any effect: the failed push leaves the stack
// empty, and the failed run logs no begin event. Each one is spent on a single call, so the second
// push succeeds.
TEST_F(DialogTest, InjectedFailuresOfTheModalCalls) {
    UI_NodeManager* manager = UI_NodeManager::Get(false);
    zunui::testing::FailNext("PushModalWindow");
    EXPECT_THROW(manager->PushModalWindow(dialog_), std::runtime_error);
    EXPECT_TRUE(manager->ModalStack().empty());

    manager->PushModalWindow(dialog_);
    zunui::testing::FailNext("RunModal");
    try {
        dialog_->RunModal();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "injected failure: RunModal");
    }
    EXPECT_EQ(manager->ModalStack().size(), 1u);
    EXPECT_FALSE(dialog_->HasEnded());
    EXPECT_EQ(Events(), std::vector<std::string>({"fail PushModalWindow dlg", "PushModalWindow dlg",
                                                 "fail RunModal dlg"}));
    manager->PopModalWindow(dialog_);
}

TEST_F(DialogTest, APostCloseCallbackMayDropTheLastReference) {
    UI_Dialog* raw = dialog_.get();
    // Both tags are copied now because the nodes no longer exist when the log is compared.
    const std::string dialogTag = raw->Tag();
    const std::string contentTag = raw->GetContentContainer()->Tag();
    // The callback gets a pointer to the fixture's reference. A captured copy would be a reference
    // held by the dialog's own callback, which would keep the dialog alive.
    UI_DialogP* holder = &dialog_;
    raw->SetPostCloseCallback(boost::shared_ptr<UI_Dialog::PostCloseFunction>(
        new UI_Dialog::PostCloseFunction([holder](Response) {
            holder->reset();
            return true;
        })));
    // The dialog is deleted before this call returns, so raw must not be used afterwards.
    raw->RunModal();
    EXPECT_EQ(dialog_, UI_DialogP());
    // The run held the dialog until it had finished with it.
    EXPECT_EQ(Events(), std::vector<std::string>({"RunModal begin dlg", "ModalEnd dlg OK", "PostClose dlg OK -> true",
                                                 "RunModal end dlg", "delete " + contentTag,
                                                 "delete " + dialogTag}));
}

TEST_F(DialogTest, ACommandDriverReadsOneCommandPerLine) {
    struct Case {
        const char* input;
        const char* end;
        RectT<float> frame;
    };
    // Blank lines are skipped, the last line needs no newline, and input that runs out without an
    // end gives None. In the second row escape ends the dialog, so the return after it has no
    // effect. A resize changes width and height and keeps the origin.
    const Case cases[] = {
        {"return\n", "ModalEnd dlg OK", {100, 100, 100, 50}},
        {"resize 120 80\nescape\nreturn\n", "ModalEnd dlg Cancel", {100, 100, 120, 80}},
        {"\nend 3\n", "ModalEnd dlg 3", {100, 100, 100, 50}},
        {"end cancel", "ModalEnd dlg Cancel", {100, 100, 100, 50}},
        {"", "ModalEnd dlg None", {100, 100, 100, 50}},
    };
    for (const auto& c : cases) {
        // A resize outlasts its run, so the frame is put back before each row.
        dialog_->UI_SetLocalRectF({100, 100, 100, 50});
        zunui::testing::ClearEventLog();
        // The driver reads from this stream during the run, so the stream is declared first and
        // outlives it.
        std::istringstream input(c.input);
        zunui::testing::ScopedModalDriver driver(zunui::testing::CommandDriver(input));
        dialog_->RunModal();
        EXPECT_EQ(zunui::testing::EventsStartingWith("ModalEnd"), std::vector<std::string>({c.end})) << c.input;
        EXPECT_EQ(dialog_->UI_GetLocalRectF(false), c.frame) << c.input;
    }
    const char* bad[][2] = {{"jump\n", "unknown command: jump"},
                            {"end maybe\n", "unknown response: maybe"},
                            {"resize 10\n", "resize needs a width and a height: resize 10"}};
    // Each bad command throws out of RunModal, and the next row can still start a run because the
    // failed one no longer counts as running.
    for (const auto& b : bad) {
        std::istringstream input(b[0]);
        zunui::testing::ScopedModalDriver driver(zunui::testing::CommandDriver(input));
        try {
            dialog_->RunModal();
            ADD_FAILURE() << "no exception for " << b[0];
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), b[1]);
        }
    }
}
