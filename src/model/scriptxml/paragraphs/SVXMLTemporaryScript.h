#pragma once

#include "model/elements/SVElementList.h"

#include <memory>

class SVChangeTracker;
class SVScript;
class SVSPText;
class SVXMLTemporaryFormats;

// The script over which the text of one embedded object (a dual dialogue, an omitted scene) is
// read or written: a script without document (no boards, periodic action, processors or
// observers) whose text has the owner text's elements, page area and note manager and the given
// change tracker. It lives for the one read or write. Given formats kept for the whole read or
// write, its text takes their copies of the element styles where they fit, and otherwise defines
// the styles and leaves them there for the next; its script borrows the copy of the owner's
// elements kept with them, when that is not lent already, instead of copying the elements, and
// gives it back. One such script serves the objects of a read one after another (Reset).
class SVXMLTemporaryScript {
public:
    SVXMLTemporaryScript(const SVSPText& owner, SVChangeTracker* tracker, SVXMLTemporaryFormats* formats = nullptr);
    SVXMLTemporaryScript(const SVXMLTemporaryScript&) = delete;
    SVXMLTemporaryScript& operator=(const SVXMLTemporaryScript&) = delete;
    ~SVXMLTemporaryScript();

    SVScript& GetScript() const { return *mScript; }
    SVSPText& GetText() const;

    // Makes the script again what a new one made over its formats for the owner and tracker is:
    // its text emptied and started from the kept formats, with no deletion point, ignored range,
    // selection or tracker left from the object read before. False when the script does not hold
    // the elements of those formats, the owner's elements or page area are others, or the text
    // holds what emptying it would not take back (objects, notes, alternates, tracked marks); the
    // script is then to be dropped and a new one made.
    bool Reset(const SVSPText& owner, SVChangeTracker* tracker);

private:
    // Notes where the owner's elements and the script's stand once they are found to be the
    // kept formats' elements, so that the next Reset over the same owner knows them to be so
    // still where neither list changed since (SVElementList::Stamp), without comparing them.
    void StampElements(const SVElementList& owner);
    bool ElementsUnchanged(const SVElementList& owner) const;

    std::unique_ptr<SVScript> mScript;
    // The formats the script was made over; null for none.
    SVXMLTemporaryFormats* mFormats = nullptr;
    // The formats whose elements the script's element list holds; null when it holds a copy.
    SVXMLTemporaryFormats* mLender = nullptr;
    // The owner's element list stamped last, null before, and the two lists' stamps.
    const SVElementList* mStampedOwner = nullptr;
    SVElementList::Stamp mOwnerStamp;
    SVElementList::Stamp mOwnStamp;
};
