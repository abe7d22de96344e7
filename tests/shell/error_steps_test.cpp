/*
 * Checks two block-scoped guards over state in the Session: StepScope for the current step, and
 * HandlerSuspension for whether the error handler is in force. Each changes the session when it is
 * built and puts back what it found when its block ends normally. If an exception leaves the
 * block, or keepForCaller was called, the change stays, so that code outside the block can still
 * see it.
 */
#include "shell/services/error_steps.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "platform/headless_host.h"

namespace qv::shell {
namespace {

struct Fixture {
    std::ostringstream out;
    platform::HeadlessHost host{{}, out, {}};
    Session session{host, ProgramId::Frequencies};
};

TEST(StepScope, NestedScopesPutBackTheStepFromBeforeThem) {
    Fixture f;
    {
        StepScope outer(f.session, Ref::MenuDraw);
        // Moving on changes the current step but not the one to be put back: the end of this block
        // gives None, not MenuDraw.
        outer.next(Ref::MenuKeys);
        {
            StepScope inner(f.session, Ref::Help);
            EXPECT_EQ(f.session.step, Ref::Help);
            inner.next(Ref::SwitchMessage);
            EXPECT_EQ(f.session.step, Ref::SwitchMessage);
        }
        // Back to the outer block's step as it was moved on, not as it began.
        EXPECT_EQ(f.session.step, Ref::MenuKeys);
    }
    EXPECT_EQ(f.session.step, Ref::None);
}

TEST(StepScope, AnErrorLeavingTheBlockKeepsTheFailingStepForTheHandler) {
    Fixture f;
    {
        StepScope outer(f.session, Ref::DatabaseDialog);
        try {
            StepScope inner(f.session, Ref::DatabaseOpen);
            inner.next(Ref::DatabaseHeader);
            throw std::runtime_error("fails");
        } catch (const std::runtime_error&) {
            // The inner scope is already destroyed here. A normal end would have put back
            // DatabaseDialog.
            EXPECT_EQ(f.session.step, Ref::DatabaseHeader);
        }
        // Caught inside the outer block: the block goes on, and its end restores as usual.
        EXPECT_EQ(f.session.step, Ref::DatabaseHeader);
    }
    EXPECT_EQ(f.session.step, Ref::None);
}

TEST(StepScope, AScopeEndingWhileAnErrorIsHandledRestores) {
    // A block that begins and ends inside a catch handler, while the error is not yet done with, is an
    // ordinary block: only an exception leaving it keeps its step.
    Fixture f;
    StepScope outer(f.session, Ref::ReportDestination);
    try {
        throw std::runtime_error("first");
    } catch (const std::runtime_error&) {
        { StepScope inner(f.session, Ref::ReportClose); }
        EXPECT_EQ(f.session.step, Ref::ReportDestination);
    }
}

TEST(StepScope, KeptForTheCallerTheStepOutlivesTheBlock) {
    Fixture f;
    {
        StepScope step(f.session, Ref::FieldPrompt);
        // The block ends without an error, so without this call the step would be None again
        // afterwards.
        step.keepForCaller();
    }
    EXPECT_EQ(f.session.step, Ref::FieldPrompt);
}

TEST(HandlerSuspension, SuspendsForItsBlockAndNests) {
    Fixture f;
    {
        HandlerSuspension outer(f.session);
        EXPECT_FALSE(f.session.errorHandlerInForce);
        { HandlerSuspension inner(f.session); }
        // The inner suspension puts back the state it found, which was already suspended.
        // Switching the handler on at its end would cut the outer stretch short.
        EXPECT_FALSE(f.session.errorHandlerInForce);
    }
    EXPECT_TRUE(f.session.errorHandlerInForce);

    {
        // With false the object leaves the handler alone, both now and at its end, so one
        // declaration can serve a stretch that is suspended only in some cases.
        HandlerSuspension inactive(f.session, false);
        EXPECT_TRUE(f.session.errorHandlerInForce);
    }
    EXPECT_TRUE(f.session.errorHandlerInForce);
}

TEST(HandlerSuspension, EndsEarlyOrOutlivesTheBlockUntilRestored) {
    Fixture f;
    {
        HandlerSuspension suspension(f.session);
        suspension.end();
        EXPECT_TRUE(f.session.errorHandlerInForce);
        // A repeated end, and the destructor after it, must leave the handler in force.
        suspension.end();
    }
    EXPECT_TRUE(f.session.errorHandlerInForce);

    {
        HandlerSuspension suspension(f.session);
        suspension.keepForCaller();
    }
    EXPECT_FALSE(f.session.errorHandlerInForce);
    // Once a suspension is kept, no object is left to lift it; the caller has to do so with this
    // call.
    RestoreErrorHandler(f.session);
    EXPECT_TRUE(f.session.errorHandlerInForce);
}

TEST(HandlerSuspension, AnErrorLeavingTheStretchIsHandledOutsideTheHandler) {
    Fixture f;
    try {
        HandlerSuspension suspension(f.session);
        throw std::runtime_error("fails");
    } catch (const std::runtime_error&) {
        // The suspension outlasts its object here, so a handler called from the catch can tell
        // that the error arose in a suspended stretch.
        EXPECT_FALSE(f.session.errorHandlerInForce);
    }
}

}  // namespace
}  // namespace qv::shell
