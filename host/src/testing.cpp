// The stand-in's observation and control interface for tests and demo hosts.
#include <istream>
#include <sstream>
#include <stdexcept>

#include "host_state.hpp"

namespace zunui {
namespace testing {

// Gives tests and demo hosts their view of the shared state and the switches that steer it: logs
// and live counts to read, failures and localized texts to plant, and a modal driver to install.
// These calls act on the process-wide state directly, so a setting lasts until it is replaced,
// consumed or reset. The command driver closes the loop by turning lines of input into key
// presses, resizes and endings on a running dialog. List getters return references to the live
// lists, which later activity changes.
const std::vector<std::string>& EventLog() { return zunhost::state().events; }
void LogEvent(const std::string& line) { zunhost::logEvent(line); }
void ClearEventLog() { zunhost::state().events.clear(); }

std::vector<std::string> EventsStartingWith(const std::string& prefix) {
    std::vector<std::string> lines;
    for (const auto& line : zunhost::state().events) {
        // Lines shorter than the prefix do not match, and an empty prefix returns the whole log in
        // order.
        if (line.compare(0, prefix.size(), prefix) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

long LiveNodes() { return zunhost::state().liveNodeTotal; }

long LiveNodes(const std::string& className) {
    const auto& live = zunhost::state().liveNodes;
    auto it = live.find(className);
    // A class that never had a node and one whose nodes are gone both give 0.
    return it == live.end() ? 0 : it->second;
}

long LiveFonts() { return zunhost::state().liveFonts; }

const std::vector<std::string>& FontRequests() { return zunhost::state().fontRequests; }
void ClearFontRequests() { zunhost::state().fontRequests.clear(); }

// Replaces the pending count instead of adding to it: 3 followed by 1 leaves one failure. Zero or
// less cancels it. The call must be spelled as the host checks it, such as "UI_Show" or "new
// UI_Container".
void FailNext(const std::string& call, int count) {
    if (count <= 0) {
        zunhost::state().failures.erase(call);
        return;
    }
    zunhost::state().failures[call] = count;
}

void ClearFailures() { zunhost::state().failures.clear(); }

int PendingFailures(const std::string& call) {
    const auto& failures = zunhost::state().failures;
    auto it = failures.find(call);
    return it == failures.end() ? 0 : it->second;
}

void SetLocalizedText(const std::string& key, const zuncore::UTF16String& text) {
    zunhost::state().localized[key] = text;
}

// Drops the list of requested keys together with the planted texts.
void ClearLocalizedTexts() {
    zunhost::state().localized.clear();
    zunhost::state().localizerKeys.clear();
}

const std::vector<std::string>& LocalizerKeys() { return zunhost::state().localizerKeys; }

void ResetGuidCounter() { zunhost::state().guidCounter = 0; }

// Returns the old setting so that a caller can put it back after a quiet stretch.
bool SetRecording(bool on) {
    const bool previous = zunhost::state().recording;
    zunhost::state().recording = on;
    return previous;
}

bool IsRecording() { return zunhost::state().recording; }

ModalDriver SetModalDriver(ModalDriver driver) {
    ModalDriver previous = zunhost::state().driver;
    zunhost::state().driver = driver;
    return previous;
}

// Scopes must end in reverse order of creation, as nested blocks do, since each one puts back the
// driver it found.
ScopedModalDriver::ScopedModalDriver(ModalDriver driver) : previous_(SetModalDriver(driver)) {}
ScopedModalDriver::~ScopedModalDriver() { SetModalDriver(previous_); }

bool EndModal(ui::UI_Dialog& dialog, const ui::UI_DialogViewContainer::Response& response) {
    return dialog.EndDialog(response);
}

namespace {

typedef ui::UI_DialogViewContainer::Response Response;

Response parseResponse(const std::string& word) {
    if (word == "ok") return Response::OK();
    if (word == "cancel") return Response::Cancel();
    if (word == "none") return Response::None();
    std::size_t used = 0;
    int code = 0;
    try {
        // Reports how many characters were read. For "12x" that is 2 of 3, so the word is refused
        // below instead of passing as 12. Numbers out of range throw and are refused too.
        code = std::stoi(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != word.size()) {
        throw std::invalid_argument("unknown response: " + word);
    }
    return Response::Code(code);
}

void runCommand(ui::UI_Dialog& dialog, const std::string& line) {
    std::istringstream words(line);
    std::string command;
    // Blank lines are skipped without an error.
    if (!(words >> command)) {
        return;
    }
    if (command == "return") {
        dialog.OnReturnKey();
    } else if (command == "escape") {
        dialog.OnEscapeKey();
    } else if (command == "resize") {
        float width = 0;
        float height = 0;
        if (!(words >> width >> height)) {
            throw std::invalid_argument("resize needs a width and a height: " + line);
        }
        zuncore::geom::RectT<float> frame = dialog.UI_GetLocalRectF(false);
        // The position is kept and the size replaced. The frame is set before the notification, so
        // a handler reading it sees the new size; the notification itself carries a rectangle at
        // the origin.
        dialog.UI_SetLocalRectF(zuncore::geom::RectT<float>(frame.x, frame.y, width, height));
        dialog.UI_SizeChanged(zuncore::geom::RectT<float>(0, 0, width, height));
    } else if (command == "end") {
        std::string word;
        if (!(words >> word)) {
            throw std::invalid_argument("end needs a response: " + line);
        }
        EndModal(dialog, parseResponse(word));
    } else {
        throw std::invalid_argument("unknown command: " + line);
    }
}

} // namespace

// Captures the stream by reference, so the stream must outlive the driver and every copy of it.
ModalDriver CommandDriver(std::istream& input) {
    return [&input](ui::UI_Dialog& dialog) {
        std::string line;
        // The ended test comes before the read, so lines after the one that ends this dialog stay
        // in the stream for the next. If input runs out first, the driver returns and RunModal
        // ends the dialog with None.
        while (!dialog.HasEnded() && std::getline(input, line)) {
            runCommand(dialog, line);
        }
    };
}

ui::UI_Node* FocusedNode() { return zunhost::state().focused; }

// Returns logs, planted texts, failures, focus and driver to their starting point and turns
// recording on. Live counts, serials, the identifier counter and the modal stack are left alone;
// existing nodes still lower the counts when they are destroyed.
void ResetRecording() {
    auto& s = zunhost::state();
    s.events.clear();
    s.fontRequests.clear();
    s.localized.clear();
    s.localizerKeys.clear();
    s.failures.clear();
    s.focused = nullptr;
    s.driver = ModalDriver();
    s.recording = true;
}

} // namespace testing
} // namespace zunui
