/*
 * Gathers the rows of a tag report once, in the constructor, and then writes one of them to the
 * report text at each step. The constructor puts the report's own elements into the target's
 * element list, walks the style runs of the source script and leaves sorted rows without
 * duplicates in mRows. DoStep reads that vector by index and compares a row with the one before it
 * to decide which headings are due. Paragraphs go through InsertElementParagraph, which finds its
 * element by name, so the elements have to be in the list before the first step.
 */
#include "model/reports/SVTagsReportByTag.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/walk/SVStyleDiver.h"
#include "model/galleytext/walk/SVStyleRun.h"
#include "model/reports/SVTagsReportUtils.h"
#include "model/reports/prefs/SVReportElementPrefs.h"
#include "model/reports/prefs/SVTagsReportPrefs.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagManager.h"

namespace {

struct ElementRow {
    const char* name;
    const char* paginateAs;
    int alignment;
    int leftIndent;
    int spaceBefore;
    std::uint64_t style;
    int size;
    const char* returnKey;
};

// Starts from the body font of a default-made SVReportElementPrefs, not from the prefs given to
// the report, and overrides its size and style from the row.
SVElement MakeElement(const ElementRow& row) {
    SVElement element(row.name);
    SVFontSpec font = SVReportElementPrefs().GetElement(SVReportElementPrefs::kBody).GetFontSpec();
    font.SetSize(row.size);
    font.SetStyle(row.style);
    element.SetFontSpec(font);
    SVParagraphSpec spec;
    spec.SetLeftIndent(row.leftIndent);
    spec.SetRightIndent(540);
    spec.SetFirstIndent(0);
    spec.SetSpaceBefore(row.spaceBefore);
    spec.SetSpacing(0);
    spec.SetNewPage(false);
    spec.SetAlignment(row.alignment);
    element.SetParagraphSpec(spec);
    element.SetPaginateAs(row.paginateAs);
    element.SetReturnKey(row.returnKey);
    element.SetShortcuts("");
    return element;
}

// The key of a row: category sort order and identity, the tag name folded, the scene.
using RowKey = std::tuple<int, SVUUID, std::string, int>;
// The key of a tag: its category's sort order and identity, its name folded.
using TagKey = std::tuple<int, SVUUID, std::string>;

} // namespace

SVTagsReportByTag::SVTagsReportByTag(const std::string& documentName, SVSPText* sourceText,
                                     SVMultiPageText* reportText, SVReportPrefs* prefs)
    : SVTagsReportImp(documentName, sourceText, reportText, prefs) {
    // Prefs that are null or of another kind leave mSceneLines false, so the report then lists
    // tags without their scenes.
    if (const auto* options = dynamic_cast<const SVTagsReportPrefs*>(prefs))
        mSceneLines = options->GetIncludeSceneHeadings();
    TrackUsageEvent("TagsReportByTag");
    if (auto* script = dynamic_cast<SVSPText*>(reportText)) {
        // The list is edited as a local object, so the four elements reach the report text only
        // through ReplaceElementList.
        SVElementList elements = script->GetElementList();
        AddReportElements(elements, mSceneLines);
        script->ReplaceElementList(elements, false);
    }
    // Collecting here means GetTotal already gives the final row count before the first step.
    CollectReportDetails();
}

void SVTagsReportByTag::AddReportElements(SVElementList& elements, bool sceneLines) {
    // The last column chains the elements: title to category to tag to scene line, which then
    // repeats itself. Tags get space before them only when scene lines are on.
    const ElementRow rows[] = {
        {kTitleElement, "Scene Heading", 1, 108, 1, 0x8001, 18, kCategoryElement},
        {kCategoryElement, "Scene Heading", 1, 108, 1, 0x8001, 12, kTagElement},
        {kTagElement, "Scene Heading", 0, 108, sceneLines ? 1 : 0, 0x8000, 12, kInSceneElement},
        {kInSceneElement, "Action", 0, 144, 0, 0x8000, 12, kInSceneElement},
    };
    for (const ElementRow& row : rows) {
        const SVElement element = MakeElement(row);
        // Overwriting in place keeps the element's position and stops a second call from adding
        // the same name twice.
        if (SVElement* existing = elements.FindElement(row.name))
            *existing = element;
        else
            elements.Append(element);
    }
}

void SVTagsReportByTag::CollectReportDetails() {
    SVScript* script = GetSourceScript();
    const SVTagManager* manager = script ? script->GetTagManager() : nullptr;
    if (!manager || !script->GetText())
        return;
    // The map's key order is the report order, and its int value carries nothing. With "Knife" in
    // scene 0 and "KNIFE" in scene 3 of one category, there are two rows under the folded name
    // "knife", and both show "Knife".
    std::map<RowKey, int> rows;
    std::map<TagKey, std::string> spellings;
    const auto collect = [&](int sceneIndex, const SVGenericRange<int>& range) {
        if (range.end <= range.start)
            return;
        SVStyleDiver().PerformDive(
            script->GetText(), SVRangeSpec(range.start, range.end), [&](SVStyleRun* run, SVGalleyText*, int) {
                const auto instance = manager->GetTagInstances().find(run->GetTagValue());
                if (!SVTagManager::IsValidTagNumber(run->GetTagValue()) || instance == manager->GetTagInstances().end())
                    return kDiveContinue;
                // One tag number can stand for several tags, and each of them gets its own row.
                for (const SVUUID& id : instance->second) {
                    const SVTagDefinition* definition = nullptr;
                    const SVTagCategory* category = nullptr;
                    if (!SVTagsReportUtils::FindDefinedTag(*manager, id, definition, category))
                        continue;
                    const int order = category->GetSortNumber();
                    const std::string folded = SVTagsReportUtils::FoldedName(definition->GetText());
                    // emplace leaves an existing entry alone, so the first spelling met wins. This
                    // depends on walking the script from its start.
                    spellings.emplace(TagKey(order, definition->GetCategory(), folded), definition->GetText());
                    rows.emplace(RowKey(order, definition->GetCategory(), folded, sceneIndex), 0);
                }
                return kDiveContinue;
            });
    };
    // Index -1 sorts before scene 0, which puts the text before the first scene at the head of a
    // tag's scenes.
    collect(-1, script->GetRangeBeforeFirstScene());
    for (int i = 0; i < script->GetSceneCount(); ++i)
        collect(i, script->GetSceneRange(i));

    mRows.reserve(rows.size());
    // Walking the map puts rows of one category, and of one tag within it, next to each other.
    // DoStep relies on this, as it compares neighbours only.
    for (const auto& [key, unused] : rows) {
        const auto& [order, categoryId, folded, scene] = key;
        const SVTagCategory* category = manager->FindTagCategory(categoryId);
        mRows.push_back({scene, spellings[TagKey(order, categoryId, folded)], category ? category->GetName() : std::string(),
                         order, categoryId});
    }
}

std::string SVTagsReportByTag::SceneLabel(int sceneIndex) const {
    if (sceneIndex < 0)
        return kPreScene;
    const SVScript* script = GetSourceScript();
    return script ? script->GetScene(sceneIndex).GetNumberedHeadingText() : std::string();
}

void SVTagsReportByTag::InsertElementParagraph(const std::string& text, const std::string& elementName) {
    SVMultiPageText* report = GetReportText();
    if (!report)
        return;
    if (report->GetTextSize() > 0)
        WriteText("\r");
    // Measured after the paragraph break is written, so the element is applied to the new text and
    // not to the paragraph before it.
    const int start = report->GetTextSize();
    WriteConvertedText(text);
    auto* script = dynamic_cast<SVSPText*>(report);
    const SVElement* element = script ? script->GetElementList().FindElement(elementName) : nullptr;
    if (element)
        script->ApplyElement(element, SVRangeSpec(start, report->GetTextSize()), true, false, false);
}

bool SVTagsReportByTag::DoStep(int& step) {
    // The title comes before the range check below, so a report without rows still gets its
    // header, footer and title.
    if (step == 0) {
        WriteHeaderFooter();
        InsertElementParagraph(MakeTitle(), kTitleElement);
    }
    if (step < 0 || step >= static_cast<int>(mRows.size())) {
        ++step;
        return false;
    }
    const SVTagsReportRow& row = mRows[static_cast<std::size_t>(step)];
    const SVTagsReportRow* previous = step > 0 ? &mRows[static_cast<std::size_t>(step - 1)] : nullptr;
    // Categories are compared by identity, so two that share a name still get separate headings. A
    // new category also writes its tag line, even if the tag name equals the one just above.
    if (!previous || row.category != previous->category) {
        InsertElementParagraph(row.categoryName, kCategoryElement);
        InsertElementParagraph(row.tagName, kTagElement);
    } else if (row.tagName != previous->tagName) {
        InsertElementParagraph(row.tagName, kTagElement);
    }
    // With scene lines off, a further scene of the same tag adds no text, though it still counts
    // as a step.
    if (mSceneLines)
        InsertElementParagraph(SceneLabel(row.sceneIndex), kInSceneElement);
    // With three rows, steps 0 and 1 return true and step 2 returns false.
    const bool more = step < static_cast<int>(mRows.size()) - 1;
    ++step;
    return more;
}
