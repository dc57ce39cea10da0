// The three host callbacks of one build.
#ifndef ZUNLUMO_SIGNALCALLBACKSUITE_HPP
#define ZUNLUMO_SIGNALCALLBACKSUITE_HPP

#include <boost/function.hpp>
#include <boost/shared_array.hpp>

#include "zunlumo/export.hpp"
#include "zuncore/zuncore.hpp"

namespace zunlumo {

// A default-constructed suite holds three empty functions, and calling an empty boost::function
// throws boost::bad_function_call, so the callbacks must be set or tested first.
struct ZUNLUMO_API SignalCallbackSuite {
    typedef boost::function<void ()> InitializeFnx;
    // The argument is an identifier; UI_Lumo's own GetLayoutStream answers it with an empty array.
    typedef boost::function<boost::shared_array<char> (const zuncore::UTF16String&)> LayoutStreamFnx;
    typedef boost::function<void ()> PostCloseSetupFnx;

    SignalCallbackSuite();
    SignalCallbackSuite(const SignalCallbackSuite& other);
    SignalCallbackSuite& operator=(const SignalCallbackSuite& other);
    ~SignalCallbackSuite();

    InitializeFnx initializeCallback;
    LayoutStreamFnx layoutStreamCallback;
    PostCloseSetupFnx postCloseSetupCallback;
};

} // namespace zunlumo

#endif
