#pragma once

#include "core/kernel/SVUUID.h"
#include "model/reports/SVTagsReportImp.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

class SVElementList;

// One line group of the tags report by tag: a tag of a category met in a scene (-1 for the text
// before the first scene).
struct SVTagsReportRow {
    int sceneIndex = -1;
    std::string tagName;
    std::string categoryName;
    int categorySortOrder = 0;
    SVUUID category = SVUUID::Nil();
};

// The tags report by tag, written as a script with four elements of its own ("Title",
// "Category", "Tag", "In Scene"): every category in sort order, every tag used in it, and when
// asked the scenes that use the tag. Rows are kept once per category, tag name ignoring case
// and scene; a tag's lines show the spelling met first in script order. One row a step.
class SVTagsReportByTag : public SVTagsReportImp {
public:
    static constexpr char kTitleText[] = "Tags Report By Tag";
    static constexpr char kTitleElement[] = "Title";
    static constexpr char kCategoryElement[] = "Category";
    static constexpr char kTagElement[] = "Tag";
    static constexpr char kInSceneElement[] = "In Scene";
    static constexpr char kPreScene[] = "Pre-scene";

    SVTagsReportByTag(const std::string& documentName, SVSPText* sourceText, SVMultiPageText* reportText,
                      SVReportPrefs* prefs);

    std::string GetTitle() const override { return kTitleText; }
    int GetTotal() override { return static_cast<int>(mRows.size()); }
    bool DoStep(int& step) override;

    // The rows in report order.
    const std::vector<SVTagsReportRow>& GetRows() const { return mRows; }
    // The element list with the report's four elements added (an element of the same name is
    // replaced).
    static void AddReportElements(SVElementList& elements, bool sceneLines);

private:
    void CollectReportDetails();
    // A paragraph of the text in the element of the name ("\r" first when the report holds text).
    void InsertElementParagraph(const std::string& text, const std::string& elementName);
    std::string SceneLabel(int sceneIndex) const;

    bool mSceneLines = false;
    std::vector<SVTagsReportRow> mRows;
};
