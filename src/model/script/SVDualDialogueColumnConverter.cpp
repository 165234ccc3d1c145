#include "model/script/SVDualDialogueColumnConverter.h"

#include "core/services/notify/SVNotificationScope.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <memory>

std::shared_ptr<SVSPScrapText> ConvertOldDualDialogueColumn(const SVGalleyText& column, const SVSPText* owner)
{
    // A temporary script makes and announces much that nobody is to hear.
    const SVNotificationScope quiet;
    SVScript script;
    SVSPText& text = *script.GetText();
    if (owner) {
        text.SetPageRect(owner->GetPageRect());
        // The owner's elements as they are, so that the pasted paragraphs keep the owner's style
        // numbers; the replacement then only defines their styles in the text.
        script.GetElementList() = owner->GetElementList();
        text.ReplaceElementList(owner->GetElementList(), false);
    }

    SVGalleyText source(column);
    std::unique_ptr<SVGalleyScrapText> copied;
    source.CopyRangeToScrap(copied, SVRangeSpec(0, source.GetTextSize()), 0);
    if (copied && copied->GetText() && copied->GetText()->GetTextSize() > 0)
        text.ScrapPaste(*copied, SVRangeSpec(0, text.GetTextSize()), true, false);

    std::unique_ptr<SVGalleyScrapText> whole;
    text.CopyRangeToScrap(whole, SVRangeSpec(0, text.GetTextSize()), 0);
    auto* scrap = dynamic_cast<SVSPScrapText*>(whole.get());
    if (!scrap)
        return nullptr;
    scrap->SetState(SVRangeSpec(0, text.GetTextSize()), text);
    whole.release();
    return std::shared_ptr<SVSPScrapText>(scrap);
}
