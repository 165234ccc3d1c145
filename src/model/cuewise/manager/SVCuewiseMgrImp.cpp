/*
 * Routes the script text's typing and mouse events to the cuewise session that fits the element in
 * hand, and answers questions about that session. SelectSession is the centre: it picks one of
 * four sessions by element class, makes it mSession and binds it to the text. State, list index
 * and typed text are then read through mSession, with neutral answers until a session has been
 * selected. The sessions share one list window, which may be absent. Edits of the stored lists
 * bypass mSession and go to SVCuewiseListOps with the text they concern.
 */
#include "model/cuewise/manager/SVCuewiseMgrImp.h"

#include "core/strings/SVStringLookup.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/SVCuewiseListOps.h"
#include "model/cuewise/base/SVCuewiseListKinds.h"
#include "model/cuewise/manager/SVCharacterCuewiseSession.h"
#include "model/cuewise/manager/SVCuewiseCaret.h"
#include "model/cuewise/manager/SVCuewiseWindowFactory.h"
#include "model/cuewise/manager/SVDefaultCuewiseSession.h"
#include "model/cuewise/manager/SVSceneHeadingCuewiseSession.h"
#include "model/cuewise/manager/SVTransitionCuewiseSession.h"
#include "model/elements/SVElement.h"
#include "model/scripttext/cuewise/SVCuewiseWindow.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/cuewise/SVTextKeyEvent.h"
#include "model/scripttext/cuewise/SVTextMouseEvent.h"

namespace {

// The caret's line is placed this far above the list window when it opens at the caret.
constexpr int kBelowCaretLine = 5;

// The cast checks nothing, so callers test the result with IsList before they pass it on.
SVCuewiseListNumber ListNumberOf(int number)
{
    return static_cast<SVCuewiseListNumber>(number);
}

} // namespace

SVCuewiseMgrImp::SVCuewiseMgrImp() = default;

SVCuewiseMgrImp::~SVCuewiseMgrImp()
{
    // mSession only points into one of the four owners below, so it is cleared before they go. The
    // sessions were built with a reference to this manager, and resetting them here ends them
    // while the window and the other members still exist.
    mSession = nullptr;
    mTransitionSession.reset();
    mCharacterSession.reset();
    mSceneHeadingSession.reset();
    mDefaultSession.reset();
}

void SVCuewiseMgrImp::Install()
{
    SVCuewiseMgr::SetCreator([] { return std::make_unique<SVCuewiseMgrImp>(); });
}

void SVCuewiseMgrImp::Initialize()
{
    ReadPreferences();
    MakeListWindow();
    initialised = true;
}

void SVCuewiseMgrImp::MakeListWindow()
{
    // An existing window is kept, so a second call changes nothing. Without a factory mWindow
    // stays null, which is why its users here test it first.
    if (!mWindow)
        if (const SVCuewiseWindowFactory::Holder& factory = SVCuewiseWindowFactory::GetInstance())
            mWindow = factory->CreateListWindow();
}

// ---- sessions ----

SVCuewiseSession& SVCuewiseMgrImp::SessionFor(int classType)
{
    // A session is made when its class is first asked for and then kept until the manager is
    // destroyed. Pointers such as mSession therefore stay valid across later switches.
    switch (classType) {
    case SVElement::kTransition:
        if (!mTransitionSession)
            mTransitionSession = std::make_unique<SVTransitionCuewiseSession>(*this);
        return *mTransitionSession;
    case SVElement::kCharacter:
        if (!mCharacterSession)
            mCharacterSession = std::make_unique<SVCharacterCuewiseSession>(*this);
        return *mCharacterSession;
    case SVElement::kSceneHeading:
        if (!mSceneHeadingSession)
            mSceneHeadingSession = std::make_unique<SVSceneHeadingCuewiseSession>(*this);
        return *mSceneHeadingSession;
    default:
        if (!mDefaultSession)
            mDefaultSession = std::make_unique<SVDefaultCuewiseSession>(*this);
        return *mDefaultSession;
    }
}

SVCharacterCuewiseSession* SVCuewiseMgrImp::CharacterSession() const
{
    // Answers the character session only while it is the current one. Its mere existence is not
    // enough, since it outlives a switch to another element.
    return mSession && mSession == mCharacterSession.get() ? mCharacterSession.get() : nullptr;
}

void SVCuewiseMgrImp::SelectSession(SVSPText* text, int classType)
{
    SVCuewiseSession& picked = SessionFor(classType);
    // The window still holds the entries of the session being left, so it is hidden before the
    // switch. The session left behind is not reset here.
    if (&picked != mSession) {
        if (mWindow)
            mWindow->HideIfVisible();
        mSession = &picked;
        picked.SetText(text);
    }
    // Covers the case where the session stays the same but the caret is now in another text.
    // mSession cannot be null here: it either equalled picked or was just set to it.
    if (mSession->GetText() != text)
        mSession->SetText(text);
}

void SVCuewiseMgrImp::ElementChanged(SVSPText& text)
{
    const SVElement* element = text.GetElementPtrAt(SVRangeSpec(sv::cuewise::CaretOf(text)));
    // No element at the caret counts as class type 0. ParagraphStarted is called even when the
    // same session stays selected, because a new paragraph needs a fresh start.
    SelectSession(&text, element ? static_cast<int>(element->GetClassType()) : 0);
    mSession->ParagraphStarted();
}

void SVCuewiseMgrImp::SetCurrentElement(const SVTextMouseEvent& event)
{
    // The class comes from the event, not from the caret, and ParagraphStarted is not called,
    // unlike in ElementChanged.
    SelectSession(event.GetText(), event.GetClassType());
}

void SVCuewiseMgrImp::RefreshSession(SVSPText* text)
{
    // Refreshing never starts the first session; that is left to the calls that select one.
    if (!mSession || !text)
        return;
    const SVElement* element = text->GetElementPtrAt(SVRangeSpec(sv::cuewise::CaretOf(*text)));
    SelectSession(text, element ? static_cast<int>(element->GetClassType()) : 0);
    mSession->DrawMatchOnScreen();
}

int SVCuewiseMgrImp::GetSessionState() const { return mSession ? mSession->GetState() : kIdle; }

void SVCuewiseMgrImp::SetSessionState(int state)
{
    if (mSession)
        mSession->SetState(state);
}

int SVCuewiseMgrImp::GetListIndex() const { return mSession ? mSession->GetListIndex() : -1; }

void SVCuewiseMgrImp::SetListIndex(int index)
{
    if (mSession)
        mSession->SetListIndex(index);
}

// Works the index out from the caret, whereas GetListIndex answers the one the session has stored.
// Both use -1 for no list.
int SVCuewiseMgrImp::ComputeListIndex() { return mSession && mSession->GetText() ? mSession->GetListIndexAtCaret() : -1; }

bool SVCuewiseMgrImp::IsEnabledFor(const SVTextKeyEvent& event)
{
    const SVElement* element = event.GetElement();
    // Three element classes have a switch of their own. Other classes answer false even though
    // SessionFor has a default session for them.
    switch (element ? static_cast<int>(element->GetClassType()) : 0) {
    case SVElement::kCharacter:
        return characterOn;
    case SVElement::kSceneHeading:
        return sceneHeadingOn;
    case SVElement::kTransition:
        return transitionOn;
    default:
        return false;
    }
}

std::string SVCuewiseMgrImp::GetElementName(const SVTextKeyEvent& event)
{
    return event.GetElement() ? event.GetElement()->GetName() : std::string();
}

std::string SVCuewiseMgrImp::GetTypedText()
{
    return mSession && mSession->GetText() ? sv::cuewise::CaretParagraphText8(*mSession->GetText()) : std::string();
}

// ---- the window ----

bool SVCuewiseMgrImp::IsListVisible() { return mWindow && mWindow->IsVisible(); }

void SVCuewiseMgrImp::HideList()
{
    if (mWindow)
        mWindow->HideIfVisible();
    // Only the state goes back to idle. Reset and EndSession go further and reset the session
    // itself.
    SetSessionState(kIdle);
}

void SVCuewiseMgrImp::Reset()
{
    if (mWindow)
        mWindow->HideIfVisible();
    if (mSession)
        mSession->Reset();
}

SVGenericPoint<int> SVCuewiseMgrImp::GetListWindowPosition()
{
    const SVGenericPoint<int> stored{windowRect.x, windowRect.y};
    SVSPText* text = mSession ? mSession->GetText() : nullptr;
    const auto toScreen = [this](SVSPText& on, const SVGenericPoint<int>& point) {
        return mScreenMapper ? mScreenMapper(on, point) : point;
    };
    // In the alternates state the stored origin is a point in the text and goes through the
    // mapper. Otherwise it is already a screen point and is answered unchanged.
    if (GetSessionState() == kAlternates)
        return text ? toScreen(*text, stored) : stored;
    if (!autoPositionWindow || !text)
        return stored;
    // Scrolling comes before measuring, so the rectangle is read with the caret's line in view. A
    // caret at y 100 with height 12 puts the window at 100 + 12 + 5 = 117, before mapping to the
    // screen.
    text->ScrollToSelection();
    const SVGenericRect<int> caret = text->GetCaretRect(SVPositionSpec(sv::cuewise::CaretOf(*text)));
    return toScreen(*text, {caret.x, caret.y + caret.height + kBelowCaretLine});
}

void SVCuewiseMgrImp::SetListWindowOrigin(const SVGenericPoint<int>& origin)
{
    // Only the stored origin changes; the window is not moved. The size in windowRect is left as
    // it was.
    windowRect.x = origin.x;
    windowRect.y = origin.y;
}

std::string SVCuewiseMgrImp::GetListTitle(SVSPText* text, SVElement* element)
{
    // The session is bound to the given text even when the title turns out empty.
    if (mSession)
        mSession->SetText(text);
    const int type = element ? static_cast<int>(element->GetClassType()) : 0;
    if (!mSession || (type != SVElement::kSceneHeading && type != SVElement::kCharacter))
        return {};
    const int index = mSession->GetListIndex();
    // The titles are consecutive string resources, so an index outside the range would fetch an
    // unrelated string. Index 2, for example, reads resource 7304 + 2 = 7306.
    if (index < 0 || index > static_cast<int>(SVCuewiseListIndex::kTimesOfDay))
        return {};
    return GetStringResourceText(kFirstListTitleString + index);
}

// ---- the lists ----

bool SVCuewiseMgrImp::HasCharacter(SVSPText* text, const std::string& cue)
{
    return text && SVCuewiseListOps::HasCharacter(*text, cue);
}

void SVCuewiseMgrImp::LearnParagraph(const std::string& paragraph, SVSPText* text, int classType)
{
    if (!text)
        return;
    // The tally belongs to the character session's own text, so it is passed on only when that is
    // the text being learned from. The session need not be the current one.
    SVCharacterDataMgr* tally =
        mCharacterSession && mCharacterSession->GetText() == text ? mCharacterSession->GetTally() : nullptr;
    SVCuewiseListOps::LearnParagraph(paragraph, *text, classType, tally);
}

void SVCuewiseMgrImp::RebuildLists(SVSPText* text, int listNumber)
{
    const SVCuewiseListNumber number = ListNumberOf(listNumber);
    // Besides a single list, kAll is accepted here. ReplaceList refuses it, because one set of
    // names can fill only one list.
    if (text && (sv::cuewise::IsList(number) || number == SVCuewiseListNumber::kAll))
        SVCuewiseListOps::RebuildLists(*text, number);
}

void SVCuewiseMgrImp::ReplaceList(SVSPText* text, const std::vector<std::string>& names, int listNumber)
{
    const SVCuewiseListNumber number = ListNumberOf(listNumber);
    if (!text || !sv::cuewise::IsList(number))
        return;
    SVCharacterDataMgr* tally =
        mCharacterSession && mCharacterSession->GetText() == text ? mCharacterSession->GetTally() : nullptr;
    SVCuewiseListOps::ReplaceList(*text, names, number, tally);
}

void SVCuewiseMgrImp::AddCharacter(const std::string& name, SVSPText* text)
{
    if (text)
        SVCuewiseListOps::AddCharacter(name, *text);
}

void SVCuewiseMgrImp::AddCharacterFrom(const std::string& name, SVSPText* text, const std::vector<SVCharacter>& previous)
{
    if (text)
        SVCuewiseListOps::AddCharacterFrom(name, *text, previous);
}
