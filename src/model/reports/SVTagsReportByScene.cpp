/*
 * Lists the tags of a script scene by scene, grouped under category names. The first step also
 * writes the header, footer, title and the tags found before the first scene; each step then
 * handles one scene. WriteTagBlock changes the fonts of mCategoryFormat and mTagFormat as it goes,
 * and these carry over into later steps.
 */
#include "model/reports/SVTagsReportByScene.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/reports/SVReportTexts.h"
#include "model/reports/SVTagsReportUtils.h"
#include "model/reports/prefs/SVReportElementPrefs.h"
#include "model/script/SVScript.h"
#include "model/tags/SVTagManager.h"

namespace {

constexpr int kTagIndent = 90;

// The default font at the size, plain, black on white.
SVFontSpec PlainFont(int size) {
    SVFontSpec font = SVReportElement::DefaultFont();
    font.SetSize(size);
    font.SetStyle(0);
    return font;
}

} // namespace

SVTagsReportByScene::SVTagsReportByScene(const std::string& documentName, SVSPText* sourceText,
                                         SVMultiPageText* reportText, SVReportPrefs* prefs)
    : SVTagsReportImp(documentName, sourceText, reportText, prefs), mSceneFormat(GetElement(SVReportElementPrefs::kName)),
      mCategoryFormat(GetElement(SVReportElementPrefs::kBody)) {
    mCategoryFormat.SetFontSpec(PlainFont(mSceneFormat.GetFontSpec().GetSize()));
    // Copied after the font is set, so tags start with the category font and differ only in their
    // left indent.
    mTagFormat = mCategoryFormat;
    mTagFormat.ApplyParagraphDesc(SVParagraphDesc::OnlyLeftIndent(kTagIndent));
    TrackUsageEvent("TagsReportByScene");
}

int SVTagsReportByScene::GetTotal() {
    const SVScript* script = GetSourceScript();
    return script ? script->GetSceneCount() : 0;
}

void SVTagsReportByScene::InsertElementText(const std::string& text, const SVReportElement& element) {
    SVMultiPageText* report = GetReportText();
    if (!report)
        return;
    // The range is measured from the text size before and after writing, so it covers what was
    // really added, whatever the conversion did to the length.
    const int start = report->GetTextSize();
    WriteConvertedText(text);
    const SVRangeSpec range(start, report->GetTextSize());
    const SVParagraphDesc paragraph = element.GetParagraphDesc();
    report->SetParagraphDesc(paragraph, range);
    // Has to follow the full paragraph format, which would overwrite it. With a left indent of 36
    // and a hanging indent of 18, the left indent becomes 54 and the first line -18: the first
    // line starts at 36, wrapped lines at 54.
    report->SetParagraphDesc(SVParagraphDesc::OnlyLeftIndent(paragraph.GetLeftIndent() + element.GetHangingIndent()),
                             range);
    report->SetParagraphDesc(SVParagraphDesc::OnlyFirstIndent(-element.GetHangingIndent()), range);
    SetFontKeepingNames(*report, element.GetFontSpec(), range);
}

void SVTagsReportByScene::WriteTagBlock(const std::vector<SVUUID>& ids) {
    const SVScript* script = GetSourceScript();
    const SVTagManager* manager = script ? script->GetTagManager() : nullptr;
    if (!manager)
        return;
    // A heading is written whenever the category differs from that of the tag before, so the ids
    // must come grouped: categories A, B, A would print A twice. Undefined tags are skipped and do
    // not affect the grouping.
    SVUUID current = SVUUID::Nil();
    for (const SVUUID& id : ids) {
        const SVTagDefinition* definition = nullptr;
        const SVTagCategory* category = nullptr;
        if (!SVTagsReportUtils::FindDefinedTag(*manager, id, definition, category))
            continue;
        if (definition->GetCategory() != current) {
            InsertElementText("\n", mCategoryFormat);
            const SVFontSpec font = SVTagsReportUtils::CategoryFont(PlainFont(12), *category);
            mCategoryFormat.SetFontSpec(font);
            mTagFormat.SetFontSpec(font);
            InsertElementText(category->GetName() + "\r", mCategoryFormat);
            current = definition->GetCategory();
        }
        InsertElementText(definition->GetText() + "\r", mTagFormat);
    }
}

bool SVTagsReportByScene::DoStep(int& step) {
    SVScript* script = GetSourceScript();
    const int scenes = GetTotal();
    // Runs even for a script without scenes, whose report then consists of this part alone.
    if (step == 0) {
        WriteHeaderFooter();
        WriteTitle();
        if (script) {
            std::vector<SVUUID> ids;
            SVTagsReportUtils::GetTagDefIdsInRange(*script, script->GetRangeBeforeFirstScene(), &ids);
            if (!ids.empty()) {
                InsertElementText(sv::reports::Text(kBeforeFirstScene) + "\r", mSceneFormat);
                WriteTagBlock(ids);
                if (scenes > 0)
                    WriteText("\n");
            }
        }
    }
    if (script && step < scenes) {
        std::vector<SVUUID> ids;
        SVTagsReportUtils::GetTagDefIdsInRange(*script, script->GetSceneRange(step), &ids);
        // A scene without tags gets no heading, but the step still counts.
        if (!ids.empty()) {
            if (step != 0)
                InsertElementText("\n", mSceneFormat);
            InsertElementText(script->GetScene(step).GetNumberedHeadingText() + "\r", mSceneFormat);
            WriteTagBlock(ids);
        }
    }
    // Worked out before the increment: with 3 scenes, steps 0 and 1 answer true and step 2 false.
    // With 0 scenes the first step already answers false.
    const bool more = step < scenes - 1;
    ++step;
    return more;
}
