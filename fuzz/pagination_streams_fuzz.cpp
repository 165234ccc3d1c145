// Arbitrary bytes read as the binary forms of a script's locked pages (a list of page runs, read
// into the locked-page manager of a three-page text), of its MORE and CONT'D settings and of the
// page-format record of binary documents. A read either completes or raises "Corrupted file"; a
// failed read changes nothing, and the runs that read are ordered, inside the text, and labelled;
// a page-format record skips no byte past its stream and writes back as a record that reads alike.
#include "core/kernel/SVException.h"
#include "core/services/print/SVPageFormatState.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/pagination/locks/SVLockedPageMgr.h"

#include "fuzz_model_target.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The text the locked-page runs are read against, made once the engine is up and released
// before it shuts down, so that a run ends with nothing of the engine left behind.
std::unique_ptr<SVMultiPageText>& LockedTextSlot()
{
    static std::unique_ptr<SVMultiPageText> text;
    return text;
}

SVMultiPageText& LockedText() { return *LockedTextSlot(); }

std::unique_ptr<SVMultiPageText> MakeLockedText()
{
    static const SVPaper paper{"", 3.0, 2.0};
    auto made = std::make_unique<SVMultiPageText>(nullptr, 0, &paper);
    made->SetPageView();
    std::string lines;
    for (int i = 0; i < 60; ++i)
        lines += "Line of the script\r";
    made->InsertText(lines, SVRangeSpec(0, 0), false, false);
    return made;
}

SVMemObject Block(const std::uint8_t* data, std::size_t size)
{
    SVMemObject block;
    block.Write(data, static_cast<int>(size));
    block.SetPosition(0);
    return block;
}

void ReadRuns(const std::uint8_t* data, std::size_t size)
{
    SVMultiPageText& text = LockedText();
    SVLockedPageMgr manager(text);
    manager.LockPages();
    const std::vector<SVPageRun> before = manager.GetRuns();
    SVMemObject block = Block(data, size);
    SVIStream in(block);
    try {
        manager.Read(in);
    } catch (const SVException&) {
        if (manager.GetRuns() != before)
            std::abort();
        return;
    }
    const int textSize = text.GetTextSize();
    int previous = 0;
    for (const SVPageRun& run : manager.GetRuns()) {
        if (run.GetStart() < previous || run.GetStart() > textSize || run.GetLabel().empty()
            || run.GetLevel() > SVLockedPageMgr::kMaxLevel || run.GetIndex() > SVLockedPageMgr::kMaxIndex)
            std::abort();
        previous = run.GetStart();
    }
    for (int page = 0; page < text.CountPages(0); ++page)
        (void)manager.GetPageLabelAt(text.GetRange(SVPageRangeSpec(page)).start, 1);
    manager.ShiftPageStarts(-textSize / 2, textSize / 4);
}

void ReadSettings(const std::uint8_t* data, std::size_t size)
{
    SVMoreContinued settings = SVMoreContinued::DocumentDefaults();
    const SVMoreContinued before = settings;
    SVMemObject block = Block(data, size);
    SVIStream in(block);
    try {
        settings.Read(in);
    } catch (const SVException&) {
        if (!(settings == before))
            std::abort();
    }
    (void)settings.GetDisplayText(1, true);
}

void ReadPageFormat(const std::uint8_t* data, std::size_t size)
{
    SVPageFormatState state(SVPageFormatState::kValidTag, 0);
    SVMemObject block = Block(data, size);
    SVIStream in(block);
    try {
        state.Read(in);
    } catch (const SVException&) {
        if (state.GetTag() != SVPageFormatState::kValidTag || state.GetKind() != 0 || state.GetLength() != 0)
            std::abort();
        return;
    }
    if (in.GetBytesLeft() < 0)
        std::abort();
    SVMemObject written;
    {
        SVOStream out(written);
        state.Write(out);
    }
    written.SetPosition(0);
    SVIStream back(written);
    // Only a valid record of kind 0 is written, as its tag, kind 0 and length 0.
    const bool writes = state.GetTag() == SVPageFormatState::kValidTag && state.GetKind() == 0;
    if (back.GetBytesLeft() != (writes ? 12 : 0))
        std::abort();
    if (!writes)
        return;
    SVPageFormatState reread;
    reread.Read(back);
    if (back.GetBytesLeft() != 0 || reread.GetTag() != SVPageFormatState::kValidTag || reread.GetLength() != 0)
        std::abort();
}

} // namespace

void fuzz_one_input(const std::uint8_t* data, std::size_t size)
{
    // The locked text is made once, after the engine started; its exit handler, registered
    // after the engine's, releases it first.
    static const bool ready = [] {
        LockedTextSlot() = MakeLockedText();
        std::atexit([] { LockedTextSlot().reset(); });
        return true;
    }();
    (void)ready;
    ReadRuns(data, size);
    ReadSettings(data, size);
    ReadPageFormat(data, size);
}
