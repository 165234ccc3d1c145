/*
 * Keeps the runs in step with a scrap's text by calling the template base under its qualified
 * name, which passes over any override in SVSPParagraphDataMgr, with notices turned off from
 * construction.
 */
#include "model/scrap/SVSPScrapParagraphDataMgr.h"

SVSPScrapParagraphDataMgr::SVSPScrapParagraphDataMgr(SVGalleyText* text) : SVSPParagraphDataMgr(text)
{
    SetNotify(0);
}

SVSPScrapParagraphDataMgr::~SVSPScrapParagraphDataMgr() = default;

void SVSPScrapParagraphDataMgr::UpdateArray(int delta, const SVPositionSpec& position)
{
    SVParagraphDataMgr<SVSPParagraphRun>::TextChanged(delta, position);
}

void SVSPScrapParagraphDataMgr::TextChangedAt(int amount, int offset)
{
    SVParagraphDataMgr<SVSPParagraphRun>::TextChangedAt(amount, offset);
}

void SVSPScrapParagraphDataMgr::RemoveAllRuns()
{
    MutableRuns().clear();
}
