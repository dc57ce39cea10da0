// Observation and control of the headless stand-in, for tests and demo hosts only:
// the process-wide event log, live-object counts, font requests, failure injection,
// the localizer's table and the modal driver. The real toolkit has none of this.
#ifndef ZUNUI_TESTING_HPP
#define ZUNUI_TESTING_HPP

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "zunui/ui/UI_Dialog.hpp"

namespace zunui {
namespace testing {

// --- Event log: one ordered list of text lines for cross-object order.
// Lines written by the stand-in:
//   "new <Class>#<n>", "delete <Class>#<n>"
//   "PushModalWindow <name>", "PopModalWindow <name>", "GainKeyboardFocus <name>"
//   "RunModal begin <name>", "RunModal end <name>", "ModalEnd <name> <response>"
//   "PostClose <name> <response> -> true|false"
//   "fail <call> <name>" (an injected failure, just before it is thrown)
// where <name> is the node ID when one is set, else "<Class>#<n>".
ZUNHOST_API const std::vector<std::string>& EventLog();
ZUNHOST_API void LogEvent(const std::string& line);
ZUNHOST_API void ClearEventLog();
// The lines of the log that start with the prefix, in order.
ZUNHOST_API std::vector<std::string> EventsStartingWith(const std::string& prefix);

// --- Live objects.
ZUNHOST_API long LiveNodes();
ZUNHOST_API long LiveNodes(const std::string& className);
ZUNHOST_API long LiveFonts();

// --- Font requests, in order: "<name>|<style>|<size>", e.g. "font7||12".
ZUNHOST_API const std::vector<std::string>& FontRequests();
ZUNHOST_API void ClearFontRequests();

// --- Failure injection. The next `count` calls of the named operation throw
// std::runtime_error("injected failure: <call>"). Names: a node method as it appears in
// the call log ("UI_GainKeyboardFocus", "UI_SetLocalRectF", "SetText", ...), "RunModal",
// "PushModalWindow", "PopModalWindow", "MakeFont", "oUTF16StringStream<<" (sets badbit
// instead of throwing), and "new <Class>" for a constructor ("new UI_TextButton").
ZUNHOST_API void FailNext(const std::string& call, int count = 1);
ZUNHOST_API void ClearFailures();
// How many injected failures of the call are still pending.
ZUNHOST_API int PendingFailures(const std::string& call);

// --- Localizer: a table filled by the test comes first; a key not in it that begins with
// "$$$/" and holds "=" gives the text after the first "="; anything else gives empty.
ZUNHOST_API void SetLocalizedText(const std::string& key, const zuncore::UTF16String& text);
ZUNHOST_API void ClearLocalizedTexts();
// Every key the localizer was asked, in order.
ZUNHOST_API const std::vector<std::string>& LocalizerKeys();

// --- Unique identifiers: "{guid-1}", "{guid-2}", ... Restarting the count is for tests
// that assert identifier texts; texts made before the restart are repeated after it.
ZUNHOST_API void ResetGuidCounter();

// --- Recording switch. On by default and after ResetRecording. Off, the stand-in keeps no
// texts: no call is added to a node's Calls(), nor a frame to its FrameHistory(), nor a line
// to the event log (LogEvent and "fail ..." lines included), nor a font request or a
// localizer key; what was recorded before stays. Values, frames, children, live counts,
// serials, focus, the modal stack, the driver and failure injection work as when on. For
// measuring the library without the stand-in's bookkeeping. Returns the previous setting.
ZUNHOST_API bool SetRecording(bool on);
ZUNHOST_API bool IsRecording();

// --- Modal driver. RunModal logs its begin, calls the driver with the dialog, ends the
// dialog with the "none" response when the driver did not end it, logs its end and
// returns. An exception from the driver leaves RunModal with the dialog neither ended nor
// taken off the modal stack. The default driver ends the dialog with OK at once; setting
// an empty function restores it.
typedef std::function<void (ui::UI_Dialog&)> ModalDriver;
ZUNHOST_API ModalDriver SetModalDriver(ModalDriver driver);

// Installs a driver for the life of the object and restores the previous one after.
class ZUNHOST_API ScopedModalDriver {
public:
    explicit ScopedModalDriver(ModalDriver driver);
    ~ScopedModalDriver();
    ScopedModalDriver(const ScopedModalDriver&) = delete;
    ScopedModalDriver& operator=(const ScopedModalDriver&) = delete;

private:
    ModalDriver previous_;
};

// Ends the dialog as a click on a closing button would: marks it ended, logs ModalEnd,
// takes it off the modal stack, then calls its post-close callback. A second end is
// ignored (returns false).
ZUNHOST_API bool EndModal(ui::UI_Dialog& dialog, const ui::UI_DialogViewContainer::Response& response);

// A driver for demo hosts that reads one command per line until the dialog has ended or
// the input is exhausted: "return", "escape", "resize <width> <height>",
// "end ok|cancel|none|<code>". An unknown command throws std::invalid_argument.
ZUNHOST_API ModalDriver CommandDriver(std::istream& input);

// The node that last gained keyboard focus (null when none or when it was deleted).
ZUNHOST_API ui::UI_Node* FocusedNode();

// Clears the event log, font requests, localizer table and keys, failures and the focus,
// and restores the default modal driver and recording on. Live objects and serial numbers
// are untouched.
ZUNHOST_API void ResetRecording();

} // namespace testing
} // namespace zunui

#endif
