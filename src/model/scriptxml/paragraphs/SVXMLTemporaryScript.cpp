#include "model/scriptxml/paragraphs/SVXMLTemporaryScript.h"

#include "core/geometry/SVGenericRect.h"

#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scriptxml/paragraphs/SVXMLTemporaryFormats.h"
#include "model/scripttext/SVSPText.h"

SVXMLTemporaryScript::SVXMLTemporaryScript(const SVSPText& owner, SVChangeTracker* tracker,
                                           SVXMLTemporaryFormats* formats)
    : mScript(std::make_unique<SVScript>(SVScript::WithoutDocument{}))
{
    SVSPText& text = GetText();
    // The page area first: the elements' indents are stored against its width. The text is
    // never shown: its lines are left for what asks for them (often nothing), and so are its
    // page insets and the header they would measure.
    const SVGenericRect<int> page = owner.GetPageRect();
    text.SetPageRectLeavingLayout(page);
    // The owner's elements as they are, style sheet ids included: paragraphs move between the two
    // texts by their styles. The read only looks them up, so the kept copy of them serves.
    SVElementList& elements = mScript->GetElementList();
    if (formats && formats->Lend(elements, owner.GetElementList()))
        mLender = formats;
    else
        elements = owner.GetElementList();
    try {
        if (!formats || !(mLender ? formats->CopyLentTo(text, page) : formats->CopyTo(text, elements, page))) {
            text.ApplyElements(elements, false);
            if (formats)
                formats->Keep(text, elements, page);
        }
        text.SetChangeTracker(tracker);
        // Notes met in the object's paragraphs belong to the owner's notes.
        if (std::shared_ptr<SVScriptNoteMgr> notes = owner.GetScriptNoteMgr())
            text.SetScriptNoteMgr(std::move(notes));
    } catch (...) {
        if (mLender)
            mLender->GiveBack(elements);
        throw;
    }
}

SVXMLTemporaryScript::~SVXMLTemporaryScript()
{
    // Back before the script goes: its text and tags let go without asking for elements.
    if (mLender)
        mLender->GiveBack(mScript->GetElementList());
}

SVSPText& SVXMLTemporaryScript::GetText() const
{
    return *mScript->GetText();
}
