#include "core/services/loop/SVPeriodicAction.h"
#include "core/services/loop/SVTypingState.h"
#include "support/recording/SVCountingAction.h"
#include "support/runtime/SVManualClock.h"
#include "support/scoped/SVScopedTypingState.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

class SVTypingStateTest : public testing::Test {
protected:
    SVScopedManualClock clock;
    SVScopedTypingState typing;
    SVCountingAction plain;
    SVCountingAction whileTyping{true};
};

} // namespace

TEST_F(SVTypingStateTest, KeyEventCountsAsTypingUntilThePauseHasPassed) {
    EXPECT_FALSE(typing->IsTyping());
    typing->NoteEvent(SVTypingState::kKeyEvent);
    EXPECT_EQ(typing->GetLastEventKind(), SVTypingState::kKeyEvent);
    EXPECT_TRUE(typing->IsTyping());
    EXPECT_FALSE(typing->MayRun(plain));
    EXPECT_TRUE(typing->MayRun(whileTyping));

    clock.Advance(SVTypingState::kTypingPause - 1ms);
    EXPECT_TRUE(typing->IsTyping());
    clock.Advance(1ms);
    EXPECT_FALSE(typing->IsTyping());
    EXPECT_TRUE(typing->MayRun(plain));
}

TEST_F(SVTypingStateTest, OtherEventsEndTypingAtOnce) {
    typing->NoteEvent(SVTypingState::kKeyEvent);
    typing->NoteEvent(SVTypingState::kMouseEvent);
    EXPECT_FALSE(typing->IsTyping());
    typing->NoteEvent(SVTypingState::kKeyEvent);
    typing->NoteEvent(SVTypingState::kPlainEvent);
    EXPECT_FALSE(typing->IsTyping());
    EXPECT_TRUE(typing->MayRun(plain));
}

TEST_F(SVTypingStateTest, HeldKeyHoldsBackPlainActionsWhateverTheTime) {
    EXPECT_TRUE(typing->IsKeyReleased());
    typing->SetKeyReleased(false);
    clock.Advance(10s);
    EXPECT_FALSE(typing->IsTyping());
    EXPECT_FALSE(typing->MayRun(plain));
    EXPECT_TRUE(typing->MayRun(whileTyping));
    typing->SetKeyReleased(true);
    EXPECT_TRUE(typing->MayRun(plain));
}

TEST_F(SVTypingStateTest, ModalLoopsHoldBackEveryActionAndNest) {
    typing->EnterModal();
    typing->EnterModal();
    EXPECT_TRUE(typing->IsModal());
    EXPECT_FALSE(typing->MayRun(plain));
    EXPECT_FALSE(typing->MayRun(whileTyping));
    typing->LeaveModal();
    EXPECT_FALSE(typing->MayRun(whileTyping)); // still inside the outer loop
    typing->LeaveModal();
    EXPECT_TRUE(typing->MayRun(whileTyping));

    typing->LeaveModal(); // unbalanced: stays at zero
    EXPECT_FALSE(typing->IsModal());
    typing->EnterModal();
    EXPECT_TRUE(typing->IsModal());
    typing->LeaveModal();
    EXPECT_FALSE(typing->IsModal());
}
