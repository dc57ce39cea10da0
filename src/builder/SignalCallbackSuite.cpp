/*
 * Constructs and copies a suite member by member, and on destruction empties the three callbacks
 * in the reverse of their declaration order.
 */
#include "zunlumo/SignalCallbackSuite.hpp"

namespace zunlumo {

SignalCallbackSuite::SignalCallbackSuite() = default;

SignalCallbackSuite::SignalCallbackSuite(const SignalCallbackSuite& other) = default;

SignalCallbackSuite& SignalCallbackSuite::operator=(const SignalCallbackSuite& other) = default;

SignalCallbackSuite::~SignalCallbackSuite() {
    postCloseSetupCallback.clear();
    layoutStreamCallback.clear();
    initializeCallback.clear();
}

}  // namespace zunlumo
