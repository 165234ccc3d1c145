#include "model/scriptxml/paragraphs/SVXMLSPParagraphNodeReader.h"

#include "core/kernel/SVUUID.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "core/services/documents/SVUserDataCollection.h"
#include "model/galleytext/text/SVAbstractParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scriptxml/paragraphs/SVSPXMLText.h"
#include "model/scriptxml/paragraphs/SVXMLTrackedChangeAttributes.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptSummaries.h"
#include "model/script/SVScriptUtils.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLAttributeList.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNumbers.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include <algorithm>
#include <memory>

namespace {

// The element of a "Type" the script lacks: the list's own fallback when it has one (the
// Dialogue element inside a dual dialogue), else Action.
const SVElement* FallbackElement(const SVElementList& elements, const std::string& type, int version,
                                 const SVElement* fallback)
{
    const SVElement* chosen = nullptr;
    if (version <= 5) {
        if (type == "Outline Body")
            chosen = elements.FindElement(std::string("Summary"));
        else if (type == "Outline 4")
            chosen = elements.FindElement(std::string("Note"));
    }
    if (!chosen)
        chosen = fallback;
    return chosen ? chosen : elements.GetActionElement();
}

} // namespace

SVXMLSPParagraphNodeReader::SVXMLSPParagraphNodeReader(SVSPXMLText& owner, SVXML& xml)
    : SVXMLParagraphNodeReader(owner, xml, nullptr), mScriptOwner(owner), mText(owner.GetScriptText())
{
}

SVGalleyText& SVXMLSPParagraphNodeReader::GetText()
{
    return mText;
}

void SVXMLSPParagraphNodeReader::ReadAttributes(SVXMLAttributeList& attributes)
{
    const std::string type(attributes.Get("Type"));
    const SVElementList& elements = mText.GetElementList();
    mElement = elements.FindElement(type);
    if (!mElement)
        mElement = FallbackElement(elements, type, GetDocumentVersion(), mScriptOwner.GetFallbackElement());
    mScriptOwner.SetReadElement(mElement);
    attributes.CopyInto("Number", mNumber);
    attributes.CopyInto("Bookmark", mBookmark);
    attributes.CopyInto("Label", mLabel);
    const std::string_view id = attributes.Get("id");
    mHasID = !id.empty() && SVUUID::FromString(id, mID) && !mID.is_nil();
    if (attributes.Has("Color"))
        mColor = SVXMLStringToColor(attributes.Get("Color"));
    mBreakRevision = std::max(0, SVXMLReadIntOr(attributes.Get("RevisionID"), 0));
    SVXMLParagraphNodeReader::ReadAttributes(attributes);
    if (mElement) {
        if (const SVParagraphSpec* spec = mElement->GetParagraphSpec())
            mStyleSheetID = spec->GetStyleSheetID();
    }
}

void SVXMLSPParagraphNodeReader::ApplyParagraphFormat()
{
    // The identifier goes in with the paragraph's other fields, in one format change.
    // An identity an earlier paragraph of the read has stays that paragraph's: this one takes a
    // new one, as a paragraph without identity does.
    const bool kept = mHasID && mScriptOwner.TakeReadIdentity(mID);
    if (mHasID && !kept)
        mScriptOwner.mIDsAssigned = true;
    const SVUUID id = kept ? mID : SVUUID::Generate();
    mDesc.SetIdentifier(id);
    // A new paragraph starts with the format of the one before it, identity included. After a
    // scene heading it first takes its own identity, so that its change to another element does
    // not read as the heading going away (which hands the heading's cast list on).
    const SVElement* before = mScriptOwner.GetPreviousElement();
    const bool afterHeading = before && before->GetClassType() == SVElement::kSceneHeading;
    mScriptOwner.SetPreviousElement(mElement);
    if (afterHeading && GetParagraphStart() > 0
        && !(mElement && mElement->GetClassType() == SVElement::kSceneHeading)) {
        GetOwner().FlushHeldParagraph();
        if (mBreakPending) {
            mText.AppendParagraphAtEnd(SVParagraphDesc::OnlyIdentifier(id), true);
            mBreakPending = false;
        } else {
            mText.SetParagraphDesc(SVParagraphDesc::OnlyIdentifier(id), SVRangeSpec(GetParagraphStart()));
        }
    }
    SVXMLParagraphNodeReader::ApplyParagraphFormat();
    ApplyBreakMarks();
    // A Summary takes the left indent of the paragraph before it; an indent the file gives wins.
    if (mElement && mElement->GetClassType() == SVElement::kOutlineBody) {
        GetOwner().FlushHeldParagraph();
        SVScriptUtils::AutoAdjustLeftIndent(mScriptOwner.GetScript(), SVPositionSpec(GetParagraphStart()));
        if (mDesc.IsLeftIndentValid())
            mText.SetParagraphDesc(SVParagraphDesc::OnlyLeftIndent(mDesc.GetLeftIndent()),
                                   SVRangeSpec(GetParagraphStart()));
    }
    ApplyParagraphData();
}

void SVXMLSPParagraphNodeReader::ApplyBreakMarks()
{
    const int breakAt = GetParagraphStart() - 1;
    if (breakAt < 0)
        return;
    sv::xmltracked::Marks marks;
    if (SVChangeTracker* tracker = mScriptOwner.GetChangeTracker())
        marks = sv::xmltracked::ReadBreakMarks(mAdditionMarkupID, mAdditionMarkupTimestamp, mDeletionMarkupID,
                                               mDeletionMarkupTimestamp, mScriptOwner.GetMarkups(),
                                               tracker->GetWriterManager());
    // A break copies the format of the character before it: a mark there is taken off again.
    if (!marks.Any() && mBreakRevision == 0 && !mScriptOwner.IsLastCharacterMarked())
        return;
    GetOwner().FlushHeldParagraph();
    SVFontDesc format;
    format.SetAllValid(false);
    sv::xmltracked::ApplyMarks(marks, format);
    if (mBreakRevision != 0)
        format.SetCustomStyle(mBreakRevision);
    mText.SetFontDesc(format, SVRangeSpec(breakAt, breakAt + 1), false);
    mScriptOwner.SetLastCharacterMarked(marks.Any());
}

void SVXMLSPParagraphNodeReader::ApplyParagraphData()
{
    const bool hasColor = mColor.IsValid() && !(mColor == SVColor::NoColor());
    if (mNumber.empty() && mBookmark.empty() && mLabel.empty() && !hasColor)
        return;
    GetOwner().FlushHeldParagraph();
    auto* run = dynamic_cast<SVSPParagraphRun*>(GetOrCreateParagraphRun());
    if (!run)
        return;
    if (!mNumber.empty())
        run->SetNumber(mNumber);
    if (!mBookmark.empty())
        run->SetBookmark(mBookmark);
    if (!mLabel.empty())
        run->SetLabel(mLabel);
    if (hasColor)
        run->SetColor(mColor);
}

void SVXMLSPParagraphNodeReader::CreateParagraphRun()
{
    if (const std::shared_ptr<SVAbstractParagraphDataMgr> manager = mText.GetParagraphDataMgr())
        manager->NewParagraphRunAt(GetParagraphStart());
}

void SVXMLSPParagraphNodeReader::ReadUserData()
{
    SVXMLParagraphNodeReader::ReadUserData();
    auto* run = dynamic_cast<SVSPParagraphRun*>(GetParagraphRun());
    if (!run)
        return;
    const auto userData = run->GetUserData();
    if (userData && !userData->IsEmpty()) {
        if (const SVSPXMLText::UserDataReader& reader = SVSPXMLText::GetUserDataReader())
            reader(mScriptOwner.GetScript(), *run);
    }
    if (run->GetSummary().IsEmpty())
        return;
    const bool older = GetDocumentVersion() < 6;
    mScriptOwner.GetScript().AddPostLoadAction("legacySummaryProcessor", [older](SVScript& script) {
        if (older)
            SVScriptUtils::ConvertLegacySceneSummary(script);
    });
}
