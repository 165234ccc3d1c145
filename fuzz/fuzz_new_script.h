#pragma once

// A fresh script as a new document sets it up: the built-in elements, each with a paragraph style
// of its own (numbered after its place in the list), so that a paragraph's element is found from
// its style and the speaker blocks of a dual dialogue are recognised; the text takes its page
// area, then the elements.
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/elements/SVBuiltInElements.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <memory>

inline std::unique_ptr<SVScript> fuzz_new_script()
{
    auto script = std::make_unique<SVScript>();
    SVElementList& elements = script->GetElementList();
    SVScriptUtils::InitializeElementsListToDefaults(&elements);
    for (int i = 0; i < elements.GetCount(); ++i) {
        SVElement& element = *elements.GetElement(i);
        SVParagraphSpec spec = element.GetParagraphSpec() ? *element.GetParagraphSpec() : SVParagraphSpec();
        spec.SetStyleSheetID(SVStyleSheetID(i + 1));
        element.SetParagraphSpec(spec);
    }
    elements.RebuildStyleIndex();
    SVSPText& text = *script->GetText();
    text.SetPageSize(text.GetPageWidth() * 72.0, text.GetPageHeight() * 72.0);
    text.ApplyElements(elements);
    return script;
}
