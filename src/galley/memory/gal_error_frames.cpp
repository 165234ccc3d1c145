// Error frames. A raise with a frame on the stack pops the frame and throws gal_error to it; with
// no frame the error procedure (when set) hears of it, then the fatal procedure runs, and the
// raise ends in SVGalleyFatalException even when that procedure returns.

#include "galley/memory/gal_error.h"
#include "galley/records/gal_engine.h"

namespace {

[[noreturn]] void raise_without_frame(memory_manager* manager, int64_t code, memory_ref ref)
{
    if (manager) {
        if (manager->error_proc)
            manager->error_proc(manager, code, ref);
        if (manager->fatal_proc)
            manager->fatal_proc(gal_err_no_frame, code, ref);
    }
    throw SVGalleyFatalException(code);
}

} // namespace

void gal_push_error_frame(memory_manager* manager, gal_error_frame* frame)
{
    frame->previous = manager->frame_stack;
    manager->frame_stack = frame;
    manager->last_error = 0;
    manager->error_detail = 0;
}

void gal_pop_error_frame(memory_manager* manager)
{
    if (manager->frame_stack) {
        manager->frame_stack = manager->frame_stack->previous;
        return;
    }
    if (manager->error_proc) {
        manager->error_proc(manager, gal_err_no_frame, nullptr);
        return;
    }
    raise_without_frame(manager, gal_err_no_frame, nullptr);
}

void gal_raise_error(memory_manager* manager, int64_t code, memory_ref ref)
{
    if (!manager)
        throw SVGalleyFatalException(code);
    manager->last_error = code;
    manager->error_ref = ref;
    if (manager->frame_stack) {
        manager->frame_stack = manager->frame_stack->previous;
        throw gal_error(code, ref);
    }
    raise_without_frame(manager, code, ref);
}

void gal_raise_unless(memory_manager* manager, int64_t expected, int64_t code)
{
    if (code != 0 && code != expected)
        gal_raise_error(manager, code, nullptr);
}

void gal_set_error_info(memory_manager* manager, int64_t code, memory_ref ref, int64_t detail)
{
    manager->last_error = code;
    if (!manager->error_ref)
        manager->error_ref = ref;
    if (!manager->error_detail)
        manager->error_detail = detail;
}

void gal_default_fatal_proc(int64_t /*code*/, int64_t detail, memory_ref /*ref*/)
{
    throw SVGalleyFatalException(detail);
}
