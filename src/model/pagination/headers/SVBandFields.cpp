/*
 * Finds the header fields embedded in a copied text and replaces them in place with their texts.
 * The constructor records where each field starts and its kind, and Fill keeps those slots in step
 * with the text. Fill can therefore run again on the same copy, as long as nothing else changes
 * its length.
 */
#include "model/pagination/headers/SVBandFields.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/text/SVGalleyText.h"

SVBandFields::SVBandFields(const SVGalleyText& copy) {
    int offset = 0;
    while (copy.FindEmbeddedRef(offset, kEmbeddedHeaderField).GetKind() == kEmbeddedHeaderField) {
        const memory_ref record = copy.GetEmbedRecordAt(offset);
        if (!record)
            break;
        Slot slot;
        slot.start = offset;
        slot.kind = SVEmbeddedHeaderObject(record).GetFieldType();
        mSlots.push_back(slot);
        offset += 2;
    }
}

bool SVBandFields::Fill(SVGalleyText& copy, const FieldText& textOf) {
    bool changed = false;
    // Each replacement moves the fields after it by the change of its length.
    int shift = 0;
    for (Slot& slot : mSlots) {
        // Slots are in text order and move even if their own text stays. With one-character texts
        // at 10 and 20, making the first two characters long shifts the second to 21.
        slot.start += shift;
        std::string text = textOf ? textOf(slot.kind) : std::string();
        // Before its first fill a slot has no text, so even an empty result replaces the field
        // then.
        if (slot.text && *slot.text == text)
            continue;
        // The length is counted in galley text units, not in the bytes of the string, because the
        // ranges are too.
        const int length = static_cast<int>(StringToGalleyText(text).size());
        copy.SetText(text, SVRangeSpec(slot.start, slot.start + slot.length), false, false);
        shift += length - slot.length;
        slot.length = length;
        slot.text = std::move(text);
        changed = true;
    }
    return changed;
}
