/*
 * Checks the location, its folder and any existing file in turn, so the atomic writer is reached
 * only for a new or writable target; an empty text returns before any check, even for an empty
 * spec.
 */
#include "core/files/SVWriteTextToFile.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"

#include <cerrno>

namespace sv {

void WriteTextToFile(const std::string& text, const SVFileSpec& file) {
    if (text.empty())
        return;
    if (file.GetPath().empty() || !file.GetDirectory().Exists())
        throw SVPathNotFoundException(ENOENT);
    if (file.Exists() && !SVFile(file).IsWritable())
        throw SVFileException(EACCES);
    WriteFileAtomically(file.GetPath(), text);
}

} // namespace sv
