#pragma once

#include <array>
#include <iosfwd>
#include <string>

// First-chance traces: the program's throw hook captures the call stack of every throw site and
// keeps it for the throwing thread, so that a crash report can show where a fatal exception was
// thrown rather than where it was caught. A thread sees only its own trace. At log level 2 and
// above every trace is also written to the diagnostic log at the moment of the throw.
//
// The trace text reads
//     <caller's text> stack trace:
//       <n>: <module file name> 0x<module load address> 0x<frame address>
// one line per frame, innermost first, numbered from count-1 down to 0; "???" names an address
// in no known module.

namespace sv::trace {

inline constexpr int kMaxFrames = 64;
using Frames = std::array<void*, kMaxFrames>;

} // namespace sv::trace

// Captures the calling thread's stack and keeps it, with the text, as the thread's record
// (replacing an earlier one). Never throws: a failed capture logs "Failed to capture stack
// trace." instead.
void CaptureFirstChanceTrace(const std::string& text) noexcept;

// Copies at most capacity frames of the calling thread's record and answers how many it copied;
// 0 without a record.
int GetFirstChanceFrames(void** frames, int capacity) noexcept;

// Logs the calling thread's trace (SVLogStream::Log) when it has one, and drops the record.
void FlushFirstChanceTrace() noexcept;

// For a copy of this code inside a library that the program loads (the interactive user
// interface, which brings its own copy of the core): the program's throw hook hands every throw
// made from then on to this copy's hook, so that the throws of the standard library and of the
// other shared libraries keep their traces where this copy's crash handling reads them (the
// library's own throws reach its hook directly). Nothing when the program has no hook or this
// copy has none (sanitised builds).
void TakeOverProgramThrowHook() noexcept;

// Captures up to 64 frames of the current stack into frames, answers their number in count and
// writes their lines (see above) to out; no frames write nothing.
void WriteBacktrace(std::ostream& out, sv::trace::Frames& frames, int& count);

// Writes the lines of the given frames, innermost first.
void WriteFrameLines(std::ostream& out, void* const* frames, int count);
