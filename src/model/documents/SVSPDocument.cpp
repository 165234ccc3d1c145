/*
 * Builds a script document around a script and a title page, and keeps both tied to the undo
 * manager, the notification centre and the data-stream form. The constructors share the script's
 * text with the Galley base, then set up elements, macros, actors and Roman page labels. Changes
 * reported by the script or its text come back through Notify, which marks the document modified,
 * redraws it or lays it out again. SetScript swaps the script and has to move the text, the undo
 * steps and the observing along with it. Write and Read are mirror images and must keep the same
 * order of parts.
 */
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVNewScriptElements.h"

#include "core/kernel/SVException.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/display/SVWindow.h"
#include "core/services/display/SVWindowState.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/documents/SVSaveAsFormatMakers.h"
#include "core/services/documents/SVDocumentSecurity.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/elements/SVBuiltInElements.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/base/SVGalleyUtils.h"
#include "model/documents/SVScrivoraTemplateFormat.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/macros/SVMacroObject.h"
#include "model/notes/StHideScriptNotes.h"
#include "model/notes/dialogs/InstallScriptNoteDialogs.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/notes/undo/CreateScriptNoteUndoObject.h"
#include "model/script/SVScript.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/scriptundo/SVScenePropertyUndoObject.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVVoicePrefs.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/undo/SVTagsUndo.h"
#include "model/xml/SVDocumentHeader.h"
#include "model/xml/SVRomanNumeral.h"

#include <array>
#include <utility>

namespace {

// A function-local static is made on first use, so a reader may be registered even while other
// static objects are still being initialised. Until SetLegacyReader replaces it both functions are
// empty, which Read and IsScriptDataFile test before calling.
SVSPDocument::LegacyReader& SPDocumentLegacyReader() {
    static SVSPDocument::LegacyReader reader;
    return reader;
}

// StartObserving registers every one of these names for two senders. A name added here also needs
// a branch in Notify, which ignores names it does not know.
constexpr std::array<const char*, 4> kSPDocumentObservedNames = {
    SVSPDocument::kDocModified, SVSPDocument::kScriptChanged, SVSPDocument::kWatermarkChanged,
    SVSPDocument::kPageSizeChanged};

// The script's undo steps of tags, notes and scene properties; the note steps reopen the note
// dialogs of the script's own text, which its note manager keeps (the steps hold them weakly).
void InstallScriptUndo(SVScript& script) {
    SVTagsUndo::Install(script);
    SVScenePropertyUndoObject::Install(script);
    InstallScriptNoteUndo(script, InstallScriptNoteDialogs(*script.GetText()));
}

} // namespace

// Asks the document on each call instead of keeping a pointer, so the script follows whichever
// undo manager the document has at that moment. The result can be null, as SetUpNewScript allows
// for.
SVUndoMgr* SVSPDocument::UndoOwner::GetUndoMgr() const {
    return mDocument.GetUndoMgr();
}

// A rename in the script reaches the title page through this pointer; the document keeps the
// ownership.
SVGalleyText* SVSPDocument::UndoOwner::GetRenameRichText() {
    return mDocument.mTitlePage.get();
}

bool SVSPDocument::UndoOwner::IsRenameRefused() const {
    return mDocument.IsReadOnly();
}

// The undo owner is declared before the script in the class, so it is already constructed when the
// script is handed its address and is destroyed only after the script.
SVSPDocument::SVSPDocument(SVPlatformDocument* platformDocument)
    : SVGalleyDocument(platformDocument, nullptr), mUndoOwner(*this),
      mScript(std::make_unique<SVScript>(&mUndoOwner)),
      mTitlePage(std::make_shared<SVRTText>(nullptr, 0, nullptr)) {
    SetText(mScript->GetSharedText());
    SetUpNewDocument();
}

SVSPDocument::SVSPDocument(SVPlatformDocument* platformDocument, ForLoading)
    : SVGalleyDocument(platformDocument, nullptr), mUndoOwner(*this),
      mScript(std::make_unique<SVScript>(&mUndoOwner)),
      mTitlePage(std::make_shared<SVRTText>(nullptr, 0, nullptr)) {
    SetText(mScript->GetSharedText());
    // Each step of the set-up would otherwise draw the empty pages of a text no one sees and lay
    // them out again, all of which the load's own batch and the texts it reads redo.
    SVTextUpdateGuard scriptBatch(mScript->GetText(), 0);
    // The two batches stay open to the end of the constructor body, so the whole set-up below
    // falls inside them.
    SVTextUpdateGuard titleBatch(mTitlePage.get(), 0);
    SetUpNewDocument();
    // Has to be said while the batches are still open: they close when the constructor returns,
    // and by then each text must know that its layout is left for later.
    mTitlePage->LeaveBatchLayoutForLater();
    mScript->GetText()->LeaveBatchLayoutForLater();
}

void SVSPDocument::SetUpNewDocument() {
    // The script comes first, because the actors and the narrator set below live in its text data.
    SetUpNewScript();
    // Every script starts cast from the voices of this machine: a new one, one made from a
    // template and a file without actors; a file's own actors replace them as it is read.
    SVSPTextData& data = mScript->GetText()->GetTextData();
    data.GetActors() = SVActor::GetDefaultActors();
    // The narrator, and every character cast with nobody, reads with the first of them.
    if (!data.GetActors().empty() && data.GetVoicePrefs().GetNarrator().GetActor().empty())
        data.GetVoicePrefs().GetNarratorForChange().SetActor(data.GetActors().front().GetName());
    // The title page is only ever shown and printed as pages: laid out on its paper from the start,
    // as its view mode already says, so that a title page read from a file prints as it reads.
    mTitlePage->SetPageView();
    // The two functions are inverses of each other: the first writes page number 4 as its Roman
    // label, the second reads such a label back into a number. Change one only together with the
    // other.
    mTitlePage->SetPageLabelFunctions(
        [](std::string& out, const int& number) { out = RomanPageLabel(number); },
        [](const std::string& label) { return ParseRomanNumeral(label); });
}

// The notification centre holds this object as an observer, so it is taken off before the members
// go. The destructor also stands here because the header only forward-declares the types its
// unique pointers delete.
SVSPDocument::~SVSPDocument() {
    StopObserving();
}

void SVSPDocument::SetUpNewScript() {
    // Installed before the elements are set up, so the undo support is in place for everything
    // that follows; the steps that the set-up itself records are cleared below.
    InstallScriptUndo(*mScript);
    SVNewScriptElements::SetUp(*mScript);
    SVNewScriptElements::StartWithAction(*mScript);
    // Setting the script up is no step the writer undoes.
    if (SVUndoMgr* undo = mUndoOwner.GetUndoMgr())
        undo->ClearUndoStacks();
    mScript->GetText()->SetMacros(DefaultMacros());
}

std::vector<SVMacroObject> SVSPDocument::DefaultMacros() {
    struct Row {
        const char* name;
        const char* text;
        const char* element;
        const char* transition;
        const char* code;
    };
    // Each half holds ten rows whose codes end in 1 to 9 and then 0. The tenth row of each half is
    // blank but keeps its code, so a new document still has an empty macro in that place and the
    // list always has twenty entries.
    static constexpr std::array<Row, 20> rows = {{
        {"INT", "INT. ", "Scene Heading", "", "0111"},
        {"EXT", "EXT. ", "Scene Heading", "", "0112"},
        {"I/E", "I/E ", "Scene Heading", "", "0113"},
        {"DAY", " - DAY", "Scene Heading", "Action", "0114"},
        {"NIGHT", " - NIGHT", "Scene Heading", "Action", "0115"},
        {"SUNRISE", " - SUNRISE", "Scene Heading", "Action", "0116"},
        {"MAGIC", " - MAGIC", "Scene Heading", "Action", "0117"},
        {"CONT", "continuing", "Parenthetical", "Dialogue", "0118"},
        {"INTER", "interrupting", "Parenthetical", "Dialogue", "0119"},
        {"", "", "", "", "0110"},
        {"CUTTO", "CUT TO:", "Transition", "Scene Heading", "1111"},
        {"FADEIN", "FADE IN:", "Action", "Scene Heading", "1112"},
        {"FADEOUT", "FADE OUT.", "Transition", "Scene Heading", "1113"},
        {"FADETO", "FADE TO:", "Transition", "Scene Heading", "1114"},
        {"DISSLV", "DISSOLVE TO:", "Transition", "Scene Heading", "1115"},
        {"BACKTO", "BACK TO:", "Transition", "Scene Heading", "1116"},
        {"MATCHCUT", "MATCH CUT TO:", "Transition", "Scene Heading", "1117"},
        {"JUMPCUT", "JUMP CUT TO:", "Transition", "Scene Heading", "1118"},
        {"FBLACK", "FADE TO BLACK.", "Transition", "", "1119"},
        {"", "", "", "", "1110"},
    }};
    std::vector<SVMacroObject> macros;
    macros.reserve(rows.size());
    for (const Row& row : rows) {
        SVMacroObject& macro = macros.emplace_back();
        macro.SetName(row.name);
        macro.SetText(row.text);
        macro.SetElement(row.element);
        macro.SetTransition(row.transition);
        macro.SetShortcutCode(row.code);
        macro.SetAliasFlags(SVMacroObject::kSmartReplace);
    }
    return macros;
}

void SVSPDocument::SetScript(std::unique_ptr<SVScript> script) {
    // Remembered first, because StopObserving clears the flag. Observing must stop while the old
    // script still exists, since the registrations name that script and its text as senders.
    const bool observing = mObserving;
    StopObserving();
    ResetLoadState();
    // The steps recorded so far belong to the script and text that go.
    ClearUndoStacks();
    if (script) {
        // The base document gets the new text before the old script is destroyed by the move
        // below, and the undo support is installed on the new script before any step can be
        // recorded on it.
        SetText(script->GetSharedText());
        InstallScriptUndo(*script);
    }
    mScript = std::move(script);
    if (observing)
        StartObserving();
}

std::shared_ptr<SVSPText> SVSPDocument::GetScriptText() const {
    // The caller shares ownership, so a text obtained here stays alive even if SetScript replaces
    // the script meanwhile.
    return mScript ? mScript->GetSharedText() : nullptr;
}

void SVSPDocument::ReplaceElements(const SVElementList& elements) {
    if (mScript)
        mScript->GetText()->ReplaceElementList(elements, true);
}

void SVSPDocument::ApplyThemeColors() {
    if (mScript)
        mScript->GetText()->ApplyColors();
    // The title page does not depend on the script, so its colours are applied even when there is
    // none.
    mTitlePage->ApplyColors();
}

void SVSPDocument::SetTrackChanges(bool on, bool accept) {
    SetTrackChangesState(on ? 1 : 0, accept);
}

void SVSPDocument::SetTrackChangesState(unsigned char state, bool accept) {
    if (!mScript)
        return;
    SVSPText& text = *mScript->GetText();
    text.SetTrackChangesState(state, accept);
    // Accepting or rejecting pending changes can shorten the text, and a selection made before
    // could then reach past its end.
    text.ClampSelection();
}

bool SVSPDocument::HasTrackedChanges() const {
    return mScript && mScript->GetText()->HasTrackedChanges();
}

void SVSPDocument::StartObserving() {
    // The base part runs on every call; the check below guards only the registrations of this
    // class, so a second call does not register them twice.
    SVGalleyDocument::StartObserving();
    if (!mScript || mObserving)
        return;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const char* name : kSPDocumentObservedNames) {
        centre.AddObserver(this, name, mScript.get());
        // Both the script and its text's subject can send these names, so four names make eight
        // registrations.
        centre.AddObserver(this, name, mScript->GetScriptTextSubject());
    }
    mObserving = true;
}

void SVSPDocument::StopObserving() {
    // The flag makes a repeated call do nothing: SetScript and the destructor both call this
    // without asking whether observing ever began.
    if (!mObserving)
        return;
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
    mObserving = false;
}

void SVSPDocument::Notify(const SVNotification& notification) {
    // A change of watermark or page size does not by itself mark the document modified here; only
    // the first two names do.
    const std::string name = notification.GetName();
    if (name == kDocModified || name == kScriptChanged)
        SetModified(true);
    else if (name == kWatermarkChanged)
        Redraw();
    else if (name == kPageSizeChanged)
        RefreshTextLayout();
}

void SVSPDocument::Write(SVOStream& stream) const {
    if (!mScript)
        throw SVException("The script document has no script to write.", 0);
    SVSPDocumentHeader header(IsSavingAsTemplate());
    stream.WriteObject(header);
    stream.WriteObject(GetSecurity());
    mScript->GetText()->Write(stream);
    // A document without a window still writes a default state, so that the stream has the same
    // four parts in every case and Read need not ask.
    const SVWindow* window = GetWindow();
    stream.WriteObject(window ? window->GetWindowState() : SVWindowState());
}

void SVSPDocument::Read(SVIStream& stream) {
    if (!mScript)
        throw SVException("The script document has no script to read into.", 0);
    const LegacyReader& legacy = SPDocumentLegacyReader();
    if (legacy.accepts && legacy.read) {
        // The older reader may consume bytes while it looks, so the position is put back whether
        // it accepts, refuses or throws. A throw counts as a refusal, and the stream is then tried
        // as the present format.
        const int start = stream.GetPosition();
        bool isLegacy = false;
        try {
            isLegacy = legacy.accepts(stream);
        } catch (const std::exception&) {
            isLegacy = false;
        }
        stream.SetPosition(start);
        if (isLegacy) {
            // The older reader does the whole job: none of the steps below, neither the scene list
            // nor the notification, runs after it.
            legacy.read(stream, *this);
            return;
        }
    }
    SVSPDocumentHeader header;
    stream.ReadObject(header);
    // Checked before the security and the text are read, so a foreign stream leaves the script as
    // it was.
    if (!header.Accepts(SVDocumentHeader::kScriptKind))
        throw SVNotAScrivoraFileException();
    SVDocumentSecurity security;
    stream.ReadObject(security);
    {
        // The pushed read mode covers the text alone and is popped even when the read throws;
        // otherwise it would stay in force for later reads.
        SVScopeGuard readMode([] { SVGalleyUtils::PushReadMode(false); }, [] { SVGalleyUtils::PopReadMode(); });
        mScript->GetText()->Read(stream);
    }
    // Taken over only after the text has been read, so a read that throws leaves the document's
    // own security in place.
    SetSecurityFrom(security);
    SVWindowState state;
    // The state is read for a template too, because Write always puts one in the stream; only
    // applying it depends on the header.
    stream.ReadObject(state);
    if (!header.IsTemplate())
        ApplyWindowState(state);
    // The scenes are built before the notification goes out, so whoever answers it finds the scene
    // list of the text just read.
    mScript->ForceBuildSceneList();
    SVNotificationCenter::GetInstance().PostNotification(kDocumentHasFinishedOpening, mScript->GetText());
}

bool SVSPDocument::IsScriptDataFile(SVIStream& stream) {
    const int start = stream.GetPosition();
    // Restores the position on every way out, including the early return for the older format.
    SVScopeGuard restore([] {}, [&stream, start] { stream.SetPosition(start); });
    const LegacyReader& legacy = SPDocumentLegacyReader();
    try {
        if (legacy.accepts && legacy.accepts(stream))
            return true;
    } catch (const std::exception&) {
    }
    // The older reader may have moved the stream before it refused or threw, and the header must
    // be read from the very start.
    stream.SetPosition(start);
    try {
        SVSPDocumentHeader header;
        stream.ReadObject(header);
        return header.Accepts(SVDocumentHeader::kScriptKind);
    } catch (const std::exception&) {
        return false;
    }
}

void SVSPDocument::SetLegacyReader(LegacyReader reader) {
    SPDocumentLegacyReader() = std::move(reader);
}

void SVSPDocument::BeginPrintPreview() {
    TrackUsageEvent("Print Preview");
    const std::shared_ptr<SVSPText> text = GetScriptText();
    // The notes scope doubles as the sign that a preview is running. The usage event above is
    // counted even when this check ends the call.
    if (!text || mPreviewNotes)
        return;
    text->SetInPrintPreview(true);
    mPreviewNotes = std::make_unique<StHideScriptNotes>(*text);
    mPreviewOmitted = std::make_unique<StHideOmittedScenes>(*text);
}

void SVSPDocument::EndPrintPreview() {
    if (const std::shared_ptr<SVSPText> text = GetScriptText())
        text->SetInPrintPreview(false);
    // The scopes end in the reverse order of BeginPrintPreview, the omitted scenes before the
    // notes. Without a preview both pointers are empty and nothing happens.
    mPreviewOmitted.reset();
    mPreviewNotes.reset();
}

SVSaveAsFormatList SVSPDocument::GetExportFormats() const {
    using Slot = SVSaveAsFormatMakers::Slot;
    SVSaveAsFormatList formats;
    // The restriction also leaves out the template format, which is otherwise first in the list.
    if (mPDFOnlyExport) {
        SVSaveAsFormatMakers::AppendFormats(formats, *this, {Slot::kPDF});
        return formats;
    }
    formats.emplace_back(std::make_shared<SVScrivoraTemplateFormat>());
    SVSaveAsFormatMakers::AppendFormats(formats, *this, {Slot::kRichText, Slot::kTextOnly, Slot::kTextWithLayout, Slot::kHTML,
                                                  Slot::kScheduling, Slot::kFileConverter, Slot::kScriptBasedEditing,
                                                  Slot::kPDF, Slot::kTabDelimited});
    return formats;
}
