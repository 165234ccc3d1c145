#pragma once

#include <string>

// The crash reporter's handler of fatal signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT). It
// runs on an alternate stack, so that a stack overflow of the installing thread is reported too,
// and uses only async-signal-safe calls on descriptors opened in advance: it writes one JSON
// report, "crash-<seconds>-<process id>.json", into the report folder (first under a hidden
// ".part" name, renamed when complete, so that no half report is ever taken for a report), then
// gives the signal back to the handler that was there before and raises it again.
//
// The report reads
//     {"event_id":…,"timestamp":<seconds since 1970>,"level":"fatal",<context>,
//      "exception":{"values":[{"type":"SIGSEGV","value":"Fatal signal 11",
//        "mechanism":{"type":"signalhandler","handled":false,"address":"0x…"},
//        "stacktrace":{"frames":[{"instruction_addr":"0x…","symbol":"…"},…]}}]}}
// with the frames innermost first.
class SVFatalSignalHandler {
public:
    // Installs the handler for reports into the folder. The context is a run of JSON members
    // (without braces) that every report carries; the event ids start with the 24 hex digits of
    // idStem and end with the process id. A handler installed earlier is removed first. False
    // when the folder or the descriptors cannot be opened; nothing is installed then.
    static bool Install(const std::string& folder, const std::string& context, const std::string& idStem);
    // Gives every signal its previous handler back.
    static void Remove();
    static bool IsInstalled();
};
