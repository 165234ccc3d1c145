// The element list kept in step with the script text's style sheets: styles defined from the
// elements, the built-in set put back, and new elements made from a template.

#include "model/script/SVScript.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "galley/records/gal_engine.h"
#include "model/elements/SVBuiltInElements.h"
#include "model/elements/SVElement.h"
#include "model/script/SVScriptUtils.h"
#include "model/scripttext/SVSPText.h"

#include <string>

namespace {

constexpr char kElementsChanged[] = "elements changed";

} // namespace

void SVScript::ApplyElementStyleToText(const SVElement* element, bool relayout)
{
    if (!element || !mText || !element->GetParagraphSpec())
        return;
    mText->DefineStyle(element->GetFontSpec(), *element->GetParagraphSpec(), relayout);
}

void SVScript::ApplyElementStylesToText(bool relayout)
{
    if (mText) {
        const SVTextUpdateGuard batch(mText.get(), 0);
        // The text is laid out once, with the last style.
        const int count = mElementList.GetCount();
        for (int i = 0; i < count; ++i)
            ApplyElementStyleToText(mElementList.GetElement(i), relayout && i + 1 == count);
    }
    mElementList.RebuildStyleIndex();
}

void SVScript::ResetElementsToDefaults()
{
    mElementList.Clear();
    SVScriptUtils::InitializeElementsListToDefaults(&mElementList);
    // The built-in elements come without style sheets: each takes the number of its place.
    for (int i = 0; i < mElementList.GetCount(); ++i) {
        SVElement* element = mElementList.GetElement(i);
        if (SVParagraphSpec* spec = element->GetParagraphSpec(); spec && spec->GetStyleSheetID().IsNull())
            spec->SetStyleSheetID(SVStyleSheetID(i + 1));
    }
    ApplyElementStylesToText(true);
    mElementList.RebuildStyleIndex();
}

SVElement SVScript::MakeUserElement(const SVElement& templateElement, const std::string& name)
{
    if (!mText)
        return SVElement();
    const std::string base = name.empty() ? templateElement.GetName() : name;
    SVElement made = templateElement;
    made.SetName(SVScriptUtils::MakeUniqueElementName(&mElementList, base).second);
    // The template's paragraph and character styles are duplicated under new numbers of the
    // text, so the two elements' paragraphs stay apart.
    if (SVParagraphSpec* spec = made.GetParagraphSpec()) {
        memory_ref doc = mText->GetGalleyRef();
        const auto paragraphStyle = static_cast<std::int32_t>(gal_max_par_style_id(doc) + 1);
        const auto characterStyle = static_cast<std::int32_t>(gal_max_style_id(doc) + 1);
        spec->SetStyleSheetID(SVStyleSheetID(characterStyle, paragraphStyle, true));
        mText->DefineStyle(made.GetFontSpec(), *spec, false);
    }
    made.SetPaginateAs(std::string());
    return made;
}

SVElement* SVScript::AddElement(const SVElement& templateElement, const std::string& name)
{
    SVElement* added = mElementList.Append(MakeUserElement(templateElement, name));
    mElementList.RebuildStyleIndex();
    SVNotificationCenter::GetInstance().PostNotification(kElementsChanged, this);
    return added;
}
