#pragma once

#include "core/kernel/SVUUID.h"
#include "core/text/colors/SVColor.h"
#include "model/tags/SVTaggerImportData.h"

#include <map>
#include <string>
#include <vector>

class SVGalleyText;
class SVUserDataCollection;
class SVXML;

// Tag data of the older tagger vocabulary, read from the user data a document and its
// paragraphs kept ("TaggerDocumentData" with numbered categories and elements, and
// "TaggerParagraphData" with element instances as offsets into their paragraph) and applied to
// the tag manager when loading ends. Numbers that are absent or do not parse read as -1.
class SVXMLTaggerImportData : public SVTaggerImportData {
public:
    struct Category {
        std::string text;
        int number = -1;
        int sortOrder = -1;
        SVColor color;
        int styleBits = 0;
    };
    struct Element {
        std::string text;
        int number = -1;
        int category = -1;
    };
    struct Link {
        int element = -1;
        int linked = -1;
    };
    // A range of the script text, already clipped to its paragraph.
    struct Instance {
        int element = -1;
        int start = 0;
        int end = 0;
    };

    // Reads the tagger data that the document's kept user data (may be null) and the kept user
    // data of the text's paragraphs hold into the manager's import data (made when needed),
    // takes it out of the user data, and posts "Doc Modified" when there was any. A document
    // that keeps no XML user data has its tagger data read from the file's own "UserDocumentData"
    // (the file's tree, the cursor anywhere). Runs after the text was read and before the
    // manager finishes loading.
    static bool ReadKeptUserData(SVTagManager& manager, SVXML& file, SVUserDataCollection* documentData,
                                 SVGalleyText& text);

    // The cursor on a "UserDocumentData": reads its "TaggerDocumentData" and removes it. False
    // when there is none.
    bool ReadDocumentData(SVXML& xml);
    // The cursor on a "UserParagraphData" of the paragraph [start, end): reads its
    // "TaggerParagraphData" and removes it. An instance of length 0 stands for the whole
    // paragraph; an offset outside the paragraph or a negative length tags nothing, and a length
    // past the paragraph's end stops at it. False when there is none.
    bool ReadParagraphData(SVXML& xml, int start, int end);
    // The cursor on "TaggerDocumentData": its "Category" and "Element" elements, in order.
    void ReadCategoryList(SVXML& xml);
    void ReadElementList(SVXML& xml);

    // Categories (one of the same name, ignoring case, is taken as it is), definitions (likewise
    // within their category), links, then the tagged ranges.
    void Apply(SVTagManager& manager) override;

    const std::vector<Category>& GetCategories() const { return mCategories; }
    const std::vector<Element>& GetElements() const { return mElements; }
    const std::vector<Link>& GetLinks() const { return mLinks; }
    const std::vector<Instance>& GetInstances() const { return mInstances; }

private:
    std::vector<Instance> mInstances;
    std::vector<Category> mCategories;
    std::vector<Element> mElements;
    std::vector<Link> mLinks;
    std::map<int, SVUUID> mCategoryMap;
    std::map<int, SVUUID> mElementMap;
};
