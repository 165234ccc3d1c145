#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/services/documents/SVSaveAsFormat.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>

class SVDocument;

// The makers of the save-as formats that live above the documents (the exports), by the slot
// each takes in the documents' format lists (SVAbstractSingleton<SVSaveAsFormatMakers>). The
// export subsystems fill their slots in a launch step, also run for conversions; the documents
// build their lists from the slots in slot order and leave out the slots nobody filled. Main
// thread only.
class SVSaveAsFormatMakers : public SVAbstractSingleton<SVSaveAsFormatMakers> {
public:
    enum class Slot {
        kRichText,
        kTextOnly,
        kTextWithLayout,
        kHTML,
        kScheduling,
        kFileConverter,
        kScriptBasedEditing,
        kPDF,
        kTabDelimited,
        kCount
    };
    // A new format object for the document's list, or null.
    using Maker = std::function<std::shared_ptr<SVSaveAsFormatImp>(const SVDocument& document)>;

    void Set(Slot slot, Maker maker) { mMakers.at(Index(slot)) = std::move(maker); }
    void Clear(Slot slot) { mMakers.at(Index(slot)) = nullptr; }
    bool Has(Slot slot) const { return static_cast<bool>(mMakers.at(Index(slot))); }

    // Appends a fresh format of each filled slot of the list for the document, in the list's
    // order.
    void AppendTo(SVSaveAsFormatList& formats, const SVDocument& document, std::initializer_list<Slot> slots) const;

    // The formats of the slots through the process-wide table; none without one.
    static void AppendFormats(SVSaveAsFormatList& formats, const SVDocument& document,
                              std::initializer_list<Slot> slots);

private:
    static std::size_t Index(Slot slot) { return static_cast<std::size_t>(slot); }

    std::array<Maker, static_cast<std::size_t>(Slot::kCount)> mMakers;
};
