/*
 * Builds format lists by calling the maker of each requested slot; with kHTML and kPDF requested
 * and only kPDF filled, at most one format is appended.
 */
#include "core/services/documents/SVSaveAsFormatMakers.h"

void SVSaveAsFormatMakers::AppendTo(SVSaveAsFormatList& formats, const SVDocument& document,
                                    std::initializer_list<Slot> slots) const {
    for (const Slot slot : slots) {
        const Maker& maker = mMakers.at(Index(slot));
        if (!maker)
            continue;
        // A maker may decline this document by returning null, which adds no entry.
        if (std::shared_ptr<SVSaveAsFormatImp> format = maker(document))
            formats.emplace_back(std::move(format));
    }
}

void SVSaveAsFormatMakers::AppendFormats(SVSaveAsFormatList& formats, const SVDocument& document,
                                         std::initializer_list<Slot> slots) {
    if (const SVSaveAsFormatMakers* makers = GetInstance().get())
        makers->AppendTo(formats, document, slots);
}
