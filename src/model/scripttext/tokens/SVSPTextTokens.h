#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/tokens/SVObjectDelegateToken.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/strings/SVString.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVEmbeddedImageToText.h"
#include "model/scripttext/tokens/SVSPTextTokenPublisher.h"

#include <string>

// The edit tokens of the script text, one kind per argument list. Every change of the script
// text builds one on the stack before it runs: publisher, command name, publish flag, arguments.
// When TryAcquire answers false the change is skipped; leaving the scope runs the completion
// handler (while the token is still granted), frees the arguments and releases the token. A
// reference argument is held by address and written when the token is written; a value argument
// is copied in. The publish flag is the grouping mark: set, the token stands for everything done
// inside it; clear (the Cuewise notices, some keystrokes), the next request takes its place.
namespace sv::sptext {

template <class... Args>
using Token = SVObjectDelegateToken<SVSPTextTokenPublisher, Args...>;

// "CuewiseEnabled", "EndEditDualDialogue",
// "CuewisePreCharTyped", "CuewisePostCharTyped" (unpublished), "AddAlt", "NextAlt", "PrevAlt",
// "RemoveAlt", "StopUndoRecording", "Redo", "Undo".
using PlainToken = Token<>;
// "InsertDualDialogue", "ExpandDualDialogue" (a position), "ChooseAlt" (a position in the cycle),
// "DeleteScriptNote" (a note id).
using IntToken = Token<const int&>;
// "ChangeScriptNoteTitle", "ChangeScriptNoteType" (note id, text).
using NoteTextToken = Token<const int&, const std::string&>;
// "ChangeScriptNoteBody" (note id, body text).
using NoteBodyToken = Token<const int&, SVGalleyText&>;
// "ChangeScriptNoteColor" (note id, colour).
using NoteColorToken = Token<const int&, SVColor&>;
// "InsertScriptNote" (a flag, note id).
using InsertNoteToken = Token<const bool&, const int&>;
// "LockScriptNote", "UnlockScriptNote" (note id, writer name).
using NoteLockToken = Token<int, std::string>;
// "ScrapMemoryPaste", "ListItemScrapPaste" (clipboard bytes, target range).
using MemoryPasteToken = Token<const SVMemObject&, SVGenericRange<int>>;
// "ScrapPaste" (scrap, target range).
using ScrapPasteToken = Token<const SVGalleyScrapText&, SVGenericRange<int>>;
// "PasteText" (source text, target range).
using PasteTextToken = Token<SVGalleyText&, SVGenericRange<int>>;
// "InsertImage" (the image as it travels, target range).
using InsertImageToken = Token<SVEmbeddedImageToText&, SVGenericRange<int>>;
// "DeleteText", "AcceptTrackedChanges", "RejectTrackedChanges" (range).
using RangeToken = Token<SVGenericRange<int>>;
// "AcceptTrackedChange", "RejectTrackedChange" (change, part inside a dual dialogue; start
// 0x7fffffff when none).
using RangePairToken = Token<SVGenericRange<int>, SVGenericRange<int>>;
// "SelectionChanged", "DirectSelectionChanged" (the selection).
using SelectionToken = Token<const SVGenericRange<int>&>;
// "BeginEditDualDialogue" (position, selection to restore).
using BeginEditToken = Token<const int&, const SVGenericRange<int>&>;
// "ApplyElement" (element, range, flag).
using ApplyElementToken = Token<const SVElement&, SVGenericRange<int>, const bool&>;
// "FontDesc" (partial character format, range, undoable flag).
using FontDescToken = Token<const SVFontDesc&, SVGenericRange<int>, const bool&>;
// "ParagraphDesc" (partial paragraph format, range).
using ParagraphDescToken = Token<const SVParagraphDesc&, SVGenericRange<int>>;
// "SetStyleSheetID" (style sheet, range).
using StyleSheetToken = Token<const SVStyleSheetID&, SVGenericRange<int>>;
// "SetText" (UTF-16 text, range, flag).
using SetTextToken = Token<const std::u16string&, SVGenericRange<int>, const bool&>;
// "TypeText" (UTF-8 text).
using TypeTextToken = Token<const std::string&>;
// "CharTyped": command, option and shift held, the typed characters, the character format that
// carries the tracked-change marks, the writer credited with a tracked change (empty when
// changes are not tracked).
using CharTypedToken = Token<bool, bool, bool, SVString, SVFontDesc, SVString>;
// "ShowInvisibles", "SmartQuotes".
using SwitchToken = Token<const bool&>;
// "InvisiblesColor", "BackgroundColor", "ForegroundColor".
using ColorToken = Token<const SVColor&>;
// "Hide Outline in Script".
using HideOutlineToken = Token<bool>;
// "TrackChangesStateChanged" (state byte, flag).
using TrackChangesToken = Token<unsigned char, const bool&>;
// "ChangePanelType" (panel kind, panel index).
using PanelTypeToken = Token<const short&, const int&>;
// "StartUndoRecording" (action code, flag).
using StartUndoToken = Token<const int&, const bool&>;

// The grouping mark of a keystroke's "CharTyped": clear for Tab, for Enter with a selection or
// at the end of its paragraph, and with Command or Option held; set otherwise.
bool CharTypedGroups(bool command, bool option, bool tab, bool enter, bool hasSelection, bool atParagraphEnd);

} // namespace sv::sptext
