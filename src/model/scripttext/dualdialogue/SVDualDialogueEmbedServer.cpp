#include "model/scripttext/dualdialogue/SVDualDialogueEmbedServer.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVWordRangeSpec.h"
#include "model/galleytext/embeds/FreeEmbeddedData.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// The mode in force: a stored value is removed the first time in a run, and the default answered.
std::string ReadMode()
{
    static bool removed = false;
    if (!removed) {
        removed = true;
        try {
            SVPreferences().Remove(SVDualDialogueEmbedServer::kModeKey);
        } catch (const std::logic_error&) {
            // No preferences store: nothing stored to remove.
        }
    }
    return SVDualDialogueEmbedServer::kDefaultMode;
}

// Whether a dual dialogue is open for editing and (with an offset) holds it; the offset then
// becomes the start of the open range.
bool InEdit(const SVSPText& text, int* offset)
{
    const SVGenericRange<int>& range = text.GetDDInEdit().range;
    if (range.start == 0x7fffffff || range.start >= range.end)
        return false;
    if (!offset)
        return true;
    if (*offset < range.start || *offset > range.end)
        return false;
    *offset = range.start;
    return true;
}

// A distance inside an object, in the engine's (scaled) units, in the text's unscaled units:
// scaled about the object's corner, not the view's origin.
SVGenericPoint<int> Descaled(const SVGalleyText& text, co_ordinate point)
{
    scale_record scale{};
    gal_get_scale(text.GetGalleyRef(), &scale);
    if (scale.scale != 0) {
        scale.scale = -scale.scale;
        scale.origin = co_ordinate{0, 0};
        gal_scale_point(&scale, nullptr, &point);
    }
    return SVGenericPoint<int>(static_cast<int>(point.h), static_cast<int>(point.v));
}

// The offset of the object of the record among those starting in the range; -1 when none.
int FindRecord(const SVSPText& text, const SVGenericRange<int>& range, memory_ref record)
{
    int found = -1;
    text.VisitEmbeddedRefs(0, range, [&](SVEmbeddedRef& object, int offset) {
        if (object.GetRecord() == record)
            found = offset;
    });
    return found;
}

SVDualDialogueEmbedServer::InPlaceOpening& InstalledOpening()
{
    static SVDualDialogueEmbedServer::InPlaceOpening opening;
    return opening;
}

// Whether this writer may open a dual dialogue in place now.
bool MayOpen(SVSPText& text)
{
    const auto& mayOpen = InstalledOpening().mayOpen;
    return !mayOpen || mayOpen(text);
}

// Opens the dual dialogue at the offset for editing in place with the caret at w inside it.
void OpenAt(SVSPText& text, int offset, int w)
{
    if (const auto& open = InstalledOpening().open) {
        open(text, offset, SVGenericRange<int>(w, w));
        return;
    }
    text.BeginEditDualDialogue(SVPositionSpec(offset), 0, SVGenericRange<int>(w, w));
}

// The release action of a press while dual dialogues are edited in place.
void RunOpenAction(const std::weak_ptr<SVGalleyText>& weak, int searchStart, int m, memory_ref record, int w)
{
    const std::shared_ptr<SVGalleyText> held = weak.lock();
    auto* text = dynamic_cast<SVSPText*>(held.get());
    if (!text)
        return;
    if (!MayOpen(*text))
        return;
    const SVNotificationScope scope(true, {"Text Changed", "ScriptNote Deleted"});
    int at = m;
    if (InEdit(*text, &at))
        text->CloseDDsInEditWithMode(2);
    // Closing may have moved the pressed object; it is found again by its record.
    const SVGenericRange<int> selection = text->GetSelectionRange();
    const int end = std::min(text->GetTextSize(), std::max(selection.start, selection.end) + 2);
    const int offset = FindRecord(*text, SVGenericRange<int>(searchStart, end), record);
    if (offset >= 0 && text->CanInsertDualDialogue(SVPositionSpec(offset), true))
        OpenAt(*text, offset, w);
}

// Puts the caret at the offset and turns the dual dialogue there into plain paragraphs.
void ExpandAt(SVSPText& text, int offset)
{
    text.SetSelection(SVRangeSpec(offset, offset), false);
    text.ExpandDualDialogueAt(SVPositionSpec(offset), true, false);
}

bool SelectWord(SVGalleyText& text)
{
    const SVGenericRange<int> selection = text.GetSelectionRange();
    text.SetSelection(SVWordRangeSpec(SVRangeSpec(selection.start, selection.end)), false);
    return true;
}

} // namespace

void SVDualDialogueEmbedServer::SetInPlaceOpening(InPlaceOpening opening)
{
    InstalledOpening() = std::move(opening);
}

bool IsInPlaceDualDialogueEditing(const SVGalleyText& text)
{
    const std::string mode = ReadMode();
    bool inPlace = mode != SVDualDialogueEmbedServer::kOtherMode;
    if (mode == SVDualDialogueEmbedServer::kDefaultMode) {
        const SVChangeTracker* tracker = text.GetChangeTracker();
        if (tracker && tracker->IsInCollabSession())
            inPlace = false;
    }
    return inPlace;
}

void SVDualDialogueEmbedServer::Draw(SVSPText& text, int, gal_embed_rec& record, SVGraphics& graphics,
                                     const SVGenericRect<int>& rect, const draw_points& points)
{
    const SVEmbeddedDualDialogue object(&text, record);
    object.Draw(graphics, rect, points);
}

bool SVDualDialogueEmbedServer::HandleMouseEvent(SVSPText& text, gal_embed_rec& record, const gal_embed_click& click,
                                                 short verb)
{
    const bool claimed = verb == gal_embed_mouse_down || verb == gal_embed_double_click;
    const int m = ClickedObjectOffset(click);
    if (IsInPlaceDualDialogueEditing(text)) {
        int found = m;
        const SVEmbeddedRef object = text.FindNextEmbeddedRef(found, kEmbeddedDualDialogue);
        if (!object.IsValid() || !object.GetRecord())
            return claimed;
        const co_ordinate inside{click.mouse_point.v - click.object_rect.top_left.v,
                                 click.mouse_point.h - click.object_rect.top_left.h};
        const int w = SVEmbeddedDualDialogue::GetPositionAtPoint(text, object.GetRecord(), Descaled(text, inside));
        const SVGenericRange<int>& open = text.GetDDInEdit().range;
        const int searchStart = open.start == 0x7fffffff ? 0 : std::min(open.start, m);
        const memory_ref pressed = object.GetRecord();
        const std::weak_ptr<SVGalleyText> weak = text.weak_from_this();
        text.SetMouseUpAction([weak, searchStart, m, pressed, w] { RunOpenAction(weak, searchStart, m, pressed, w); });
        return claimed;
    }
    (void)record;
    if (verb == gal_embed_double_click) {
        const std::weak_ptr<SVGalleyText> weak = text.weak_from_this();
        text.SetMouseUpAction([weak, m] {
            const std::shared_ptr<SVGalleyText> held = weak.lock();
            if (auto* script = dynamic_cast<SVSPText*>(held.get()))
                ExpandAt(*script, m);
        });
    } else {
        text.SetSelection(SVRangeSpec(m, m + 2), true);
    }
    return claimed;
}

SVGenericDimension<int> SVDualDialogueEmbedServer::GetSize(SVSPText& text, gal_embed_rec& record)
{
    const SVEmbeddedDualDialogue object(&text, record);
    const int height = static_cast<int>(std::clamp<std::int64_t>(record.height, 0, INT_MAX));
    return SVGenericDimension<int>(object.GetSize(nullptr).width, height);
}

void SVDualDialogueEmbedServer::WillDispose(SVSPText&, gal_embed_rec& record)
{
    FreeEmbeddedData(&record);
}

SVDualDialogueEmbedServer::DblClickFunction
SVDualDialogueEmbedServer::MakeDblClickFunction(SVSPText& text, const SVGenericPoint<int>& point, int kindAtPoint)
{
    if (kindAtPoint == kEmbeddedNone) {
        // A double click beside the open dual dialogue, while the selection is inside it, selects
        // a word there and does not leave the dual dialogue.
        int selection = text.GetSelectionRange().start;
        int location = text.GetOffsetAtViewPoint(point);
        if (InEdit(text, &selection) && !InEdit(text, &location))
            return [](SVGalleyText& clicked, const SVGenericPoint<int>&) { return SelectWord(clicked); };
        return nullptr;
    }
    if (kindAtPoint != kEmbeddedDualDialogue)
        return nullptr;
    if (IsInPlaceDualDialogueEditing(text))
        return [](SVGalleyText& clicked, const SVGenericPoint<int>&) { return SelectWord(clicked); };
    const int p = text.GetOffsetAtViewPoint(point);
    return [p](SVGalleyText& clicked, const SVGenericPoint<int>&) {
        if (auto* script = dynamic_cast<SVSPText*>(&clicked))
            ExpandAt(*script, p);
        return true;
    };
}

std::optional<SVGenericPoint<int>> SVDualDialogueEmbedServer::HandleRightClick(SVSPText& text,
                                                                             const SVGenericPoint<int>& point)
{
    const SVEmbeddedRef under = text.GetEmbeddedRefAtPoint(point);
    if (under.GetKind() != kEmbeddedDualDialogue || !under.GetRecord() || !IsInPlaceDualDialogueEditing(text))
        return std::nullopt;
    const SVTextUpdateGuard batch(&text, 1);
    const memory_ref record = under.GetRecord();
    int o = FindRecord(text, SVGenericRange<int>(0, text.GetTextSize()), record);
    if (o < 0)
        return std::nullopt;
    const SVGenericRange<int> selection = text.GetSelectionRange();
    if (selection.start <= o && o + 2 <= selection.end)
        return std::nullopt;
    const SVGenericRect<int> objectRect = text.GetTextRect(SVRangeSpec(o, o + 1), true, false);
    const co_ordinate inside{point.y - objectRect.y, point.x - objectRect.x};
    const int w = SVEmbeddedDualDialogue::GetPositionAtPoint(text, record, Descaled(text, inside));
    if (!MayOpen(text))
        return std::nullopt;
    // Closing what is open may move the object: it is found again by its record after that.
    text.CloseDDsInEdit();
    const int c = text.GetSelectionRange().start;
    const int again = FindRecord(text, SVGenericRange<int>(std::min(c, o), text.GetTextSize()), record);
    if (again >= 0)
        o = again;
    OpenAt(text, o, w);
    const SVGenericRect<int> character = text.GetTextRect(SVRangeSpec(o + w, o + w + 1), true, false);
    return SVGenericPoint<int>(character.x, character.y + character.height / 2);
}
