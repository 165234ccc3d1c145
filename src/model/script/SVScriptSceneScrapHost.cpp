// SVScript as the host of scene scraps: its scenes, their ranges and headings.

#include "model/script/SVScript.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/SVSPText.h"

// Answers what a scene scrap asks of its host by passing each call on to the script's text, scene
// list or element list, and keeps no state of its own.
SVGalleyText* SVScript::GetSceneHostText() const
{
    return mText.get();
}

SVGenericRange<int> SVScript::GetSceneHostSceneRange(int index) const
{
    return GetScene(index).GetRange();
}

std::string SVScript::GetSceneHostHeadingText(int index) const
{
    return GetScene(index).GetHeadingText();
}

SVSPParagraphRun* SVScript::GetSceneHostProperties(int index) const
{
    // GetPropertiesForEdit is asked only of a scene in the list; an index outside it gives null.
    if (index < 0 || index >= GetSceneCount())
        return nullptr;
    return GetScene(index).GetPropertiesForEdit();
}

void SVScript::ApplySceneHostHeading(int position)
{
    ApplyElement(mElementList.GetSceneHeadingElement(), SVRangeSpec(position), true, false, false, false);
}
