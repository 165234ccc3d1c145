/*
 * Reads one paragraph element into the end of a text. The base walk reads the attributes, starts
 * the paragraph and applies its format, and then the children add their content; user data comes
 * last, because its offsets can only be corrected once the paragraph's embedded objects are in
 * place. While the owner is appending at the end, break and format travel together and may be held
 * until text arrives; otherwise the break is inserted at once and the format is set on the text's
 * last paragraph.
 */
#include "model/xml/paragraphs/SVXMLParagraphNodeReader.h"

#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/text/SVAbstractParagraphDataMgr.h"
#include "model/galleytext/text/SVAbstractParagraphRun.h"
#include "model/galleytext/text/SVTextAppendedFormats.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLAttributeList.h"
#include "model/xml/SVXMLParagraphAttributes.h"
#include "model/xml/collections/SVXMLUserDataCollection.h"
#include "model/galleytext/walk/SVStyleWalker.h"
#include "model/xml/paragraphs/SVXMLText.h"
#include "model/xml/paragraphs/SVXMLUserDataNode.h"
#include "core/kernel/SVScopeGuard.h"

#include <memory>
#include <vector>

void SVXMLParagraphNodeReader::ReadNode()
{
    SVXMLNodeReader::ReadNode();
    // A paragraph without text still held goes in now, before its user data finds it.
    GetOwner().FlushHeldParagraph();
    ReadUserData();
}

void SVXMLParagraphNodeReader::ReadAttributes()
{
    SVXMLAttributeList attributes(GetXML());
    ReadAttributes(attributes);
}

void SVXMLParagraphNodeReader::ReadAttributes(SVXMLAttributeList& attributes)
{
    attributes.CopyInto("AdditionMarkupID", mAdditionMarkupID);
    attributes.CopyInto("AdditionMarkupTimestamp", mAdditionMarkupTimestamp);
    attributes.CopyInto("DeletionMarkupID", mDeletionMarkupID);
    attributes.CopyInto("DeletionMarkupTimestamp", mDeletionMarkupTimestamp);
    // The type has to be known before the next line, which passes it to the reader of the
    // paragraph attributes.
    attributes.CopyInto("Type", mType);
    SVXMLParagraphAttributes(GetXML(), mType).Read(mDesc, attributes);
    const SVElementList* elements = GetElementList();
    if (mType.empty() || !elements)
        return;
    // A type that matches no element, or an element without a paragraph spec, leaves the style
    // sheet ID as it was, and the format is then applied without a sheet from the type.
    if (const SVElement* element = elements->FindElement(mType)) {
        if (const SVParagraphSpec* spec = element->GetParagraphSpec())
            mStyleSheetID = spec->GetStyleSheetID();
    }
}

void SVXMLParagraphNodeReader::Apply()
{
    StartParagraph();
    ApplyParagraphFormat();
    // Appended at the end, the paragraph came without them already.
    if (GetOwner().IsAppendingAtEnd())
        return;
    // A new paragraph keeps the tab stops of the one before it; a "Tabstops" child adds its own.
    SVGalleyText& text = GetText();
    const SVRangeSpec here(text.GetTextSize());
    for (SVTabStop stop : text.GetTabStops(here)) {
        stop.SetKind(0);
        text.SetTabStop(stop, here);
    }
}

void SVXMLParagraphNodeReader::StartParagraph()
{
    SVGalleyText& text = GetText();
    const int end = text.GetTextSize();
    mBreakPending = false;
    // An empty text alone does not prove that this is the first paragraph: after an empty first
    // one the size is still 0, but the preceding sibling shows that a break is needed.
    if (end == 0 && !GetXML().HasPrecedingSibling("Paragraph")) {
        mParagraphStart = 0;
        return;
    }
    if (GetOwner().IsAppendingAtEnd()) {
        // The break goes in with the paragraph's format.
        mBreakPending = true;
        // The break is not in the text yet but will take one position: with a text of 10 units it
        // goes to offset 10 and the paragraph starts at 11.
        mParagraphStart = end + 1;
        return;
    }
    text.InsertText("\r", SVRangeSpec(end), false, false);
    mParagraphStart = text.GetTextSize();
}

void SVXMLParagraphNodeReader::ApplyParagraphFormat()
{
    // The sheet found through the type replaces one that the attributes put into the format.
    if (!mStyleSheetID.IsNull())
        mDesc.SetStyleSheetID(mStyleSheetID);
    SVGalleyText& text = GetText();
    if (GetOwner().IsAppendingAtEnd()) {
        // After a break, break and format wait for the paragraph's first text where they can.
        if (!mBreakPending || !GetOwner().HoldNewParagraph(mDesc)) {
            // Reached for a paragraph without a break, which is never held, or when the owner
            // declines to hold it. Collected formats take precedence over changing the text
            // directly.
            if (SVTextAppendedFormats* formats = GetOwner().GetAppendedFormats())
                formats->AppendParagraph(mDesc, mBreakPending);
            else
                text.AppendParagraphAtEnd(mDesc, mBreakPending);
        }
        mBreakPending = false;
        return;
    }
    // The element's sheet goes on whole: nothing is carried over from the paragraph before.
    text.ResetParagraphDesc(mDesc, SVRangeSpec(text.GetTextSize()));
}

SVAbstractParagraphRun* SVXMLParagraphNodeReader::GetParagraphRun()
{
    const std::shared_ptr<SVAbstractParagraphDataMgr> manager = GetText().GetParagraphDataMgr();
    if (!manager)
        return nullptr;
    return manager->FindParagraphRunAt(mParagraphStart);
}

SVAbstractParagraphRun* SVXMLParagraphNodeReader::GetOrCreateParagraphRun()
{
    // The run is looked up again after its creation, because CreateParagraphRun returns nothing;
    // the result can still be null, and callers must check it.
    if (SVAbstractParagraphRun* run = GetParagraphRun())
        return run;
    CreateParagraphRun();
    return GetParagraphRun();
}

void SVXMLParagraphNodeReader::ReadUserData()
{
    SVXML& xml = GetXML();
    if (!xml.MoveToChild("UserParagraphData"))
        return;
    SVAbstractParagraphRun* run = nullptr;
    {
        // Returns the cursor to the paragraph element on each way out of the block, including the
        // break below and an exception.
        const SVScopeGuard back([&xml] { xml.MoveToParent(); });
        do {
            // Fetched on the first pass only, so a paragraph without user data does not get a run
            // made for it.
            if (!run)
                run = GetOrCreateParagraphRun();
            if (!run)
                break;
            // Later nodes find the collection the first one set and add to it. User data of
            // another type fails the cast and is replaced.
            auto collection = std::dynamic_pointer_cast<SVXMLUserDataCollection>(run->GetUserData());
            if (!collection) {
                collection = std::make_shared<SVXMLUserDataCollection>();
                run->SetUserData(collection);
            }
            SVXMLUserDataNodeReader(GetOwner(), xml, *collection, "UserParagraphData").ReadNode();
        } while (xml.MoveToNextSibling("UserParagraphData"));
    }
    if (!run)
        return;
    // Each embedded object of the paragraph, in text order, as an insertion of its length.
    std::vector<SVGenericRange<int>> objects;
    {
        SVGalleyText& text = GetText();
        SVStyleWalker walker(text, SVRangeSpec(mParagraphStart, text.GetTextSize()));
        while (const SVStyleRun* style = walker.Next()) {
            if (style->GetEmbedRecord())
                objects.push_back(style->GetRange());
        }
    }
    // Ascending order matters. With one-unit objects at 3 and 7, the offset 7 already counts the
    // first object, so it is right only after the insertion at 3 has been made.
    for (const SVGenericRange<int>& object : objects)
        run->AdjustForEdit(object.end - object.start, object.start);
}
