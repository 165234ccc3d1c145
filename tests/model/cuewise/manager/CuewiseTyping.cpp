/*
 * Drives Cuewise from key events and records what its list window is told to do. TypingDriver
 * turns text into one event per character and sends each through the script pane's key handlers.
 * The fixture installs a factory for recording windows and then the manager, so tests can read the
 * window's rows, selection and call log after typing. Both singletons are reset when the fixture
 * goes.
 */
#include "model/cuewise/manager/CuewiseTyping.h"

#include "core/strings/SVAppendUTF8.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/base/SVCuewiseCase.h"
#include "model/cuewise/manager/SVCuewiseSession.h"
#include "model/cuewise/manager/SVCuewiseWindowFactory.h"
#include "model/keys/SCNavigationKeyHandlerFactory.h"
#include "model/keys/SVKeyHandler.h"
#include "model/keys/SVScriptPaneKeyHandlerFactory.h"
#include "model/scripttext/SVSPText.h"


namespace {

class RecordingWindowFactory : public SVCuewiseWindowFactory {
public:
    std::unique_ptr<SVCuewiseWindow> CreateListWindow() override { return std::make_unique<RecordingCuewiseWindow>(); }
};

} // namespace

// ---- RecordingCuewiseWindow ----

bool RecordingCuewiseWindow::HandleKey(const SVKeyEvent& event)
{
    const std::uint32_t code = event.GetKey().GetCode();
    if (code == SVKey::kDownArrow || code == SVKey::kUpArrow)
        SelectRow(StepRow(selected, static_cast<int>(items.size()), code == SVKey::kDownArrow));
    else if (code == SVKey::kEnter)
        if (const SVCuewiseMgr::Holder& cuewise = SVCuewiseMgr::GetInstance())
            cuewise->AcceptChoice(false);
    // Every key counts as taken, including one that neither moves the selection nor accepts a
    // choice.
    return true;
}

void RecordingCuewiseWindow::SetItems(const std::vector<SVCuewiseListItem>& entries)
{
    // Setting the same entries again keeps the selection and adds nothing to the log, so the log
    // shows real changes only. Different entries clear the selection, because the old row may not
    // exist among them.
    if (SameItems(entries, items))
        return;
    items = entries;
    selected = -1;
    calls.push_back("SetItems " + Rows());
}

void RecordingCuewiseWindow::SelectRow(int index)
{
    // A row outside the list clears the selection: with two items, index 2 is stored and logged as
    // -1.
    selected = index >= 0 && index < static_cast<int>(items.size()) ? index : -1;
    calls.push_back("Select " + std::to_string(selected));
}

SVCuewiseListItem RecordingCuewiseWindow::GetSelectedItem() const
{
    return selected >= 0 ? items[static_cast<std::size_t>(selected)] : SVCuewiseListItem();
}

void RecordingCuewiseWindow::Hide()
{
    visible = false;
    calls.push_back("Hide");
}

void RecordingCuewiseWindow::Show(const std::string& shownTitle)
{
    visible = true;
    title = shownTitle;
    // The log tells only how the window is sized; the title is kept in its own field.
    calls.push_back(std::string("Show ") + (IsFitToEntries() ? "fit" : "stored"));
}

std::string RecordingCuewiseWindow::Rows() const
{
    std::string rows;
    for (std::size_t row = 0; row < items.size(); ++row)
        rows += (row == 0 ? "" : ",") + RowText(items[row]);
    return rows;
}

// ---- TypingDriver ----

TypingDriver::TypingDriver(SVSPText& text) : mText(text), mPane(text)
{
    mPane.SetKeyHandlerFactory(
        std::make_unique<SVScriptPaneKeyHandlerFactory>(&text, std::make_unique<SCNavigationKeyHandlerFactory>()));
}

bool TypingDriver::Press(const SVKeyEvent& event)
{
    return mPane.GetKeyHandlerFactory()->CreateKeyHandler(&mPane, event)->HandleKey();
}

void TypingDriver::Type(const std::string& text)
{
    // Going by code point keeps a letter of several bytes in one key: "josé" makes four presses,
    // the last carrying two bytes.
    for (char32_t c : sv::cuewise::CodePointsOf(text)) {
        std::string one;
        sv::AppendUTF8(one, c);
        Press(MakeCharKey(one));
    }
}

void TypingDriver::Key(std::uint32_t code, KeyMods mods)
{
    Press(MakeNamedKey(code, mods));
}

// ---- CuewiseMgrFixture ----

CuewiseMgrFixture::CuewiseMgrFixture()
{
    SVCuewiseWindowFactory::GetInstance(std::make_unique<RecordingWindowFactory>());
    auto manager = std::make_unique<SVCuewiseMgrImp>();
    // The plain pointer is taken before the move, since the singleton owns the manager from then
    // on. It is valid only until the destructor resets that singleton.
    mManager = manager.get();
    SVCuewiseMgr::GetInstance(std::move(manager));
    mManager->Initialize();
    typing = std::make_unique<TypingDriver>(Text());
}

CuewiseMgrFixture::~CuewiseMgrFixture()
{
    // The driver goes first, while the manager its keys can reach still exists, and the manager
    // goes before the window factory.
    typing.reset();
    SVAbstractSingleton<SVCuewiseMgr>::Reset();
    SVAbstractSingleton<SVCuewiseWindowFactory>::Reset();
}

RecordingCuewiseWindow& CuewiseMgrFixture::Window() const
{
    return static_cast<RecordingCuewiseWindow&>(*mManager->GetListWindow());
}

SVCuewiseSession& CuewiseMgrFixture::Session() const
{
    // Needs a current session, as the pointer is dereferenced unchecked.
    return *mManager->GetCurrentSession();
}

std::string CuewiseMgrFixture::Shown() const
{
    SVSPText& text = Text();
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, text.GetSelectionRange().start, 1);
    const int caret = text.GetSelectionRange().start - paragraph.start;
    std::u16string shown = text.GetText16(SVRangeSpec(paragraph.start, paragraph.end), 1, 0, 0, 0);
    // The caret counts UTF-16 units, so the mark goes in before the conversion. After "JOSÉ" the
    // caret is 4, but in UTF-8 byte 4 lies inside the É. The limit keeps the mark within the text
    // when the caret lies beyond what was returned.
    shown.insert(static_cast<std::size_t>(std::min<int>(caret, static_cast<int>(shown.size()))), u"|");
    return sv::ToUTF8(shown);
}
