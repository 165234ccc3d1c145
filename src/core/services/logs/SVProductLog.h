#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The product log, "Scrivora.log" in the application data folder: one line per reported error,
//     <local time "%Y-%m-%d %X">\t<title>\t- <description>\n
// in the strings' own bytes, without header. The file is opened and closed for every line and
// never held open in between.
//
// When the file is found longer than kMaxSize bytes as a line is about to be written, it is
// renamed to "Scrivora.log.1" (replacing an older one) and the line starts a new file, so that
// the latest history is kept rather than wiped. Lines from several threads never interleave:
// every write holds one process-wide lock. A file that cannot be opened or written is skipped
// silently; the file is not locked against other processes.
class SVProductLog {
public:
    static constexpr std::int64_t kMaxSize = 2097152;
    static constexpr char kFileName[] = "Scrivora.log";
    static constexpr char kRotatedSuffix[] = ".1";

    // The file's path; empty when the data folder cannot be made.
    static std::string GetPath();

    // Appends one line. The description is asked for only when the line is written; an
    // exception it throws drops the line. Never throws.
    static void Append(const std::string& title, const std::function<std::string()>& describe) noexcept;
};
