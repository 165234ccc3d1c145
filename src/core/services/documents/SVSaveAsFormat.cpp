/*
 * Guards every save through a format and supplies the shared null format, so that a holder's
 * pointer is never null when it is built.
 */
#include "core/services/documents/SVSaveAsFormat.h"

#include <utility>

bool SVSaveAsFormatImp::Save(SVSaveAsFormatImp& format, SVDocument& document, const SVFileSpec& destination,
                             bool writeCopy) {
    if (format.GetExtension().empty())
        return false;
    if (format.GetDescription().empty())
        return false;
    format.Write(document, destination, writeCopy);
    return true;
}

const std::shared_ptr<SVSaveAsFormatImp>& SVSaveAsFormatImp::GetNullFormat() {
    // One shared object, because IsNull compares pointers; a second SVNullSaveAsFormat would not
    // count as null.
    static const std::shared_ptr<SVSaveAsFormatImp> format = std::make_shared<SVNullSaveAsFormat>();
    return format;
}

SVSaveAsFormat::SVSaveAsFormat() : mFormat(SVSaveAsFormatImp::GetNullFormat()) {}

// A null argument becomes the null format, which lets the getters dereference mFormat unchecked.
SVSaveAsFormat::SVSaveAsFormat(std::shared_ptr<SVSaveAsFormatImp> format)
    : mFormat(format ? std::move(format) : SVSaveAsFormatImp::GetNullFormat()) {}

bool SVSaveAsFormat::Save(SVDocument& document, const SVFileSpec& destination, bool writeCopy) const {
    return SVSaveAsFormatImp::Save(*mFormat, document, destination, writeCopy);
}
