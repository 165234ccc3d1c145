#pragma once

#include "core/files/SVAppendFileWriter.h"

#include <mutex>
#include <string>

// The diagnostic log: one text file per run in the "Logs" folder of the application data
// folder, written only when the preferences switch logging on ("SVLOG", with the level
// "SVLOGLevel"). The file is named after the application and the moment it was made
// ("Scrivora 13 Sat Mar  2 14-03-09 2024.log"); each line is the local time, ": ", the text and
// a carriage return and line feed. Texts may hold line feeds of their own (traces do).
//
// Callers log on error paths and on any thread, so logging never throws and never disturbs
// them: a folder or file that cannot be made loses the lines. Never log secrets or the bodies
// of web requests.
class SVLogStream {
public:
    virtual ~SVLogStream();
    SVLogStream(const SVLogStream&) = delete;
    SVLogStream& operator=(const SVLogStream&) = delete;

    // The process-wide log stream, made (with its file) on first use. It is never destroyed, so
    // that threads and destructors late in the exit can still log.
    static SVLogStream& GetInstance();

    // The level, read from the preferences once per process (changes count from the next run).
    // Level 0 writes nothing; 1 writes explicit log calls and flushed first-chance traces; 2 and
    // above also every first-chance trace at the moment of its throw.
    static int GetLogLevel();
    // "SVLOG" absent or false gives 0; otherwise "SVLOGLevel", 1 when absent.
    static int ReadLogLevel();

    // Writes the line when the level is above 0; otherwise does nothing (no folder, no file).
    static void Log(const std::string& text);

    // Appends one line and flushes it, whole: lines of different threads never interleave.
    void Write(const std::string& text);

    // The log file's full path; empty when it could not be made.
    std::string GetFilePath() const;

private:
    SVLogStream();
    // The instance, made when missing; without wait, null when another thread takes too long
    // making it.
    static SVLogStream* MakeInstance(bool wait);

    mutable std::mutex mMutex;
    SVAppendFileWriter mFile;
    std::string mPath;
};
