/*
 * Checks the values and procedures that the engine globals hold right after set-up, and that
 * disposing them returns what they allocated. Most tests read the globals of a ready engine
 * without changing them. The last one runs gal_init_globals and gal_dispose_globals itself on a
 * bare memory manager, so that references can be counted around the pair.
 */
#include "galley/GalleyTestEngine.h"

#include <gtest/gtest.h>

namespace {

class GalGlobalsTest : public ::testing::Test {
protected:
    GalleyTestEngine engine;
    engine_globals* globals = engine.globals();
};

TEST_F(GalGlobalsTest, MachineValues)
{
    EXPECT_EQ(globals->manager, engine.get());
    EXPECT_EQ(globals->tuning_value1, 48000);
    EXPECT_EQ(globals->block_limit, 10240);
    EXPECT_EQ(globals->min_width, 16);
    EXPECT_EQ(globals->tab_spacing, 24);
    const gal_control_chars& c = globals->controls;
    EXPECT_EQ(c.cr_char, 13);
    EXPECT_EQ(c.zero_width_char, 31);
    EXPECT_EQ(c.page_break_char, 12);
    EXPECT_EQ(c.column_break_char, 14);
    EXPECT_EQ(c.delete_char, 127);
    EXPECT_EQ(c.escape_char, 27);
    EXPECT_EQ(globals->special_chars[gal_special_bullet].chars[0], 0x2022);
    EXPECT_EQ(globals->special_chars[gal_special_right_double].chars[0], 0x201D);
    EXPECT_EQ(globals->special_chars[gal_special_c9_2].chars[0], 0xC9);
    // Every entry must hold exactly one character, including those not looked at by name above.
    for (const gal_special_char& special : globals->special_chars)
        EXPECT_EQ(special.length, 1);
    EXPECT_EQ(globals->bullet_char.chars[0], 0x2022);
    EXPECT_EQ(globals->os_version, 0);
}

TEST_F(GalGlobalsTest, DefaultFormatsAndColours)
{
    EXPECT_EQ(globals->default_font.font_flags, 4);
    EXPECT_EQ(globals->default_font.font_charset_flag, 3);
    EXPECT_EQ(globals->default_style.point, 0xC0000);
    EXPECT_EQ(globals->default_style.bk_color.red, 0xFFFF);
    EXPECT_EQ(globals->default_style.bk_color.blue, 0xFFFF);
    EXPECT_EQ(globals->default_par.def_tab_space, 24);
    EXPECT_EQ(globals->default_par.num_tabs, 0);
    EXPECT_EQ(globals->default_bk_color.green, 0xFFFF);
    EXPECT_EQ(globals->page_bk_color.green, 0xFFFF);
    EXPECT_EQ(globals->default_port.v_resolution, 72);
    // All bits set, so a port copied from the default starts with everything marked as changed.
    EXPECT_EQ(globals->default_port.change_bits, -1);
    EXPECT_EQ(globals->default_port.bk_color.red, 0xFFFF);
    EXPECT_NE(globals->default_port.port_stack, nullptr);
    EXPECT_TRUE(gal_empty_shape(globals->work_shape));
    for (const gal_measure_cache& cache : globals->caches) {
        // A begin of -1 marks an entry that holds no measurement, the same value that
        // gal_invalidate_range leaves in one it drops.
        EXPECT_EQ(cache.begin, -1);
        EXPECT_EQ(gal_get_record_size(cache.positions), 4);
        EXPECT_EQ(gal_get_memory_extra(cache.positions), 16);
        EXPECT_EQ(gal_get_memory_flags(cache.classes) & gal_purge_level_mask, 224);
    }
}

TEST_F(GalGlobalsTest, DefaultProcedures)
{
    const gal_hook_table& hooks = globals->default_hooks;
    // The default procedures can be called with null pointers here because they answer without
    // looking at the document. The segment length 9 and the class 0x41 are simply the last
    // argument handed back.
    EXPECT_EQ(hooks.insert_text(nullptr, nullptr, 3, 0, 0, 0, 0, 1), 1);
    EXPECT_EQ(hooks.segment_length(nullptr, nullptr, nullptr, nullptr, 2, 9), 9);
    EXPECT_EQ(hooks.class_filter(nullptr, nullptr, 1, nullptr, nullptr, 0x41), 0x41);
    EXPECT_EQ(hooks.more_keys(nullptr, nullptr, 4), 0);
    EXPECT_EQ(hooks.unused_zero, gal_return_zero);
    // Some hooks have no default and stay null, so code that uses them has to test the pointer
    // before calling.
    EXPECT_EQ(hooks.page_hook2, nullptr);
    EXPECT_EQ(hooks.selection_change, nullptr);
    EXPECT_NE(hooks.line_start, nullptr);
    EXPECT_NE(hooks.page_rect, nullptr);
    EXPECT_EQ(globals->default_style.procs.track_ctl(nullptr, nullptr, nullptr, 0), 0);
    EXPECT_NE(globals->default_style.procs.duplicate, nullptr);
    EXPECT_NE(globals->default_style.procs.save_style, nullptr);
    EXPECT_NE(globals->default_par.par_procs.par_line_proc, nullptr);
    EXPECT_EQ(globals->default_par.par_procs.par_predraw_proc, nullptr);
    // Ties the manager to the documents: when storage runs short, this procedure can give back
    // text that is out of view.
    EXPECT_EQ(engine.get()->free_memory_proc, gal_release_offscreen_text);
}

TEST(GalGlobalsLifeTest, DisposingTheGlobalsGivesTheMachinePartBack)
{
    GalleyTestMemory memory;
    const int64_t before = memory.live_refs();
    engine_globals globals;
    gal_init_globals(&globals, memory.get());
    // The manager must still be alive here, and it is, being declared before the globals.
    gal_dispose_globals(&globals);
    // The measuring caches stay until the manager goes.
    EXPECT_EQ(memory.live_refs(), before + 2 * gal_measure_cache_count);
    EXPECT_EQ(globals.work_shape, nullptr);
}

} // namespace
