/*
 * Switches a text's images between shown and hidden by marking ranges with a hidden style, not by
 * removing anything. Execute flips the text's shown state first, then SetHiddenStyle gathers the
 * embedded objects and restyles them one after another, and observers are told at the end. For a
 * script text the same work is repeated on dual dialogue columns and alternate texts that hold an
 * image, each through a command of its own built over that inner text.
 */
#include "model/textcommands/SVShowHideImagesCommand.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/runs/SVAltManager.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueColumns.h"

#include <vector>

namespace {

// The class type of Dialogue paragraphs.
constexpr int kDialogueType = 6;

// The unit at the offset; 0 outside the text.
char16_t UnitAt(const SVGalleyText& text, int offset)
{
    if (offset < 0 || offset >= text.GetTextSize())
        return 0;
    return text.GetCharacterAt(offset);
}

bool IsLineEnd(char16_t c)
{
    return c == u'\n' || c == u'\r';
}

bool IsBlank(char16_t c)
{
    return IsLineEnd(c) || c == u' ';
}

// The range the image at p restyles: the image itself, and the blank that would be left over
// where it stands alone between brackets, blanks or paragraph marks.
SVGenericRange<int> ImageRange(const SVGalleyText& text, int p, bool dialogueSeen)
{
    // An image takes two units, so p + 2 is the first unit after it.
    SVGenericRange<int> range{p, p + 2};
    const char16_t before = UnitAt(text, p - 1);
    const char16_t after = UnitAt(text, p + 2);
    // UnitAt gives 0 outside the text, so the start of the text is treated like an opening bracket
    // and its end like a closing one.
    if (before == u'[' || before == 0) {
        if (IsBlank(after))
            range.end = p + 3;
    } else if (after == u']' || after == 0) {
        if (IsBlank(before))
            range.start = p - 1;
    } else if (before == u' ') {
        // An image at 10 with a blank before and a line end after gives 9 to 12, taking the
        // leading blank. With blanks on both sides it gives 10 to 13, so one blank is left between
        // the words.
        if (IsLineEnd(after))
            range.start = p - 1;
        else if (after == u' ')
            range.end = p + 3;
    } else if (after == u' ') {
        range.end = p + 3;
    } else if (IsLineEnd(before) && IsLineEnd(after) && !dialogueSeen) {
        // Here the paragraph mark after the image is restyled too, so that no empty paragraph is
        // left; once dialogue has been seen the mark is kept out.
        range.end = p + 3;
    }
    return range;
}

// A column or alternate text: when it holds an image, it takes the shown state and its images are
// restyled. Answers whether it held one.
bool ApplyToInnerText(SVGalleyText& text, bool show)
{
    int offset = 0;
    if (text.FindNextEmbeddedRef(offset, kEmbeddedImage).GetKind() != kEmbeddedImage)
        return false;
    text.SetShowImages(show);
    SVShowHideImagesCommand(&text).SetHiddenStyle(show, false);
    return true;
}

} // namespace

bool SVShowHideImagesCommand::Execute()
{
    if (!mText)
        return false;
    const bool shown = mText->AreImagesShown();
    mText->SetShowImages(!shown);
    SVTextUpdateGuard batch(mText, 0);
    SetHiddenStyle(!shown, false);
    mText->UpdateScrollExtent();
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    center.PostNotification(SVGalleyTextNotifications::kTextChanged, mText);
    // The variable still holds the state from before the flip.
    center.PostNotificationWithInfo(kImageHidingChanged, shown ? "true" : "false");
    batch.End(1);
    return true;
}

bool SVShowHideImagesCommand::Update(SVCommandUIObject& uiObject)
{
    if (!mText) {
        uiObject.SetEnabled(false);
        return false;
    }
    const bool shown = mText->AreImagesShown();
    uiObject.SetEnabled(true);
    uiObject.SetTitle(shown ? kHideTitle : kShowTitle);
    if (uiObject.IsToolbarItem())
        uiObject.SetState(shown ? 1 : 0);
    return true;
}

void SVShowHideImagesCommand::SetHiddenStyle(bool show, bool dialogueSeen)
{
    if (!mText)
        return;
    auto* script = dynamic_cast<SVSPText*>(mText);
    struct Found {
        int kind;
        int offset;
    };
    // The objects are found first and restyled afterwards, so that no format changes under the walk.
    std::vector<Found> found;
    mText->VisitEmbeddedRefs(0, {0, mText->GetTextSize()}, [&](SVEmbeddedRef& object, int offset) {
        const int kind = object.GetKind();
        if (kind == kEmbeddedImage || (script && kind == kEmbeddedDualDialogue))
            found.push_back({kind, offset});
    });
    bool seen = dialogueSeen;
    for (const Found& object : found) {
        if (object.kind == kEmbeddedImage) {
            // Once set, this stays set for the images that follow in the walk, whatever paragraph
            // they stand in.
            if (script && script->GetElementTypeAt(SVRangeSpec(object.offset)) == kDialogueType)
                seen = true;
            mText->SetImageHiddenStyle(ImageRange(*mText, object.offset, seen), !show);
            continue;
        }
        bool hadImage = false;
        // The call comes before hadImage in the expression, so that a first column with an image
        // does not keep the later ones from being restyled.
        for (SVGalleyText* column : SVDualDialogueColumns::Columns(*script, object.offset))
            hadImage = ApplyToInnerText(*column, show) || hadImage;
        // Columns without an image were not restyled, so the refit is left out for them.
        if (hadImage)
            SVDualDialogueColumns::Refit(*script, object.offset);
    }
    if (!script)
        return;
    SVAltManager& alternates = script->GetAltManager();
    for (const std::int32_t id : alternates.GetAltIds()) {
        if (SVGalleyText* alternate = alternates.GetAltText(id))
            ApplyToInnerText(*alternate, show);
    }
}

void SVShowHideImagesCommand::SetImagesShown(bool show)
{
    if (!mText)
        return;
    SetHiddenStyle(show, false);
    mText->UpdateScrollExtent();
}
