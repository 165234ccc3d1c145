/*
 * Checks how a raised error travels. With a frame on the manager's stack, a raise throws gal_error
 * to that frame, and unwinding pops frames, drops locks and frees owned references. With no frame,
 * the manager's error procedure is told first and the fatal procedure then ends the call with an
 * exception. The code and reference of the last error stay on the manager, where the tests read
 * them back.
 */
#include "galley/GalleyTestEngine.h"
#include "galley/memory/gal_error.h"
#include "galley/memory/gal_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct error_report {
    int64_t code;
    memory_ref ref;
};

// The manager carries the vector's address as a plain integer in caller_value2, so that value must
// be set before the recording procedure can run.
std::vector<error_report>& reports_of(memory_manager* manager)
{
    return *reinterpret_cast<std::vector<error_report>*>(manager->caller_value2);
}

void recording_error_proc(memory_manager* manager, int64_t code, memory_ref ref)
{
    reports_of(manager).push_back({code, ref});
}

void returning_fatal_proc(int64_t, int64_t, memory_ref) {}

class GalErrorFramesTest : public ::testing::Test {
protected:
    GalleyTestMemory memory;
    memory_manager* manager = memory.get();
};

TEST_F(GalErrorFramesTest, ARaiseUnwindsToTheInnermostFrameAndPopsIt)
{
    memory_ref ref = gal_alloc_memory(manager, 1, 1, 0, false);
    gal_frame outer(manager);
    // Kept to show that the raise pops the inner frame alone and leaves this one on top.
    gal_error_frame* outer_frame = manager->frame_stack;
    try {
        gal_frame inner(manager);
        gal_raise_error(manager, 42, ref);
    } catch (const gal_error& error) {
        EXPECT_EQ(error.code(), 42);
        EXPECT_EQ(error.reference(), ref);
        EXPECT_EQ(error.GetCode(), 42);
    }
    EXPECT_EQ(manager->frame_stack, outer_frame);
    EXPECT_EQ(manager->last_error, 42);
    EXPECT_EQ(manager->error_ref, ref);
    outer.pop();
    EXPECT_EQ(manager->frame_stack, nullptr);
    // Disposing the reference also clears it from the manager's error record, which would
    // otherwise point at freed memory.
    gal_dispose_memory(ref);
    EXPECT_EQ(manager->error_ref, nullptr);
}

TEST_F(GalErrorFramesTest, EveryFrameRaisesTheCodeAgainOutward)
{
    memory_ref ref = gal_alloc_memory(manager, 1, 1, 0, false);
    gal_frame outer(manager);
    try {
        // The raise and the inner frame name no reference, so the one caught can only come from
        // the outer gal_with_frame, which fills it in as the error passes.
        gal_with_frame(manager, ref, [&] { gal_with_frame(manager, nullptr, [&] { gal_raise_error(manager, 7, nullptr); }); });
        FAIL() << "the raise reaches the outermost frame";
    } catch (const gal_error& error) {
        EXPECT_EQ(error.code(), 7);
        EXPECT_EQ(error.reference(), ref); // the frame names the reference it worked on
    }
    outer.pop();
    EXPECT_EQ(manager->frame_stack, nullptr);
    gal_dispose_memory(ref);
}

TEST_F(GalErrorFramesTest, TheErrorPathFreesWhatTheOperationMadeAndUnlocksWhatItLocked)
{
    // Taken before `kept` is made, so the last check covers its storage as well as that of the two
    // owned references.
    const int64_t bytes = manager->bytes_in_use;
    memory_ref kept = gal_alloc_memory(manager, 4, 4, 0, false);
    auto operation = [&] {
        gal_with_frame(manager, kept, [&] {
            gal_locked<int32_t> locked(kept);
            gal_owned_ref made(gal_alloc_memory(manager, 1, 500, 0, false));
            gal_owned_ref also(gal_alloc_memory(manager, 2, 10, 0, false));
            gal_raise_error(manager, gal_err_out_of_memory, made.get());
        });
    };
    gal_frame frame(manager);
    EXPECT_THROW(operation(), gal_error);
    EXPECT_EQ(gal_get_lock_count(kept), 0);
    EXPECT_EQ(memory.live_refs(), 1);
    gal_dispose_memory(kept);
    EXPECT_EQ(manager->bytes_in_use, bytes);
}

TEST_F(GalErrorFramesTest, WithNoFrameTheErrorProcedureHearsAndTheFatalOneThrows)
{
    std::vector<error_report> reports;
    // The vector is local and the manager outlives it, so the error procedure is taken off again
    // before the test ends.
    gal_set_manager_values(manager, manager->caller_value1, reinterpret_cast<int64_t>(&reports));
    manager->error_proc = recording_error_proc;
    memory_ref ref = gal_alloc_memory(manager, 1, 1, 0, false);
    try {
        gal_raise_error(manager, 300, ref);
        FAIL() << "a raise never returns";
    } catch (const SVGalleyFatalException& error) {
        // The exception has two codes: its own, 522, and the 300 that was raised.
        EXPECT_EQ(error.GetCode(), 522);
        EXPECT_EQ(error.GetErrorCode(), 300);
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].code, 300);
    EXPECT_EQ(reports[0].ref, ref);

    // A fatal procedure of the host that returns does not make the raise return.
    manager->error_proc = nullptr;
    manager->fatal_proc = returning_fatal_proc;
    EXPECT_THROW(gal_raise_error(manager, 1, nullptr), SVGalleyFatalException);
    gal_dispose_memory(ref);
}

TEST_F(GalErrorFramesTest, PushingClearsTheLastErrorAndRaiseUnlessSkipsExpectedCodes)
{
    // Set before the frame exists, because pushing the frame is what must clear both values.
    gal_set_error_info(manager, 5, nullptr, 9);
    EXPECT_EQ(manager->last_error, 5);
    EXPECT_EQ(manager->error_detail, 9);
    gal_frame frame(manager);
    EXPECT_EQ(manager->last_error, 0);
    EXPECT_EQ(manager->error_detail, 0);
    // Zero and the expected 768 both return quietly; 769 is neither, so it raises.
    gal_raise_unless(manager, 768, 0);
    gal_raise_unless(manager, 768, 768);
    EXPECT_THROW(gal_raise_unless(manager, 768, 769), gal_error);
}

TEST_F(GalErrorFramesTest, PoppingWithNoFrameEndsInTheFatalProcedure)
{
    EXPECT_THROW(gal_pop_error_frame(manager), SVGalleyFatalException);
}

} // namespace
