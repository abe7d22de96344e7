// Where run-time errors go, as objects that end with their block.
//
// `StepScope` names the step whose reference the general error handler prints for the errors of
// a block; `HandlerSuspension` marks a stretch where the general error handler is not in force
// (an error there is reported and ends the program without the wait). Both write the state the
// handler reads, `Session::step` and `Session::errorHandlerInForce`, and put back what was there
// before when their block ends normally.
//
// When an exception leaves the block, they leave the state as it is: the handler that catches the
// error further out reads the step that failed and the stretch it failed in.
#pragma once

#include <exception>

#include "shell/services/session.h"

namespace qv::shell {

class StepScope {
public:
    StepScope(Session& session, Ref ref)
        : session_(session), previous_(session.step), exceptions_(std::uncaught_exceptions()) {
        session.step = ref;
    }
    ~StepScope() {
        if (!kept_ && std::uncaught_exceptions() == exceptions_) session_.step = previous_;
    }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

    // The next step of the same block; the block's end still puts back the step from before it.
    void next(Ref ref) { session_.step = ref; }
    // The step stays after the block: the caller goes on under it until it names a step of its own.
    void keepForCaller() { kept_ = true; }

private:
    Session& session_;
    Ref previous_;
    int exceptions_;
    bool kept_ = false;
};

class HandlerSuspension {
public:
    // Suspends the general error handler for the block; an inactive suspension (`active` false:
    // the program keeps the handler in force there) changes nothing.
    explicit HandlerSuspension(Session& session, bool active = true)
        : session_(session), previous_(session.errorHandlerInForce), exceptions_(std::uncaught_exceptions()),
          active_(active) {
        if (active_) session.errorHandlerInForce = false;
    }
    ~HandlerSuspension() {
        if (active_ && std::uncaught_exceptions() == exceptions_) session_.errorHandlerInForce = previous_;
    }
    HandlerSuspension(const HandlerSuspension&) = delete;
    HandlerSuspension& operator=(const HandlerSuspension&) = delete;

    // Ends the stretch here, before the block ends.
    void end() {
        if (active_) session_.errorHandlerInForce = previous_;
        active_ = false;
    }
    // The stretch goes on after the block, until a later step puts the handler back in force
    // (`RestoreErrorHandler`).
    void keepForCaller() { active_ = false; }

private:
    Session& session_;
    bool previous_;
    int exceptions_;
    bool active_;
};

// The general error handler is in force again, whatever stretch the program was in.
inline void RestoreErrorHandler(Session& session) { session.errorHandlerInForce = true; }

}  // namespace qv::shell
