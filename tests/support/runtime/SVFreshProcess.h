#pragma once

#include <functional>

// Runs the body in a fresh copy of the test program (started anew, not forked, so that nothing
// process-wide has been made or read yet) and fails the calling test when the body records a
// failure there; the body's messages show in the test's output. For code whose process-wide
// state is fixed at its first use, so that its tests do not depend on what ran before them. The
// body makes what it needs itself: what the calling test made before does not reach it.
void SVInFreshProcess(const std::function<void()>& body);
