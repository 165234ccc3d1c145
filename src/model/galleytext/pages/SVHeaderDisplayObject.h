#pragma once

#include <string>

class SVDocument;
class SVMultiPageText;

// The text a header or footer field shows on one page of its paginated text: the kinds every
// paginated text answers (1 page number, 2 date, 7 file name); every other kind is empty here. A
// script text's display objects (SVSPHeaderDisplayObject) add the kinds only a script has.
class SVHeaderDisplayObject {
public:
    SVHeaderDisplayObject(int kind, const SVMultiPageText& owner) : mKind(kind), mOwner(&owner) {}
    virtual ~SVHeaderDisplayObject() = default;
    SVHeaderDisplayObject(const SVHeaderDisplayObject&) = delete;
    SVHeaderDisplayObject& operator=(const SVHeaderDisplayObject&) = delete;

    // The field's text on the page (zero-based): kind 1 the page's label, kind 2 today's date in
    // the locale's short form, kind 7 the title of the first open document whose text is the
    // owner text; empty for every other kind and when nothing answers.
    virtual std::string GetText(int pageIndex) const;
    // Whether the document is one whose own text is the owner text; false for a null document
    // and here for every document (a script's display object accepts its script document).
    virtual bool IsOwnerDocument(const SVDocument* document) const;

    int GetKind() const { return mKind; }
    const SVMultiPageText& GetOwnerText() const { return *mOwner; }

private:
    int mKind;
    const SVMultiPageText* mOwner;
};
