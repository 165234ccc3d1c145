/*
 * Looks up a paragraph's element by the style sheet id in its format, reading the document under
 * the text's mutex and searching the element list after releasing it.
 */
#include "model/scripttext/display/SVParagraphElement.h"

#include "core/text/formats/SVStyleSheetID.h"
#include "galley/memory/gal_frame.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

const SVElement* ParagraphElementAt(const SVSPText& text, int offset)
{
    std::int64_t sheet = 0;
    {
        std::scoped_lock lock(text.GetMutex());
        const gal_locked<galley_rec> doc(text.GetGalleyRef());
        if (!doc.get())
            return nullptr;
        const par_info* par = gal_par_info_at(doc.get(), std::clamp<std::int64_t>(offset, 0, doc->text_size));
        if (!par)
            return nullptr;
        // Copied out before doc->pars is unlocked; the absolute value makes ids of either sign,
        // such as -12 and 12, find the same element.
        sheet = std::llabs(par->par_sheet_id);
        gal_unlock_memory(doc->pars);
    }
    return text.GetElementList().FindElement(SVStyleSheetID(0, static_cast<std::int32_t>(sheet), true));
}

int ParagraphElementTypeAt(const SVSPText& text, int offset)
{
    const SVElement* element = ParagraphElementAt(text, offset);
    return element ? element->GetClassType() : 0;
}
