#pragma once

#include "core/geometry/SVGenericRect.h"
#include "model/elements/SVElementList.h"

#include <memory>
#include <vector>

class SVChangeTracker;
class SVGalleyText;
class SVSPText;
class SVXMLTemporaryScript;

// The formats the temporary scripts of one read or write start their texts with: the owner's
// element styles as the first temporary text defined them against the owner's page area, kept in
// an empty text. A later temporary text of the same elements and page area takes copies of them
// (as though it had defined each style itself) instead of defining every style again. The copy of
// the elements kept with them is lent to one temporary script at a time as its element list, the
// script giving it back as it goes: reading or writing an object only looks its elements up.
// The script of an object read whole is kept for the next object's read, which takes it emptied.
class SVXMLTemporaryFormats {
public:
    SVXMLTemporaryFormats();
    SVXMLTemporaryFormats(const SVXMLTemporaryFormats&) = delete;
    SVXMLTemporaryFormats& operator=(const SVXMLTemporaryFormats&) = delete;
    ~SVXMLTemporaryFormats();

    // Gives the empty text the kept formats when they were defined for these elements and this
    // page area; false, changing nothing, otherwise. CopyLentTo answers for the elements lent.
    bool CopyTo(SVSPText& text, const SVElementList& elements, const SVGenericRect<int>& page) const;
    bool CopyLentTo(SVSPText& text, const SVGenericRect<int>& page) const;
    // CopyLentTo for the emptied text of a script used again (SVGalleyText::RenewStylesOf).
    bool RenewLentTo(SVSPText& text, const SVGenericRect<int>& page) const;
    // Keeps the formats of the empty text, which has just defined these elements' styles against
    // the page area.
    void Keep(const SVSPText& text, const SVElementList& elements, const SVGenericRect<int>& page);
    // Moves the kept elements into the list when they are these elements (equal to them in every
    // element, the list's stream versions set from them) and are not lent already; false,
    // changing nothing, otherwise. The list is given back with GiveBack before it goes.
    bool Lend(SVElementList& list, const SVElementList& elements);
    void GiveBack(SVElementList& list);
    // A frozen copy (SVElementList::Freeze) of the kept elements for the list they are lent to,
    // made when first asked for and kept with them until other formats are kept: the columns of
    // the dual dialogues the read makes share it, as they only write their elements. Null for a
    // list the elements are not lent to.
    const SVElementList* GetFrozenCopy(const SVElementList& list);
    // Whether the kept elements are lent to the list and are these elements, and the formats
    // were kept for this page area.
    bool IsLentFor(const SVElementList& list, const SVElementList& elements, const SVGenericRect<int>& page) const;
    // IsLentFor for a borrower that knows its list still holds the elements they were found to be.
    bool IsLentTo(const SVElementList& list, const SVGenericRect<int>& page) const;

    // The temporary script of the next object read into the owner: the one kept from the object
    // read before, made new again (SVXMLTemporaryScript::Reset), or a new one.
    std::unique_ptr<SVXMLTemporaryScript> TakeScript(const SVSPText& owner, SVChangeTracker* tracker);
    // Keeps the script of an object read whole for the next object; the script goes with the
    // formats.
    void KeepScript(std::unique_ptr<SVXMLTemporaryScript> script);
    // A text for a column of a dual dialogue or the copy of an omitted scene the read makes, as a
    // new text: one kept from a column or copy made before, renewed (SVGalleyText::RenewAsNew), or
    // a new one. Null while scripts are not kept: the column or copy then makes its own.
    std::shared_ptr<SVGalleyText> TakeColumnText();
    // Keeps the text of a column or copy the read is done with for a later one, renewed as a new
    // text; a text still held elsewhere, or one that cannot be renewed, goes instead.
    void KeepColumnText(std::shared_ptr<SVGalleyText> text);
    // Off, KeepScript drops the script instead and every object's read makes its own, and so
    // does every column of the dual dialogues made (on by default).
    void SetKeepingScripts(bool on) { mKeepingScripts = on; }

    // Whether the formats were kept for these elements and this page area.
    bool IsFor(const SVElementList& elements, const SVGenericRect<int>& page) const;

private:
    bool SameElements(const SVElementList& elements) const;

    std::unique_ptr<SVGalleyText> mFormats;
    SVElementList mElements;
    // The list the kept elements are lent to; null while they are here.
    const SVElementList* mLentTo = nullptr;
    // The frozen copy of the kept elements; null until asked for.
    std::unique_ptr<SVElementList> mFrozen;
    SVGenericRect<int> mPage;
    bool mKeepingScripts = true;
    // A new text nothing has changed, which the kept column texts are renewed as; null until a
    // column text is kept.
    std::unique_ptr<SVGalleyText> mNewColumnText;
    // The column texts kept, each as a new text.
    std::vector<std::shared_ptr<SVGalleyText>> mColumnTexts;
    // Last: it gives the lent elements back as it goes, before the members above.
    std::unique_ptr<SVXMLTemporaryScript> mKeptScript;
};
