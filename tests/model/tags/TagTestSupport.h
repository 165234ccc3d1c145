/*
 * Records what a tag manager announces while a function runs, takes those changes back, and prints
 * tag models as text for comparison. A RecordingUndoable hands out steps that copy announcements
 * into its log; Record opens a recording scope around the function, and Revert walks such a log
 * backwards through the manager's operations. A Snapshot before and after then shows whether the
 * model came back. FakeTagScript answers range queries by diving through one text and writes
 * through the manager, while ScopedNavigator logs navigator calls. Logs, manager and text are
 * borrowed, so they must outlive their users.
 */
#pragma once

#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoObject.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/walk/SVStyleDiver.h"
#include "model/galleytext/walk/SVStyleRun.h"
#include "model/tags/SVCustomNavWindowInterface.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/SVTagScript.h"
#include "model/tags/SVTagUndoRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tagtest {

// One announcement as a step recorded it: the code and a copy of its data.
struct Atom {
    int code = 0;
    // Filled only for the three category codes, as the definition below is for its own three.
    // Revert dereferences both without a check, so an Atom built by hand must fill the one its
    // code calls for.
    std::optional<SVTagCategory> category;
    std::optional<SVTagDefinition> definition;
    SVTagInstanceRecord instance;
    std::uint16_t number = 0;
    SVTagLinkRecord link;
    SVTagNumberRecord written;
};

// A step that copies every announcement into a log, as a tags undo step must during the call.
class RecordingStep : public SVUndoObject {
public:
    explicit RecordingStep(std::vector<Atom>* log) : mLog(log) {}
    // The code alone tells what the untyped data points to, so each case must cast to the type
    // announced with that code. The payload is copied by value because the log is read after the
    // call has returned.
    void Notify(int code, void* data) override
    {
        Atom atom;
        atom.code = code;
        switch (code) {
        case sv::tags::kCategoryAdded:
        case sv::tags::kCategoryChanging:
        case sv::tags::kCategoryRemoved:
            atom.category = *static_cast<SVTagCategory*>(data);
            break;
        case sv::tags::kDefinitionAdded:
        case sv::tags::kDefinitionChanging:
        case sv::tags::kDefinitionRemoved:
            atom.definition = *static_cast<SVTagDefinition*>(data);
            break;
        case sv::tags::kInstanceDefinitionAdded:
        case sv::tags::kInstanceDefinitionRemoved:
            atom.instance = *static_cast<SVTagInstanceRecord*>(data);
            break;
        case sv::tags::kInstanceAdded:
        case sv::tags::kInstanceRemoved:
            atom.number = *static_cast<std::uint16_t*>(data);
            break;
        case sv::tags::kLinkAdded:
        case sv::tags::kLinkRemoved:
            atom.link = *static_cast<SVTagLinkRecord*>(data);
            break;
        case sv::tags::kTagNumberWritten:
            atom.written = *static_cast<SVTagNumberRecord*>(data);
            break;
        // A code with no case here is still logged, without a payload: Record reports it and
        // Revert passes over it.
        default:
            break;
        }
        mLog->push_back(std::move(atom));
    }

private:
    std::vector<Atom>* mLog;
};

// The undoable a manager is given (the script, later): an undo manager of its own whose steps
// record the announcements.
class RecordingUndoable : public SVUndoable {
public:
    // A const method that returns a writable manager, which is why the member is mutable.
    SVUndoMgr* GetUndoMgr() const override { return &mManager; }
    std::unique_ptr<SVUndoObject> CreateUndoObject(int) override { return std::make_unique<RecordingStep>(&log); }

    // The codes announced while the function runs.
    template <class F>
    std::vector<int> Record(F&& f)
    {
        // Each call starts afresh, so afterwards the log holds the announcements of this run alone
        // and can be given to Revert.
        log.clear();
        {
            // The inner block closes the scope before the log is read, so whatever is announced up
            // to its closing is among the codes.
            SVUndoRecordingScope scope(this, 1);
            f();
        }
        std::vector<int> codes;
        for (const Atom& atom : log)
            codes.push_back(atom.code);
        return codes;
    }

    // Declared before the undo manager and so destroyed after it: the steps that manager may still
    // hold point into this vector.
    std::vector<Atom> log;

private:
    mutable SVUndoMgr mManager;
};

// Takes back what the recorded announcements describe, newest first, with the manager's own
// operations: the undo of the tags steps in small.
inline void Revert(SVTagManager& manager, const std::vector<Atom>& log)
{
    // Later changes can rest on earlier ones. If the log reads definition added, instance 5 added,
    // definition added to 5, the walk takes the definition off 5, then removes instance 5, then
    // the definition. The log must not grow meanwhile: a push_back into the same vector could
    // invalidate the iterators.
    for (auto atom = log.rbegin(); atom != log.rend(); ++atom) {
        switch (atom->code) {
        case sv::tags::kCategoryAdded:
            manager.RemoveTagCategory(atom->category->GetIdentifier());
            break;
        // Writes the copied values back, which restores the earlier state because the copy dates
        // from the announcement, before the new values are in place.
        case sv::tags::kCategoryChanging:
            manager.UpdateTagCategory(atom->category->GetIdentifier(), atom->category->GetName(),
                                      *atom->category->GetDisplayStyle(), atom->category->GetSortNumber());
            break;
        case sv::tags::kCategoryRemoved:
            // The old identifier is passed along, so definitions that name this category by
            // identifier find it again.
            manager.AddTagCategory(atom->category->GetName(), atom->category->GetIdentifier(),
                                   *atom->category->GetDisplayStyle(), atom->category->GetSortNumber());
            break;
        case sv::tags::kDefinitionAdded:
            manager.RemoveTagDefinition(atom->definition->GetIdentifier());
            break;
        case sv::tags::kDefinitionChanging:
            manager.UpdateTagDefinition(atom->definition->GetText(), atom->definition->GetIdentifier(),
                                        atom->definition->GetCategory(), atom->definition->GetLinks());
            break;
        case sv::tags::kDefinitionRemoved:
            manager.InsertTagDefinition(*atom->definition);
            break;
        case sv::tags::kInstanceDefinitionAdded:
            // Mind the argument order: removal takes the definition first, while the addition
            // below takes the number first.
            manager.RemoveDefinitionFromTagNumber(atom->instance.definition, atom->instance.tagNumber);
            break;
        case sv::tags::kInstanceDefinitionRemoved:
            manager.AddDefinitionToTagNumber(atom->instance.tagNumber, atom->instance.definition);
            break;
        case sv::tags::kInstanceAdded:
            manager.RemoveTagInstance(atom->number);
            break;
        case sv::tags::kInstanceRemoved:
            manager.AddTagInstance(atom->number);
            break;
        case sv::tags::kLinkAdded:
            manager.RemoveDefinitionLink(atom->link.definition, atom->link.linked);
            break;
        case sv::tags::kLinkRemoved:
            manager.AddDefinitionLink(atom->link.definition, atom->link.linked);
            break;
        case sv::tags::kTagNumberWritten:
            // The record is applied just as it was logged, so the number in it is the one to be
            // put back over its range.
            manager.ApplyTagNumber(atom->written);
            break;
        default:
            break;
        }
    }
}

// The tag numbers of a text as stretches {start, end, number}, neighbours of one number joined.
inline std::string DescribeRuns(SVGalleyText& text)
{
    std::vector<std::pair<SVGenericRange<int>, int>> runs;
    SVStyleDiver().PerformDive(&text, SVDocumentRangeSpec(), [&](SVStyleRun* run, SVGalleyText*, int) {
        const int tag = run->GetTagValue();
        // Joining hides run borders that have nothing to do with tags: runs [0,3) and [3,7) of
        // number 2 followed by [7,9) of number 0 print as "[0,7)=2 [7,9)=0 ". Runs of one number
        // with a gap between them stay apart.
        if (!runs.empty() && runs.back().second == tag && runs.back().first.end == run->GetRange().start)
            runs.back().first.end = run->GetRange().end;
        else
            runs.push_back({run->GetRange(), tag});
        return kDiveContinue;
    });
    std::ostringstream out;
    for (const auto& [range, tag] : runs)
        out << "[" << range.start << "," << range.end << ")=" << tag << " ";
    return out.str();
}

inline std::string DescribeStyle(const SVFontDesc* style)
{
    if (!style)
        return "none";
    std::ostringstream out;
    out << "styles " << style->GetValidStyles() << "/" << style->GetStyle();
    // The colour is printed only when the style says it is valid, so a colour that is not in force
    // cannot make two pictures differ.
    if (style->IsTextColorValid())
        out << " colour " << style->GetTextColor().ToHexString();
    return out.str();
}

// A comparable picture of a tag model: categories, definitions with links, instances, and the
// tag numbers of every run of the text.
inline std::string Snapshot(const SVTagManager& manager, SVGalleyText* text, bool withSortNumbers = true)
{
    std::ostringstream out;
    // Entries come in the order the manager's container yields them, so equal pictures need equal
    // order as well as equal content.
    for (const auto& [id, category] : manager.GetTagCategories()) {
        out << "category " << id.ToString() << " '" << category.GetName() << "' "
            << DescribeStyle(category.GetDisplayStyle());
        // With withSortNumbers false, models that differ only in the sort numbers of categories or
        // definitions give the same picture.
        if (withSortNumbers)
            out << " #" << category.GetSortNumber();
        out << "\n";
    }
    for (const auto& [id, definition] : manager.GetTagDefinitions()) {
        out << "definition " << id.ToString() << " '" << definition.GetText() << "' in "
            << definition.GetCategory().ToString();
        if (withSortNumbers)
            out << " #" << definition.GetSortNumber();
        for (const SVUUID& linked : definition.GetLinks())
            out << " ->" << linked.ToString();
        out << "\n";
    }
    for (const auto& [number, definitions] : manager.GetTagInstances()) {
        out << "instance " << number << ":";
        for (const SVUUID& id : definitions)
            out << " " << id.ToString();
        out << "\n";
    }
    // Without a text the picture covers the model alone and has no line of runs.
    if (text)
        out << "runs " << DescribeRuns(*text) << "\n";
    return out.str();
}

// The script's queries over one text, as the script answers them.
class FakeTagScript : public SVTagScript {
public:
    FakeTagScript(SVTagManager& manager, SVGalleyText& text) : mManager(manager), mText(text) {}

    std::set<std::uint16_t> GetTagNumsInRange(const SVRangeSpec& range) override
    {
        std::set<std::uint16_t> numbers;
        for (const SVTaggedRun& run : RunsOf(range))
            numbers.insert(run.tagNumber);
        return numbers;
    }
    void ClearTagNumbersInRange(const SVRangeSpec& range, const std::set<std::uint16_t>& numbers) override
    {
        // RunsOf has finished its dive before the first write, so the walk never meets runs that
        // its own writes have changed. Clearing means writing number 0 over the run.
        for (const SVTaggedRun& run : RunsOf(range)) {
            if (numbers.count(run.tagNumber) != 0)
                mManager.ApplyTagNumber({0, run.range, &mText});
        }
    }
    void ReplaceTagNumberInRange(const SVRangeSpec& range, std::uint16_t from, std::uint16_t to) override
    {
        // The list is taken before any write, so each run is judged by the number it had at the
        // start.
        for (const SVTaggedRun& run : RunsOf(range)) {
            if (run.tagNumber == from)
                mManager.ApplyTagNumber({to, run.range, &mText});
        }
    }
    std::vector<SVTaggedRun> GetTaggedRuns(const SVRangeSpec& range) override
    {
        const SVGenericRange<int> limit = mText.ResolveRange(range);
        std::vector<SVTaggedRun> runs;
        if (limit.start == kUnresolvedRangeStart)
            return runs;
        // The dive covers the whole document, not just the range, so tagged runs before the range
        // are in the result too. It ends at the first untagged run starting beyond the range's
        // end: with an end of 6, an untagged run at 6 lets it go on and one at 7 stops it, while
        // tagged runs met before that are kept.
        SVStyleDiver().PerformDive(&mText, SVDocumentRangeSpec(), [&](SVStyleRun* run, SVGalleyText*, int) {
            if (!SVTagManager::IsValidTagNumber(run->GetTagValue()))
                return run->GetRange().start > limit.end ? 1 : kDiveContinue;
            runs.push_back({run->GetTagValue(), run->GetRange()});
            return kDiveContinue;
        });
        return runs;
    }
    SVGenericRange<int> GetSceneRange(int sceneIndex) override
    {
        // An index outside the list gives the same unresolved start that GetTaggedRuns checks for,
        // instead of reading past the vector.
        if (sceneIndex < 0 || sceneIndex >= static_cast<int>(scenes.size()))
            return {kUnresolvedRangeStart, kUnresolvedRangeStart};
        return scenes[static_cast<std::size_t>(sceneIndex)];
    }

    // Filled by the test, one range per scene index; while it is empty, GetSceneRange finds no
    // scene.
    std::vector<SVGenericRange<int>> scenes;

private:
    // Unlike GetTaggedRuns, this dives through the given range only. Runs without a valid tag
    // number are dropped, so callers see tagged text alone.
    std::vector<SVTaggedRun> RunsOf(const SVRangeSpec& range)
    {
        std::vector<SVTaggedRun> runs;
        SVStyleDiver().PerformDive(&mText, range, [&](SVStyleRun* run, SVGalleyText*, int) {
            if (SVTagManager::IsValidTagNumber(run->GetTagValue()))
                runs.push_back({run->GetTagValue(), run->GetRange()});
            return kDiveContinue;
        });
        return runs;
    }

    SVTagManager& mManager;
    SVGalleyText& mText;
};

// Records the tabs the navigator was asked to show and the scripts it was asked to redraw.
class RecordingNavigator : public SVCustomNavWindowInterface {
public:
    explicit RecordingNavigator(std::vector<std::string>* log) : mLog(log) {}
    void ShowNavigatorTab(const std::string& tab, bool show, bool activate) override
    {
        // The flags add words only when true: tab "X" shown but not activated logs "show X shown",
        // and with both flags false just "show X".
        mLog->push_back("show " + tab + (show ? " shown" : "") + (activate ? " active" : ""));
    }
    void RedrawScriptText(SVTagScript&) override { mLog->push_back("redraw"); }

private:
    std::vector<std::string>* mLog;
};

// Installs a recording navigator while it lives.
class ScopedNavigator {
public:
    // The navigator keeps the address of calls, which already exists when the constructor body
    // runs. The destructor resets the instance before calls is destroyed.
    ScopedNavigator() { SVCustomNavWindowInterface::GetInstance(std::make_unique<RecordingNavigator>(&calls)); }
    ~ScopedNavigator() { SVCustomNavWindowInterface::Reset(); }
    // A copy would reset the shared instance at its own end, while the first object still counts
    // on it.
    ScopedNavigator(const ScopedNavigator&) = delete;
    ScopedNavigator& operator=(const ScopedNavigator&) = delete;
    std::vector<std::string> calls;
};

} // namespace tagtest
