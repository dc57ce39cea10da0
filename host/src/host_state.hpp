// Process-wide state of the stand-in and the text forms of recorded arguments.
// Private to the host library.
#ifndef ZUNHOST_SRC_HOST_STATE_HPP
#define ZUNHOST_SRC_HOST_STATE_HPP

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "zunui/testing.hpp"
#include "zunui/zunui.hpp"

namespace zunhost {

struct State {
    std::vector<std::string> events;
    std::map<std::string, long> liveNodes;
    long liveNodeTotal = 0;
    long liveFonts = 0;
    long nextSerial = 1;
    std::vector<std::string> fontRequests;
    std::map<std::string, int> failures;
    std::map<std::string, zuncore::UTF16String> localized;
    std::vector<std::string> localizerKeys;
    std::uint64_t guidCounter = 0;
    std::vector<zunui::ui::UI_DialogP> modalStack;
    zunui::testing::ModalDriver driver;
    zunui::ui::UI_Node* focused = nullptr;
    bool recording = true;
};

// Never destroyed, so that objects released during process exit still find it.
State& state();

inline bool recording() { return state().recording; }
inline bool failuresPending() { return !state().failures.empty(); }

// Records a call whose arguments are formatted only while the stand-in records: a quiet
// stand-in keeps no texts, so it must not pay for making them. The recorder still sees
// the call, so an injected failure of it is thrown either way.
#define ZUNHOST_RECORD(recorder, method, ...) \
    (::zunhost::recording() ? recorder(method, {__VA_ARGS__}) : recorder(method, {}))

// Drops the line while the stand-in is quiet.
void logEvent(const std::string& line);
// Throws the injected failure of the call when one is pending; logs "fail <call> <who>".
void checkFailure(const std::string& call, const std::string& who);
// True (and consumes it) when a failure of the call is pending; logs like checkFailure.
bool takeFailure(const std::string& call, const std::string& who);

// Text forms used in call logs.
std::string text(const zuncore::UTF16String& s);
std::string text(const std::string& utf8);
std::string number(double value);
std::string number(float value);
std::string boolean(bool value);
std::string rect(const zuncore::geom::RectT<float>& r);
std::string point(const zuncore::geom::PointT<float>& p);

// A counted hold on an object that is already counted; none on one that no counted
// pointer holds (taking one would free it when released).
inline boost::intrusive_ptr<const zuncore::RefCounted> keepAlive(const zuncore::RefCounted* object) {
    if (object && object->RefCount() > 0) {
        return boost::intrusive_ptr<const zuncore::RefCounted>(object);
    }
    return boost::intrusive_ptr<const zuncore::RefCounted>();
}

// Width of a text in the stand-in's metrics: half the size per code unit.
float textWidth(std::size_t units, float size);

} // namespace zunhost

#endif
