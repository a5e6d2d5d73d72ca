#pragma once

#include "widgets/Application.h"

#include <utility>

// The boundary of every handler the program connects and every event override: an error
// raised inside ends here and is shown by the application's error report, so that it never
// unwinds through Qt's own frames (they are built without exception tables, so nothing
// they own would be freed). The program goes on.
template <typename Handler> void guarded(Handler &&handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        TApplication::reportCurrentException();
    }
}

// A member function as a slot for connect() that runs it under guarded(). The slot takes
// what the handler takes; Qt drops the signal's further arguments.
template <typename Receiver, typename... Args>
auto guardedSlot(Receiver *receiver, void (Receiver::*handler)(Args...)) {
    return [receiver, handler](Args... args) {
        guarded([&] { (receiver->*handler)(std::forward<Args>(args)...); });
    };
}
