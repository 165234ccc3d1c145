/*
 * Reads and writes the strings on paragraph runs through two switches, RunString and SetRunString,
 * which the public calls share. Searches for a string walk the runs, while finding a scene heading
 * or the paragraphs to number walks the text itself, since such a paragraph may have no run yet.
 * NumberParagraphs gathers paragraph starts, splits them into stretches and stores each number
 * through SetParagraphData. It and RemoveParagraphNumbers post their notification once, after the
 * last change, so observers see the finished numbering.
 */
#include "model/runs/SVParDataInfo.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVCase.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVSceneNumberMgr.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphDataOwner.h"

#include <charconv>
#include <optional>
#include <utility>
#include <vector>

const char* const SVParDataInfo::kSceneNumbersChanged = "Scene Numbers Changed";

namespace {

// An unknown kind reads as an empty string, which the callers treat the same as a paragraph
// without data.
std::string RunString(const SVSPParagraphRun& run, int kind)
{
    switch (kind) {
    case SVParDataInfo::kNumber:
        return run.GetNumber();
    case SVParDataInfo::kLabel:
        return run.GetLabel();
    case SVParDataInfo::kBookmark:
        return run.GetBookmark();
    case SVParDataInfo::kSummaryText:
        return run.GetSummaryText();
    default:
        return {};
    }
}

bool SetRunString(SVSPParagraphRun& run, int kind, const std::string& value)
{
    switch (kind) {
    case SVParDataInfo::kNumber:
        run.SetNumber(value);
        return true;
    case SVParDataInfo::kLabel:
        run.SetLabel(value);
        return true;
    case SVParDataInfo::kBookmark:
        run.SetBookmark(value);
        return true;
    case SVParDataInfo::kSummaryText:
        run.SetSummaryText(value);
        return true;
    default:
        return false;
    }
}

// The part of a data string that go-to lookups compare: up to its last ".".
std::string_view BeforeLastDot(std::string_view text)
{
    // The last dot counts, so "12.3.1" is compared as "12.3" and "12" as it is. The result points
    // into the caller's string, which must outlive it.
    const std::size_t dot = text.rfind('.');
    return dot == std::string_view::npos ? text : text.substr(0, dot);
}

bool IsSceneHeading(const SVElement* element)
{
    if (!element)
        return false;
    // The class type settles it first; the name is compared in upper case only for elements of
    // another type.
    if (element->GetClassType() == SVElement::kSceneHeading)
        return true;
    std::string name = element->GetName();
    sv::ToUpper(name);
    return name == "SCENE HEADING";
}

void PostSceneNumbersChanged(SVSPParagraphDataMgr& manager)
{
    SVNotificationCenter::GetInstance().PostNotification(SVParDataInfo::kSceneNumbersChanged, manager.GetText());
}

// The starts of the paragraphs of the element from the offset on, in text order.
std::vector<int> ParagraphsFrom(SVSPParagraphDataMgr& manager, int from, const SVElement* element,
                                const SVElement* restart, std::vector<bool>* restarts)
{
    // Both lists grow together: restarts[i] tells whether a restart paragraph stood between
    // starts[i] and the numbered paragraph before it. Without a text or an owner both stay empty.
    std::vector<int> starts;
    const SVGalleyText* text = manager.GetText();
    const SVSPParagraphDataOwner* owner = manager.GetOwner();
    if (!text || !owner)
        return starts;
    const int size = text->GetTextSize();
    // An offset inside a paragraph is moved back to its start, so the paragraph holding the start
    // position is included.
    int offset = text->GetParagraphRange(std::clamp(from, 0, size)).start;
    bool restartPending = false;
    while (offset <= size) {
        const SVGenericRange<int> paragraph = text->GetParagraphRange(offset);
        const SVElement* found = owner->GetParagraphElement(paragraph.start);
        if (found && element && *found == *element) {
            starts.push_back(paragraph.start);
            if (restarts)
                restarts->push_back(restartPending);
            // The flag is used up by the first numbered paragraph after the restart element;
            // several restart paragraphs in a row count as one. A paragraph that equals both
            // elements is numbered and does not restart.
            restartPending = false;
        } else if (found && restart && *found == *restart) {
            restartPending = true;
        }
        // Stops at the last paragraph, and also when a paragraph's end does not lie beyond the
        // offset, which would otherwise repeat the loop forever.
        if (paragraph.end <= offset || paragraph.end >= size)
            break;
        offset = paragraph.end;
    }
    return starts;
}

// The leading number of a scene number ("12A" gives 12); nothing without one.
std::optional<long long> LeadingNumber(const std::string& text)
{
    // Anything before the first digit is skipped, so "A6" gives 6. A string without digits, or a
    // number too large for long long, gives nothing.
    std::size_t begin = 0;
    while (begin < text.size() && (text[begin] < '0' || text[begin] > '9'))
        ++begin;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data() + begin, text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() + begin)
        return std::nullopt;
    return value;
}

// A, B, ... Z, AA, AB, ...
std::string Letters(int index)
{
    // There is no zero digit in this count, hence the n - 1 in each step. Index 0 gives "A" and 25
    // gives "Z"; index 26 starts with n = 27, puts down "A", goes on with n = 1 and puts another
    // "A" in front, giving "AA".
    std::string letters;
    for (int n = index + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

} // namespace

SVParDataInfo::SVParDataInfo(SVSPParagraphDataMgr& manager, int kind, int position, int direction)
{
    const int count = manager.GetRunCount();
    if (count == 0 || (direction != kForward && direction != kBackward))
        return;
    int index = manager.GetRunIndex(SVPositionSpec(position), false);
    if (direction == kForward) {
        const SVSPParagraphRun* at = index >= 0 ? manager.GetRunAt(index).first : nullptr;
        // Skips a run that ends at or before the position. If the run found covers 0 to 40 and the
        // position is 60, the search starts with the run after it; if the run covers the position,
        // that run is looked at first.
        if (!at || at->GetRange().end <= position)
            ++index;
        for (index = std::max(index, 0); index < count; ++index) {
            const SVSPParagraphRun& run = *manager.GetRunAt(index).first;
            if (std::string value = RunString(run, kind); !value.empty()) {
                mString = std::move(value);
                mPosition = run.GetRange().start;
                return;
            }
        }
        return;
    }
    // Going backward, the run found is itself the first candidate. An index below zero means there
    // is nothing to look at, and the position stays -1.
    for (; index >= 0; --index) {
        const SVSPParagraphRun& run = *manager.GetRunAt(index).first;
        if (std::string value = RunString(run, kind); !value.empty()) {
            mString = std::move(value);
            mPosition = run.GetRange().start;
            return;
        }
    }
}

std::string SVParDataInfo::GetParagraphDataString(SVSPParagraphDataMgr& manager, int kind, int position)
{
    const SVSPParagraphRun* run = manager.FindRun(SVPositionSpec(position));
    return run ? RunString(*run, kind) : std::string();
}

void SVParDataInfo::SetParagraphData(SVSPParagraphDataMgr& manager, int kind, const std::string& value, int position)
{
    if (kind < kNumber || kind > kSummaryText)
        return;
    SVSPParagraphRun* run = manager.FindRun(SVPositionSpec(position));
    // Clearing a paragraph that has no run must not create one. A run whose last string is cleared
    // here stays in the manager, so callers that step through runs by index do not lose their
    // place.
    if (!run) {
        if (value.empty())
            return;
        // The cast relies on this manager making its runs as SVSPParagraphRun.
        run = &static_cast<SVSPParagraphRun&>(manager.NewParagraphRun(SVPositionSpec(position)));
    }
    SetRunString(*run, kind, value);
}

bool SVParDataInfo::HasAnyParagraphData(SVSPParagraphDataMgr& manager, int kind)
{
    for (const SVSPParagraphRun& run : manager.GetRuns()) {
        if (!RunString(run, kind).empty())
            return true;
    }
    return false;
}

int SVParDataInfo::FindSceneStart(SVSPParagraphDataMgr& manager, int position)
{
    const SVGalleyText* text = manager.GetText();
    const SVSPParagraphDataOwner* owner = manager.GetOwner();
    if (!text || !owner)
        return -1;
    // The position may lie outside the text: it is clamped, so a large one searches from the last
    // paragraph.
    int offset = std::clamp(position, 0, text->GetTextSize());
    while (true) {
        const int start = text->GetParagraphRange(offset).start;
        if (IsSceneHeading(owner->GetParagraphElement(start)))
            return start;
        if (start <= 0)
            return -1;
        // One character before this start lies in the paragraph before it, so each round moves
        // back a whole paragraph until a heading or the start of the text is reached.
        offset = start - 1;
    }
}

int SVParDataInfo::FindParagraphWithData(SVSPParagraphDataMgr& manager, int kind, const std::string& value)
{
    // Cutting both sides makes "12.1" find a paragraph numbered "12.7" or "12". The first run that
    // matches wins.
    const std::string_view wanted = BeforeLastDot(value);
    for (const SVSPParagraphRun& run : manager.GetRuns()) {
        const std::string data = RunString(run, kind);
        if (!data.empty() && BeforeLastDot(data) == wanted)
            return run.GetRange().start;
    }
    return -1;
}

void SVParDataInfo::RemoveParagraphNumbers(SVSPParagraphDataMgr& manager, const SVElement& element)
{
    if (const SVSPParagraphDataOwner* owner = manager.GetOwner()) {
        for (int index = 0; index < manager.GetRunCount(); ++index) {
            SVSPParagraphRun& run = *manager.GetRunAt(index).first;
            const SVElement* found = owner->GetParagraphElement(run.GetRange().start);
            // Only the number is emptied; the run and its other strings stay. Paragraphs without a
            // run need no visit, as they hold no number.
            if (found && *found == element)
                run.SetNumber({});
        }
    }
    PostSceneNumbersChanged(manager);
}

void SVParDataInfo::NumberParagraphs(SVSPParagraphDataMgr& manager, const SVElement& element, bool keepExisting,
                                     const std::string& start, int startPosition, int restartOptions,
                                     const SVElement* restartElement)
{
    const SVSPParagraphDataOwner* owner = manager.GetOwner();
    if (!owner)
        return;
    std::vector<bool> restarts;
    const std::vector<int> starts =
        ParagraphsFrom(manager, startPosition, &element, restartOptions == 1 ? restartElement : nullptr, &restarts);
    // A start text without a usable number, or an empty one, counts from 1.
    const long long first = LeadingNumber(start).value_or(1);
    const bool lettersAfter = owner->GetSceneNumberScheme() != SVSceneNumberMgr::kLetterThenNumber;

    // Splits into stretches that each start again from the start text.
    std::size_t begin = 0;
    // One pass per stretch. The counter, the kept number and the letters are declared inside, so
    // nothing carries over from one stretch to the next. A restart flag on the very first
    // paragraph has no effect, since a stretch begins there anyway.
    while (begin < starts.size()) {
        std::size_t end = begin + 1;
        while (end < starts.size() && !restarts[end])
            ++end;

        // The numbers as they were before this stretch is written, so the look ahead further down
        // sees old numbers only.
        std::vector<std::string> existing;
        for (std::size_t i = begin; i < end; ++i)
            existing.push_back(GetParagraphDataString(manager, kNumber, starts[i]));

        long long counter = first;
        bool startTextUsed = false;
        std::optional<long long> previousKept;
        int letter = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const std::string& own = existing[i - begin];
            const std::optional<long long> ownNumber = LeadingNumber(own);
            std::string number;
            // A number without any digit, such as "X", gives nothing to count on from, so it is
            // replaced even with keepExisting.
            if (keepExisting && !own.empty() && ownNumber) {
                number = own;
                previousKept = ownNumber;
                counter = *ownNumber + 1;
                letter = 0;
                startTextUsed = true;
            } else {
                std::optional<long long> nextKept;
                // Before the first kept number there is nothing to attach a letter to, so
                // paragraphs there simply count up from the start text.
                if (keepExisting && previousKept) {
                    for (std::size_t j = i + 1; j < end && !nextKept; ++j) {
                        if (!existing[j - begin].empty())
                            nextKept = LeadingNumber(existing[j - begin]);
                    }
                }
                // With 5, two unnumbered paragraphs and then 6, the counter stands at 6 after the
                // kept 5. Since 6 <= 6, the two become 5A and 5B, or A6 and B6 in the letter first
                // scheme. The counter does not move here, only the letter.
                if (nextKept && *nextKept <= counter) {
                    // No number is free before the next kept one: a lettered number.
                    number = lettersAfter ? std::to_string(*previousKept) + Letters(letter)
                                          : Letters(letter) + std::to_string(*nextKept);
                    // The start text is used word for word once per stretch, and only if no number
                    // came before it. Start "12A" gives first = 12, so the paragraphs become 12A,
                    // 13, 14.
                    ++letter;
                } else if (!startTextUsed && counter == first && !start.empty()) {
                    number = start;
                    startTextUsed = true;
                    ++counter;
                } else {
                    number = std::to_string(counter++);
                    startTextUsed = true;
                }
            }
            SetParagraphData(manager, kNumber, number, starts[i]);
        }
        begin = end;
    }
    PostSceneNumbersChanged(manager);
}

void SVParDataInfo::SetSceneNumberAt(SVSPParagraphDataMgr& manager, const std::string& number, int position)
{
    const int start = FindSceneStart(manager, position);
    // An empty number removes the one the heading has.
    if (start >= 0)
        SetParagraphData(manager, kNumber, number, start);
}
