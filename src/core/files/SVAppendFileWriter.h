#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A file opened for appending only, for logs: made private to the user when it is new, never
// opened through a symbolic link, closed when the writer goes. Each Write is one system write, so
// lines of different writers of the same file never interleave. Movable, not copyable.
class SVAppendFileWriter {
public:
    // A writer with no file.
    SVAppendFileWriter() = default;
    // Opens the file; IsOpen tells whether that worked.
    explicit SVAppendFileWriter(const std::string& path);
    ~SVAppendFileWriter();
    SVAppendFileWriter(SVAppendFileWriter&& other) noexcept;
    SVAppendFileWriter& operator=(SVAppendFileWriter&& other) noexcept;
    SVAppendFileWriter(const SVAppendFileWriter&) = delete;
    SVAppendFileWriter& operator=(const SVAppendFileWriter&) = delete;

    bool IsOpen() const { return mDescriptor >= 0; }
    // Appends all the bytes, going on after interrupted and partial writes; false on failure or
    // without a file.
    bool Write(std::string_view bytes);
    // The file's size in bytes; -1 without a file or when it cannot be read.
    std::int64_t GetSize() const;
    void Close();

private:
    int mDescriptor = -1;
};
