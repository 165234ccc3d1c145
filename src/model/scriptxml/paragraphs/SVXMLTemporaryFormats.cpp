#include "model/scriptxml/paragraphs/SVXMLTemporaryFormats.h"

#include "model/elements/SVElement.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scriptxml/paragraphs/SVXMLTemporaryScript.h"
#include "model/scripttext/SVSPText.h"

SVXMLTemporaryFormats::SVXMLTemporaryFormats() = default;

SVXMLTemporaryFormats::~SVXMLTemporaryFormats() = default;

bool SVXMLTemporaryFormats::SameElements(const SVElementList& elements) const
{
    // While lent, the kept elements are the borrower's list.
    return (mLentTo ? *mLentTo : mElements).HoldsSameElements(elements);
}

bool SVXMLTemporaryFormats::IsFor(const SVElementList& elements, const SVGenericRect<int>& page) const
{
    return mFormats && page == mPage && SameElements(elements);
}

bool SVXMLTemporaryFormats::Lend(SVElementList& list, const SVElementList& elements)
{
    if (!mFormats || mLentTo || !SameElements(elements))
        return false;
    list = std::move(mElements);
    static_cast<SVStreamObject&>(list) = elements;
    mLentTo = &list;
    return true;
}

void SVXMLTemporaryFormats::GiveBack(SVElementList& list)
{
    if (&list != mLentTo)
        return;
    mElements = std::move(list);
    mLentTo = nullptr;
}

const SVElementList* SVXMLTemporaryFormats::GetFrozenCopy(const SVElementList& list)
{
    if (&list != mLentTo)
        return nullptr;
    // The lent elements are only looked up while lent; a list of another length or stream
    // versions is another list, and a copy looked into is frozen again.
    if (!mFrozen || !mFrozen->IsFrozen() || mFrozen->GetCount() != list.GetCount()
        || mFrozen->GetStreamVersion() != list.GetStreamVersion()
        || mFrozen->GetStructureVersion() != list.GetStructureVersion()) {
        mFrozen = std::make_unique<SVElementList>(list);
        mFrozen->Freeze();
    }
    return mFrozen.get();
}

bool SVXMLTemporaryFormats::IsLentFor(const SVElementList& list, const SVElementList& elements,
                                      const SVGenericRect<int>& page) const
{
    return mFormats && &list == mLentTo && page == mPage && list.HoldsSameElements(elements);
}

bool SVXMLTemporaryFormats::IsLentTo(const SVElementList& list, const SVGenericRect<int>& page) const
{
    return mFormats && &list == mLentTo && page == mPage;
}

std::unique_ptr<SVXMLTemporaryScript> SVXMLTemporaryFormats::TakeScript(const SVSPText& owner, SVChangeTracker* tracker)
{
    std::unique_ptr<SVXMLTemporaryScript> kept = std::move(mKeptScript);
    if (kept && kept->Reset(owner, tracker))
        return kept;
    // A script that cannot be made new again goes before the new one borrows the elements.
    kept.reset();
    return std::make_unique<SVXMLTemporaryScript>(owner, tracker, this);
}

void SVXMLTemporaryFormats::KeepScript(std::unique_ptr<SVXMLTemporaryScript> script)
{
    if (mKeepingScripts)
        mKeptScript = std::move(script);
}

std::shared_ptr<SVGalleyText> SVXMLTemporaryFormats::TakeColumnText()
{
    if (!mKeepingScripts)
        return nullptr;
    if (mColumnTexts.empty())
        return std::make_shared<SVGalleyText>();
    std::shared_ptr<SVGalleyText> text = std::move(mColumnTexts.back());
    mColumnTexts.pop_back();
    return text;
}

void SVXMLTemporaryFormats::KeepColumnText(std::shared_ptr<SVGalleyText> text)
{
    // A column's two texts and a few spare are all a read uses at once.
    constexpr std::size_t kKeptColumnTexts = 4;
    if (!mKeepingScripts || !text || text.use_count() != 1 || mColumnTexts.size() >= kKeptColumnTexts)
        return;
    if (!mNewColumnText)
        mNewColumnText = std::make_unique<SVGalleyText>();
    if (text->RenewAsNew(*mNewColumnText))
        mColumnTexts.push_back(std::move(text));
}

bool SVXMLTemporaryFormats::CopyTo(SVSPText& text, const SVElementList& elements, const SVGenericRect<int>& page) const
{
    return IsFor(elements, page) && text.CopyStylesOf(*mFormats);
}

bool SVXMLTemporaryFormats::CopyLentTo(SVSPText& text, const SVGenericRect<int>& page) const
{
    return mFormats && mLentTo && page == mPage && text.CopyStylesOf(*mFormats);
}

bool SVXMLTemporaryFormats::RenewLentTo(SVSPText& text, const SVGenericRect<int>& page) const
{
    return mFormats && mLentTo && page == mPage && text.RenewStylesOf(*mFormats);
}

void SVXMLTemporaryFormats::Keep(const SVSPText& text, const SVElementList& elements, const SVGenericRect<int>& page)
{
    auto formats = std::make_unique<SVGalleyText>();
    if (!formats->CopyStylesOf(text))
        return;
    mFormats = std::move(formats);
    // Formats kept while the elements are lent keep a copy of these elements: the lent list stays
    // with its borrower.
    mElements = elements;
    mLentTo = nullptr;
    mFrozen.reset();
    mPage = page;
}
