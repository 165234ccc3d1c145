// The replay of script-note and image commands.
#include "model/collab/scripttext/SVCollabReplayHandlers.h"

#include "model/collab/controller/SVCollabController.h"
#include "model/collab/scripttext/SVCollabCommandArgs.h"
#include "model/collab/scripttext/SVRemoteCommandNames.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteDialogsHooks.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/scrap/SVEmbeddedImageToText.h"
#include "model/scripttext/SVSPText.h"

#include "core/text/ranges/SVRangeSpec.h"

namespace {

using Range = SVGenericRange<int>;

} // namespace

// Three local helpers carry the shared steps: withNote for changes to a note, lock for both lock
// commands and image for both image commands. They are copied into the registered handlers, which
// therefore do not depend on this function's locals.
void SVCollabReplayHandlers::InstallNotesAndImages(SVSPTextCollabCommandDelegate& d)
{
    SVSPText& text = d.mText;

    d.Register(kRemoteCommandInsertScriptNote, [&d, &text] {
        SVCollabCommandArgs args = Args(d);
        const bool openEditor = args.Bool();
        const int id = args.Int();
        const std::shared_ptr<SVScriptNoteMgr> notes = text.GetScriptNoteMgr();
        // A text without a note manager ignores the command, whereas an unacceptable id further
        // down is an error.
        if (!notes)
            return;
        const std::shared_ptr<SVCollabController> controller = d.GetController();
        // Only the sequencer gives a new note its id (for a request that carries none); every
        // other copy takes the id the sequencer gave, and an id in use is never taken twice.
        const bool sequencer = controller && controller->IsSequencer();
        // So -1 passes only on the sequencer, -2 is rejected everywhere, and 7 is rejected just
        // where a note 7 already exists. The test comes before the insertion, so a rejected
        // command adds no note.
        if ((id == -1 && !sequencer) || id < -1 || (id != -1 && notes->HoldsID(id)))
            throw SVCollabCommandRejected("a note id that cannot be taken");
        // From here on the returned id counts, not the sent one, which is still -1 when the
        // sequencer handles a new request.
        const int made = notes->InsertScriptNote(openEditor, id);
        const SVScriptNoteMgr::NotePtr note = notes->GetScriptNote(made);
        if (!note)
            return;
        const SVWriter writer = d.GetOriginatorWriter();
        note->SetWriter(writer);
        // The maker is entered under the new note's id in the same step that credits the note, so
        // both records name the originator of the command.
        d.mNoteLockWriters[made] = writer.GetID();
        // The editor opens where the note was made, once its insertion came back.
        if (openEditor && d.IsOwnCommand())
            if (const std::shared_ptr<SVScriptNoteDialogsHooks>& dialogs = notes->GetDialogsHooks())
                dialogs->ShowDialog(note, true, true);
    });

    // Builds a handler from the part that differs. The note id is always the first argument; the
    // change then reads the rest itself and must cope with a null note, which it gets when there
    // is no manager or no note of that id.
    const auto withNote = [&d, &text](auto change) {
        // The change is captured by value because the parameter is gone by the time the handler
        // runs.
        return [&d, &text, change] {
            SVCollabCommandArgs args = Args(d);
            const int id = args.Int();
            const std::shared_ptr<SVScriptNoteMgr> notes = text.GetScriptNoteMgr();
            const SVScriptNoteMgr::NotePtr note = notes ? notes->GetScriptNote(id) : nullptr;
            change(args, note, d.GetOriginatorWriter());
        };
    };
    d.Register(kRemoteCommandChangeScriptNoteTitle,
               withNote([&text](SVCollabCommandArgs& args, const SVScriptNoteMgr::NotePtr& note, const SVWriter& writer) {
                   std::string title = args.String();
                   if (note)
                       note->SetTitle(text, title, writer);
               }));
    d.Register(kRemoteCommandChangeScriptNoteType,
               withNote([&text](SVCollabCommandArgs& args, const SVScriptNoteMgr::NotePtr& note, const SVWriter& writer) {
                   const std::string type = args.String();
                   if (note)
                       note->SetType(text, type, writer);
               }));
    d.Register(kRemoteCommandChangeScriptNoteBody,
               withNote([&text](SVCollabCommandArgs& args, const SVScriptNoteMgr::NotePtr& note, const SVWriter& writer) {
                   // Begins as an empty text that the argument is read into. It lasts until the
                   // handler returns, so it outlives the SetBody call that takes it by reference.
                   auto body = std::make_shared<SVGalleyText>(nullptr, 0, nullptr, true, true);
                   args.Object(*body);
                   if (note)
                       note->SetBody(text, *body, writer);
               }));
    d.Register(kRemoteCommandChangeScriptNoteColor,
               withNote([&text](SVCollabCommandArgs& args, const SVScriptNoteMgr::NotePtr& note, const SVWriter& writer) {
                   const SVColor colour = args.Colour();
                   if (note)
                       note->SetColor(text, writer, colour);
               }));
    // Does without withNote, as a deletion needs neither the note itself nor the writer.
    d.Register(kRemoteCommandDeleteScriptNote, [&d, &text] {
        const int id = Args(d).Int();
        if (const std::shared_ptr<SVScriptNoteMgr> notes = text.GetScriptNoteMgr())
            notes->DeleteScriptNote(id);
    });

    // A note lock belongs to the writer who sent it, whatever writer the payload names.
    const auto lock = [&d, &text](bool locking) {
        SVCollabCommandArgs args = Args(d);
        const int id = args.Int();
        // Read only to step over it; the value is not used.
        args.OptionalBool(false);
        const std::string writer = d.GetOriginatorWriter().GetID();
        // Locks are kept by writer id, so one under an empty id could not be told apart from that
        // of another unknown writer.
        if (writer.empty())
            throw SVCollabCommandRejected("a note lock of an unknown writer");
        if (locking)
            d.LockScriptNote(&text, id, writer);
        else
            d.UnlockScriptNote(&text, id, writer);
    };
    d.Register(kRemoteCommandLockScriptNote, [lock] { lock(true); });
    d.Register(kRemoteCommandUnlockScriptNote, [lock] { lock(false); });

    // A resize is replayed as an insertion too: the picture is sent again with its new size and
    // put over the mapped range.
    const auto image = [&d, &text] {
        SVCollabCommandArgs args = Args(d);
        SVEmbeddedImageToText sent;
        args.Object(sent);
        const Range range = Mapped(d, args.Range());
        // Checked before GetImage is asked for the picture, so an oversized one goes no further.
        // The limits themselves are allowed: 33,554,432 bytes and a side of 16384 pass, one more
        // of either is rejected.
        if (static_cast<std::int64_t>(sent.GetData().size()) > kMaxImageBytes || sent.GetSize().width < 0 ||
            sent.GetSize().height < 0 || sent.GetSize().width > kMaxImageSide || sent.GetSize().height > kMaxImageSide)
            throw SVCollabCommandRejected("an image beyond the size limits");
        SVEmbeddedImage* built = sent.GetImage();
        if (!built)
            throw SVCollabCommandRejected("a command without its image");
        // The id of an image of other bytes is not taken over, so no copy replaces a picture.
        if (built->GetDataId() != sent.GetReadID())
            throw SVCollabCommandRejected("an image id already in use for other bytes");
        // Comes after every check, so a rejected image leaves the text unchanged.
        text.InsertEmbeddedImage(*built, SVRangeSpec(range.start, range.end));
    };
    d.Register(kRemoteCommandInsertImage, image);
    d.Register(kRemoteCommandResizeImage, image);
}
