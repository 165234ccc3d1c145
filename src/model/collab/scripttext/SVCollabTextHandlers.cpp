// The replay of typing, text insertion, deletion and paste.
#include "model/collab/scripttext/SVCollabReplayHandlers.h"

#include "model/collab/scripttext/SVCollabCommandArgs.h"
#include "model/collab/scripttext/SVRemoteCommandNames.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/commands/SVPasteCommand.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"
#include "model/scripttext/cuewise/SVTextKeyEvent.h"
#include "model/spelling/walk/SVSpellCheckDialog.h"
#include "model/textpanes/SVTextDisplay.h"

#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"

namespace {
using Range = SVGenericRange<int>;
}

// Commands with a range map it after reading the arguments before it, because the stream has to be
// read in order. Typing commands carry no range and act where the text's selection stands.
void SVCollabReplayHandlers::InstallText(SVSPTextCollabCommandDelegate& d)
{
    SVSPText& text = d.mText;

    d.Register(kRemoteCommandCharTyped, [&d, &text] {
        SVCollabCommandArgs args = Args(d);
        // The three flags look alike, so swapping two of these reads would still compile and would
        // turn, say, an option key into a shift.
        const bool command = args.Bool();
        const bool option = args.Bool();
        const bool shift = args.Bool();
        const std::string typed = args.Text().str();
        SVFontDesc format;
        args.Object(format);
        // Done before first use, so the typing format set below never has a value beyond the
        // limits.
        sv::collab::ClampFontDesc(format);
        // The sixth argument names a writer; the writer credited is the sender's own.
        if (args.HasMore())
            args.Text();
        // A keystroke has no range among its arguments, so the current selection decides where it
        // lands.
        const Range selection = text.GetRange(sv::textinterface::range::SELECTION);
        // Set ahead of the key, so that what is typed takes the sender's format and not the one
        // the local text had there.
        text.DoSetFontDesc(format, SVRangeSpec(selection.start, selection.end), true);
        const SVKey key(typed);
        // A key that is not a character passes an empty string as its text, while the key object
        // still says which key it was; otherwise the key's name could be typed.
        const SVKeyEvent event(command, option, shift, SVEvent::GetCurrentTicks(), key.IsCharacter() ? typed : std::string(),
                               false, key);
        // Credits the originator of the command, so the text's key handling sees the sender as the
        // writer and not the local user.
        const SVTextKeyEvent keyEvent(event, &text, text.GetElementPtrAt(SVRangeSpec(selection.start)),
                                      d.GetOriginatorWriter().GetID());
        // Through the text's own key handling, with a pane or without one.
        const std::uint32_t lockId = d.mRemoteState->lockId ? *d.mRemoteState->lockId : 0;
        // A command without a lock id asks for the pane of lock 0. A null pane is normal and means
        // that the text handles the key itself.
        if (SVTextDisplay* pane = d.GetLockDisplay(lockId))
            pane->HandleKeyEvent(keyEvent);
        else
            text.HandleKeyEvent(keyEvent);
        // Handling the key moves the caret, so the selection is read again and kept as the
        // sender's direct selection before it is applied. For other writers' keys this step is
        // left out.
        if (d.IsOwnCommand()) {
            d.SetDirectSelectionRange(text.GetRange(sv::textinterface::range::SELECTION));
            d.ApplyOwnSelection();
        }
    });

    d.Register(kRemoteCommandTypeText, [&d, &text] {
        SVCollabCommandArgs args = Args(d);
        // The string is the only argument; as with a keystroke, no position comes with it.
        text.TypeText(args.String(), false);
    });

    d.Register(kRemoteCommandSetText, [&d, &text] {
        SVCollabCommandArgs args = Args(d);
        const std::u16string replacement = args.UTF16();
        // Used twice: as the place to replace and for the change in length given to the Spelling
        // panel. Seven UTF-16 units over 10 to 15 give 7 - 5 = 2. An unresolved range has no real
        // length, which is why that call leaves it out.
        const Range range = Mapped(d, args.Range());
        const bool flag = args.OptionalBool(false);
        text.SetSVText(replacement, SVRangeSpec(range.start, range.end), flag, true);
        // This writer's own correction from the Spelling panel is done now; another writer's
        // replacement, whatever its text, leaves the local panel as it is.
        if (d.IsOwnCommand() && !sv::collab::IsUnresolved(range))
            SVSpellCheckDialog::OnRemoteReplacement(GalleyTextToString(replacement), &text,
                                                    static_cast<int>(replacement.size()) - (range.end - range.start));
    });

    d.Register(kRemoteCommandDeleteText, [&d, &text] {
        SVCollabCommandArgs args = Args(d);
        const Range range = Mapped(d, args.Range());
        // The range is already in local offsets here; deleting with the sent one could remove
        // other characters after an edit in between.
        text.DeleteText(SVRangeSpec(range.start, range.end), 0);
    });

    d.Register(kRemoteCommandPasteText, [&d, &text] {
        SVCollabCommandArgs args = Args(d);
        // The shared pointer keeps the pasted text alive for the whole handler, as PasteText gets
        // just a raw pointer to it.
        auto source = std::make_shared<SVGalleyText>(nullptr, 0, nullptr, true, true);
        args.Object(*source);
        // Mapped like every other range, so a request lands where its writer pasted.
        const Range range = Mapped(d, args.Range());
        text.PasteText(source.get(), SVRangeSpec(range.start, range.end), true, true, 0);
    });

    d.Register(kRemoteCommandScrapPaste, [&d, &text] {
        SVCollabCommandArgs args = Args(d);
        SVGalleyScrapText scrap;
        // Has to be read before the range, which follows it in the stream.
        args.Object(scrap);
        const Range range = Mapped(d, args.Range());
        text.ScrapPaste(scrap, SVRangeSpec(range.start, range.end), false, true);
    });

    d.Register(kRemoteCommandScrapMemoryPaste, [&d, &text] {
        SVCollabCommandArgs args = Args(d);
        SVMemObject block(0, 256);
        // The scrap arrives as a plain block of memory and is handed on as such; this handler does
        // not look into it.
        args.Block(block);
        const Range range = Mapped(d, args.Range());
        text.ScrapMemoryPaste(block, SVRangeSpec(range.start, range.end));
    });

    d.Register(kRemoteCommandListItemScrapPaste, [&d, &text] {
        SVCollabCommandArgs args = Args(d);
        SVMemObject block(0, 256);
        args.Block(block);
        const Range range = Mapped(d, args.Range());
        // The paste command is built on the text alone, so the selection is first moved to the
        // same mapped range that PasteListItems is given.
        text.SetSelection(SVRangeSpec(range.start, range.end), false);
        SVPasteCommand(&text).PasteListItems(block, SVRangeSpec(range.start, range.end));
    });

    d.Register(kRemoteCommandScrollTo, [&text] {
        sv::sptext::PlainToken token(&text, kRemoteCommandScrollTo, true);
        // A refused token means no scrolling. Once acquired, it is held until the handler ends and
        // so covers the scroll.
        if (!token.TryAcquire())
            return;
        // No range is sent, so the scroll goes to the selection that this copy of the text has at
        // the moment.
        const Range selection = text.GetRange(sv::textinterface::range::SELECTION);
        text.ScrollToRange(0, SVRangeSpec(selection.start, selection.end));
    });
}
