/*
 * Numbers windows and carries their placement to and from a stream by way of SVWindowState.
 * Visibility is written too, but applying a state sets only the frame and the show state.
 */
#include "core/services/display/SVWindow.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

#include <atomic>

namespace {
std::atomic<std::int32_t> gWindowCounter{0};
}

// The atomic pre-increment gives each window its own number, starting at 1.
SVWindow::SVWindow() : mNumber(++gWindowCounter) {}

SVWindow::~SVWindow() = default;

void SVWindow::Read(SVIStream& stream) {
    SVWindowState state;
    stream.ReadObject(state);
    ApplyWindowState(state);
}

void SVWindow::Write(SVOStream& stream) const { stream.WriteObject(GetWindowState()); }

SVWindowState SVWindow::GetWindowState() const { return {GetFrame(), GetShowState(), IsVisible()}; }

void SVWindow::ApplyWindowState(const SVWindowState& state) {
    if (!state.IsSet())
        return;
    SetFrame(state.GetFrame());
    SetShowState(state.GetShowState());
}

SVWindowState SVWindow::GetDefaultWindowState() const { return {}; }
