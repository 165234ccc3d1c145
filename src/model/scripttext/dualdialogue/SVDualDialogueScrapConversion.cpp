#include "model/scripttext/dualdialogue/SVDualDialogueScrapConversion.h"

#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <vector>

void ConvertOlderDualDialogues(SVGalleyText& text, int streamVersion)
{
    std::vector<memory_ref> records;
    text.VisitEmbeddedRefs(0, SVGenericRange<int>(0, text.GetTextSize()), [&records](SVEmbeddedRef& object, int) {
        if (object.GetKind() == kEmbeddedDualDialogue && object.GetRecord())
            records.push_back(object.GetRecord());
    });
    auto* owner = dynamic_cast<SVSPText*>(&text);
    for (const memory_ref record : records) {
        {
            auto* engine = static_cast<gal_embed_rec*>(gal_lock_memory(record));
            const bool hasData = engine->data != nullptr;
            if (hasData)
                engine->record_version = static_cast<std::int16_t>(streamVersion);
            gal_unlock_memory(record);
            if (!hasData)
                continue;
        }
        const SVEmbeddedDualDialogue object(owner, record);
        object.WriteToRecord();
    }
}

void RewriteDualDialogue(SVSPText& text, SVEmbeddedRef& object, int offset)
{
    if (!object.GetRecord())
        return;
    SVEmbeddedDualDialogue dual(&text, object.GetRecord());
    dual.WriteToRecord();
    text.UpdateEmbedBounds(dual, offset);
}
