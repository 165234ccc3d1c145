#include "model/scriptxml/paragraphs/SVXMLTemporaryScript.h"

#include "core/geometry/SVGenericRect.h"
#include "core/services/notify/SVNotificationScope.h"

#include "model/elements/SVElementList.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/script/SVScript.h"
#include "model/scriptxml/paragraphs/SVXMLTemporaryFormats.h"
#include "model/scripttext/SVSPText.h"

SVXMLTemporaryScript::SVXMLTemporaryScript(const SVSPText& owner, SVChangeTracker* tracker,
                                           SVXMLTemporaryFormats* formats)
    : mScript(std::make_unique<SVScript>(SVScript::WithoutDocument{})), mFormats(formats)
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
    if (formats && formats->Lend(elements, owner.GetElementList())) {
        mLender = formats;
        StampElements(owner.GetElementList());
    } else {
        elements = owner.GetElementList();
    }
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

bool SVXMLTemporaryScript::Reset(const SVSPText& owner, SVChangeTracker* tracker)
{
    SVSPText& text = GetText();
    SVElementList& elements = mScript->GetElementList();
    const SVGenericRect<int> page = owner.GetPageRect();
    if (!mFormats || text.GetPageRect() != page)
        return false;
    // A script that defined the kept formats holds a copy of the elements until it borrows the
    // copy kept with them, which it takes once its text is empty: the text looks up no element.
    const bool borrowing = mLender != nullptr;
    const SVElementList& ownerElements = owner.GetElementList();
    if (borrowing ? !(ElementsUnchanged(ownerElements) ? mLender->IsLentTo(elements, page)
                                                       : mLender->IsLentFor(elements, ownerElements, page))
                  : !mFormats->IsFor(elements, page))
        return false;
    // What emptying the text leaves behind: objects' formats and texts, note runs, alternates.
    const std::shared_ptr<SVScriptNoteRunsMgr> noteRuns = text.GetScriptNoteRunsMgr();
    if ((noteRuns && noteRuns->GetRunCount() != 0) || text.GetAltManager().GetCount() != 0
        || text.GetAltManager().GetLastId() != 0 || text.HasEmbeddedObjects())
        return false;
    {
        // Emptied as nobody sees it: no tracker marks the removal, nothing hears of it, and the
        // formats it leaves unused stay for the renewal below to replace.
        const SVNotificationScope quiet;
        text.SetChangeTracker(nullptr);
        // The script text's own part of the deletion is its command delegate's leave, which a
        // read-only text does not get: only a text that may be edited is emptied in the engine.
        const int size = text.GetTextSize();
        if (size > 0 && (text.IsReadOnly() || !text.EmptyBelowEditingBeforeRenewal())
            && text.DeleteAllBeforeRenewal(0) != size)
            return false;
    }
    if (!borrowing) {
        if (!mFormats->Lend(elements, ownerElements))
            return false;
        mLender = mFormats;
    }
    if (!mLender->RenewLentTo(text, page))
        return false;
    static_cast<SVStreamObject&>(elements) = ownerElements;
    StampElements(ownerElements);
    if (SVDeletionMgr* deletions = mScript->GetDeletionMgr())
        deletions->SetRuns({});
    text.GetSpellCheckDocData().Clear();
    text.SetChangeTracker(tracker);
    if (std::shared_ptr<SVScriptNoteMgr> notes = owner.GetScriptNoteMgr())
        text.SetScriptNoteMgr(std::move(notes));
    return true;
}

void SVXMLTemporaryScript::StampElements(const SVElementList& owner)
{
    mStampedOwner = &owner;
    owner.TakeStamp(mOwnerStamp);
    mScript->GetElementList().TakeStamp(mOwnStamp);
}

bool SVXMLTemporaryScript::ElementsUnchanged(const SVElementList& owner) const
{
    return mStampedOwner == &owner && owner.HasStamp(mOwnerStamp) && mScript->GetElementList().HasStamp(mOwnStamp);
}

SVSPText& SVXMLTemporaryScript::GetText() const
{
    return *mScript->GetText();
}
