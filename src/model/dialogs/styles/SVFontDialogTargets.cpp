/*
 * Finds the target of a font row anew on each call, from a document, text or list resolver rather
 * than a kept element or script. When a lookup fails, getters answer an empty format and setters
 * do nothing. A lookup gives up its shared ownership before it returns, so the pointer is good
 * only while something else owns the object.
 */
#include "model/dialogs/styles/SVFontDialogTargets.h"

#include "core/services/documents/SVDocument.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/elements/SVSceneNumberMgr.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

namespace {

// The fields the format defines, over the font.
void CopyDefined(const SVFontDesc& desc, SVFontSpec& font)
{
    if (desc.IsFontValid())
        font.SetName(desc.GetName());
    if (desc.IsSizeValid())
        font.SetSize(desc.GetSize());
    const std::uint64_t mask = desc.GetValidStyles();
    // Only the styles in the mask are replaced: with style 011, mask 110 and new style 100 in
    // binary, 001 is kept and 100 added, giving 101.
    font.SetStyle((font.GetStyle() & ~mask) | (desc.GetStyle() & mask));
    if (desc.IsTextColorValid())
        font.SetTextColor(desc.GetTextColor());
    if (desc.IsBackgroundColorValid())
        font.SetBackgroundColor(desc.GetBackgroundColor());
}

} // namespace

SVFontDialogTargets::SVFontDialogTargets(SVDocument* document)
{
    if (!document)
        return;
    // The weak pointer is empty when no shared_ptr owns the document. The raw pointer is used
    // then, and the document must outlive this object and its copies.
    mWeak = document->weak_from_this();
    if (mWeak.expired())
        mPlain = document;
}

SVDocument* SVFontDialogTargets::GetDocument() const { return mPlain ? mPlain : mWeak.lock().get(); }

SVScript* SVFontDialogTargets::GetScript() const
{
    // The cast of a null pointer is null, so a document that has gone and one that is not a script
    // document end alike.
    auto* script = dynamic_cast<SVSPDocument*>(GetDocument());
    return script ? script->GetScript() : nullptr;
}

SVFontDesc SVFontDialogTargets::GetSceneNumberFont() const
{
    SVScript* script = GetScript();
    return script && script->GetText() ? SVFontDesc(script->GetText()->GetSceneNumberMgr().GetFontSpec()) : SVFontDesc();
}

void SVFontDialogTargets::SetSceneNumberFont(const SVFontDesc& desc) const
{
    if (SVScript* script = GetScript(); script && script->GetText())
        script->GetText()->GetSceneNumberMgr().SetFontSpec(desc);
}

SVFontDesc SVFontDialogTargets::GetMoreContinuedFont() const
{
    SVScript* script = GetScript();
    SVMoreContinued* marks = script ? script->GetMoreContinued() : nullptr;
    return marks ? SVFontDesc(marks->GetFont()) : SVFontDesc();
}

void SVFontDialogTargets::SetMoreContinuedFont(const SVFontDesc& desc) const
{
    SVScript* script = GetScript();
    if (SVMoreContinued* marks = script ? script->GetMoreContinued() : nullptr)
        CopyDefined(desc, marks->GetFont());
}

SVFontDialogTargets::TextRef SVFontDialogTargets::TextRef::To(SVGalleyText& text)
{
    TextRef ref;
    ref.weak = text.weak_from_this();
    if (ref.weak.expired())
        ref.plain = &text;
    return ref;
}

SVElement* SVFontDialogTargets::ElementRef::Find() const
{
    SVElementList* elements = list ? list() : nullptr;
    if (!elements)
        return nullptr;
    // The style sheet is tried first, whatever the element is called, and the first match in list
    // order wins. A reference without one, or whose sheet is no longer in the list, falls back to
    // the name.
    if (!styleSheet.IsNull()) {
        for (int i = 0; i < elements->GetCount(); ++i) {
            SVElement* element = elements->GetElement(i);
            const SVParagraphSpec* spec = element->GetParagraphSpec();
            if (spec && spec->GetStyleSheetID() == styleSheet)
                return element;
        }
    }
    return elements->FindElement(name);
}

SVFontDesc SVFontDialogTargets::ElementRef::GetFont() const
{
    const SVElement* element = Find();
    return element ? SVFontDesc(element->GetFontSpec()) : SVFontDesc();
}

void SVFontDialogTargets::ElementRef::SetFont(const SVFontDesc& desc) const
{
    SVElement* element = Find();
    if (!element)
        return;
    // The cast leaves out which fields are defined, so a format that defines only the size also
    // overwrites the name, style and colours.
    element->SetFontSpec(static_cast<const SVFontSpec&>(desc));
    // An empty std::function throws when called, hence the test. The font is set first because the
    // restyling takes the element's style.
    if (SVScript* target = script ? script() : nullptr)
        target->ApplyElementStyleToText(element, true);
}

SVFontDialogTargets::ElementRef SVFontDialogTargets::MakeElementRef(const SVElement& element) const
{
    ElementRef ref;
    // The resolvers capture a copy because the reference may outlive this object; capturing the
    // this pointer would leave them dangling.
    const SVFontDialogTargets self = *this;
    ref.list = [self]() -> SVElementList* {
        SVScript* script = self.GetScript();
        return script ? &script->GetElementList() : nullptr;
    };
    ref.script = [self] { return self.GetScript(); };
    if (const SVParagraphSpec* spec = element.GetParagraphSpec())
        ref.styleSheet = spec->GetStyleSheetID();
    ref.name = element.GetName();
    return ref;
}
