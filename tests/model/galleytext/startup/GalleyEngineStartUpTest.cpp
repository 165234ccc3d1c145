/*
 * Starts the text engine and shuts it down, and checks what that does to the engine-wide globals,
 * the memory manager and the formats of a new document. That state is shared by the whole process,
 * so both tests run their bodies through SVInFreshProcess and first shut down whatever is already
 * running. A text has to be gone before a shut-down can take effect, which is why the texts live
 * in inner blocks.
 */
#include "model/galleytext/startup/GalleyEngineStartUp.h"

#include "core/kernel/SVException.h"
#include "galley/GalleyTestFonts.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/galleytext/embeds/SVEmbedCallback.h"
#include "model/galleytext/procs/SVFormatProcs.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"
#include "support/runtime/SVFreshProcess.h"

#include <gtest/gtest.h>

namespace {

TEST(GalleyEngineStartUpTest, StartsOnceAndShutsDownOnlyWhatRunsWithNoTextLeft)
{
    SVInFreshProcess([] {
        GalleyEngineShutDown(); // whatever the test program started
        ASSERT_FALSE(GalleyEngine::IsStarted());
        GalleyEngineShutDown(); // without a start-up: nothing
        EXPECT_FALSE(GalleyEngine::IsStarted());

        GalleyEngineStartUp();
        ASSERT_TRUE(GalleyEngine::IsStarted());
        engine_globals* globals = GalleyEngine::GetGlobals();
        // Both pointers are kept to show that a second start-up replaces neither.
        memory_manager* manager = GalleyEngine::GetMemoryManager();
        GalleyEngineStartUp(); // a second start-up: nothing
        EXPECT_EQ(GalleyEngine::GetGlobals(), globals);
        EXPECT_EQ(GalleyEngine::GetMemoryManager(), manager);

        {
            GalleyEngine::LiveWrapper text;
#ifndef NDEBUG
            // With assertions on, a shut-down under a live text throws; in the other build it
            // returns quietly. The engine stays up in both.
            EXPECT_THROW(GalleyEngineShutDown(), SVAssert);
#else
            GalleyEngineShutDown();
#endif
            EXPECT_EQ(GalleyEngine::GetGlobals(), globals) << "a live text keeps the engine";
        }
        GalleyEngineShutDown();
        EXPECT_FALSE(GalleyEngine::IsStarted());
        EXPECT_EQ(GalleyEngine::GetGlobals(), nullptr);
    });
}

TEST(GalleyEngineStartUpTest, NewDocumentsDefaultFormatsCarryTheProcedures)
{
    SVInFreshProcess([] {
        GalleyEngineShutDown();
        GalleyTestFonts::Load();
        GalleyEngineStartUp();
        {
            SVGalleyWrapper text;
            auto* doc = static_cast<galley_rec*>(gal_lock_memory(text.GetGalleyRef()));
            // Record 0 exists before any character is inserted: it is the default format whose
            // procedures are checked below.
            const auto* style = static_cast<const style_info*>(gal_get_memory_record(doc->styles, 0, false));
            const auto* par = static_cast<const par_info*>(gal_get_memory_record(doc->pars, 0, false));
            EXPECT_EQ(style->procs.insert_proc, &SVStyleInsertProc);
            EXPECT_EQ(par->par_procs.par_duplicate_proc, &SVParDuplicateProc);
            EXPECT_EQ(par->par_procs.par_delete_proc, &SVParDeleteProc);
            EXPECT_EQ(par->par_procs.par_alter_proc, &SVParAlterProc);
            EXPECT_EQ(par->par_procs.par_sheet_proc, &SVParSheetProc);
            EXPECT_EQ(par->par_procs.par_adjust_proc, &SVParAdjustProc);
            // The engine's own procedures stay where the program puts none of its own yet.
            EXPECT_NE(style->procs.draw, nullptr);
            EXPECT_NE(par->par_procs.par_line_proc, nullptr);
            EXPECT_EQ(doc->globals, GalleyEngine::GetGlobals());
            EXPECT_EQ(doc->globals->embed_callback, &SVEmbedCallback);
            // Pairs with the lock above; doc and the records are not used after it.
            gal_unlock_memory(text.GetGalleyRef());
        }
        GalleyEngineShutDown();
    });
}

} // namespace
