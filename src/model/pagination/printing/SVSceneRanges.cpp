/*
 * Turns the scene range text of a print job into page labels in three steps: the text is split
 * into tokens, the tokens become scene names, and the names select the scenes whose pages are
 * collected. NamedScenes does this on numbers and names read once for a whole list, while
 * GetSceneLabel and SceneMatchesToken answer for a single scene and read the list again. Names,
 * not list positions, pass between the steps, so scenes sharing a number are selected together.
 * StorePrintRange is the entry for a confirmed panel and changes the spec only once the range is
 * known.
 */
#include "model/pagination/printing/SVSceneRanges.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/print/SVPrintSpec.h"
#include "core/strings/SVStringLookup.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/script/SVScript.h"

#include <algorithm>
#include <unordered_set>

namespace {

// The two halves of the message around the quoted scene range text.
constexpr int kNoSceneString = 65033;
constexpr int kNoSceneEndString = 65034;

// The scenes of one conversion with their number texts and names, each read once: a scene's
// number is a read of the text, and naming a scene asks for every other scene's number.
class NamedScenes {
public:
    // All numbers are gathered before the first name is made, since a later scene's number can
    // take a position name away. With the numbers "1", none, "2", none, the second scene gets no
    // name because "2" is used, and the fourth is named "4".
    explicit NamedScenes(const sv::SceneList& scenes) : mScenes(scenes) {
        mNumbers.reserve(scenes.size());
        for (const SVScene& scene : scenes) {
            mNumbers.push_back(scene.GetSceneNumber());
            if (!mNumbers.back().empty())
                mUsedNumbers.insert(mNumbers.back());
        }
        mLabels.reserve(scenes.size());
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            if (!mNumbers[i].empty()) {
                mLabels.push_back(mNumbers[i]);
            } else {
                std::string position = std::to_string(i + 1);
                mLabels.push_back(IsNumberUsed(position) ? std::string() : std::move(position));
            }
        }
    }

    std::size_t Count() const { return mScenes.size(); }
    const SVScene& Scene(std::size_t i) const { return mScenes[i]; }
    const std::string& Label(std::size_t i) const { return mLabels[i]; }
    bool IsNumberUsed(const std::string& text) const { return mUsedNumbers.count(text) != 0; }

    // A scene's own number wins over a position name. SplitRangeText drops empty pieces, so a
    // token from it never equals the empty number of an unnumbered scene.
    bool Matches(std::size_t i, const std::string& token) const {
        if (mNumbers[i] == token)
            return true;
        if (IsNumberUsed(token))
            return false;
        return !mLabels[i].empty() && mLabels[i] == token;
    }

    // Searches for the first end from the front and for the last end from the back, so that scenes
    // repeating a number all fall inside. With the numbers 1, 2, 2, 3 the range 2 to 2 covers both
    // middle scenes. Count() stands for "not found".
    void AppendRange(const std::string& first, const std::string& last, std::vector<std::string>& labels) const {
        const std::size_t none = Count();
        std::size_t from = none;
        for (std::size_t i = 0; i < Count() && from == none; ++i)
            if (Matches(i, first))
                from = i;
        std::size_t to = none;
        // The index is unsigned: testing before the decrement lets the body see index 0 and still
        // ends the loop there.
        for (std::size_t i = Count(); i-- > 0 && to == none;)
            if (Matches(i, last))
                to = i;
        if (from == none && to == none)
            return;
        if (from == none)
            from = to;
        if (to == none)
            to = from;
        // The ends may come in either order: "5-3" on scenes numbered from 1 finds indexes 4 and 2
        // and adds the names 3, 4, 5.
        for (std::size_t i = std::min(from, to); i <= std::max(from, to); ++i)
            AppendLabel(i, labels);
    }

    void AppendTokens(const std::vector<std::string>& tokens, std::vector<std::string>& labels) const {
        for (const std::string& token : tokens) {
            // "7-" and "-7" leave one piece and are treated as a single scene; "1-4-9" leaves
            // three, of which the first and last are used.
            const std::vector<std::string> pieces = sv::SplitRangeText(token, "-");
            if (pieces.size() == 1) {
                for (std::size_t i = 0; i < Count(); ++i)
                    if (Matches(i, pieces.front())) {
                        labels.push_back(pieces.front());
                        // One name is enough even when several scenes share the number, because
                        // Pages selects by name and finds them all.
                        break;
                    }
            } else if (pieces.size() > 1) {
                AppendRange(pieces.front(), pieces.back(), labels);
            }
        }
    }

    // The set keeps a page shared by neighbouring scenes once: pages 3, 4 and pages 4, 5 give 3,
    // 4, 5. Its order is that of text, so "10" comes before "2".
    std::set<std::string> Pages(const std::vector<std::string>& sceneLabels) const {
        const std::unordered_set<std::string> wanted(sceneLabels.begin(), sceneLabels.end());
        std::set<std::string> pages;
        for (std::size_t i = 0; i < Count(); ++i)
            if (!mLabels[i].empty() && wanted.count(mLabels[i]) != 0)
                pages.merge(mScenes[i].GetPageLabels());
        return pages;
    }

private:
    // A scene without a name lying inside a matched range adds nothing: an empty name would
    // select every other scene without one.
    void AppendLabel(std::size_t i, std::vector<std::string>& labels) const {
        if (!mLabels[i].empty())
            labels.push_back(mLabels[i]);
    }

    // Held by reference, so the list must outlive this object.
    const sv::SceneList& mScenes;
    // mNumbers and mLabels run parallel to mScenes, index by index; an empty entry means no number
    // or no name.
    std::vector<std::string> mNumbers;
    std::vector<std::string> mLabels;
    std::unordered_set<std::string> mUsedNumbers;
};

} // namespace

namespace sv {

std::vector<std::string> SplitRangeText(const std::string& text, const std::string& delimiters) {
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : text) {
        // Blanks are dropped before the delimiter test, so a blank never separates pieces, even
        // when it is among the delimiters: "1 2,3" gives "12" and "3".
        if (c == ' ')
            continue;
        if (delimiters.find(c) != std::string::npos) {
            if (!piece.empty())
                pieces.push_back(std::move(piece));
            // A moved-from string has no specified content, so it is emptied before the next piece
            // is gathered.
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty())
        pieces.push_back(std::move(piece));
    return pieces;
}

SceneList GetSceneList(SVScript& script) {
    if (script.IsSceneListStale())
        script.BuildSceneList();
    return SceneList(script.ScenesBegin(), script.ScenesEnd());
}

// Follows the same naming rule as the NamedScenes constructor; the two must change together, or a
// scene would have different names depending on the path taken.
std::string GetSceneLabel(const SVScene& scene, const SceneList& scenes) {
    const std::string number = scene.GetSceneNumber();
    if (!number.empty())
        return number;
    const auto found = std::find(scenes.begin(), scenes.end(), scene);
    if (found == scenes.end())
        return {};
    const std::string position = std::to_string(found - scenes.begin() + 1);
    return IsSceneNumberUsed(position, scenes) ? std::string() : position;
}

bool IsSceneNumberUsed(const std::string& text, const SceneList& scenes) {
    return std::any_of(scenes.begin(), scenes.end(),
                       [&text](const SVScene& scene) { return scene.GetSceneNumber() == text; });
}

// The single-scene counterpart of NamedScenes::Matches, which must keep giving the same answer.
bool SceneMatchesToken(const SVScene& scene, const std::string& token, const SceneList& scenes) {
    if (scene.GetSceneNumber() == token)
        return true;
    if (IsSceneNumberUsed(token, scenes))
        return false;
    const std::string label = GetSceneLabel(scene, scenes);
    return !label.empty() && label == token;
}

std::vector<std::string> ExpandSceneTokens(const std::vector<std::string>& tokens, const SceneList& scenes) {
    std::vector<std::string> labels;
    NamedScenes(scenes).AppendTokens(tokens, labels);
    return labels;
}

std::vector<std::string> ExpandSceneRange(const std::string& first, const std::string& last, const SceneList& scenes) {
    std::vector<std::string> labels;
    NamedScenes(scenes).AppendRange(first, last, labels);
    return labels;
}

std::set<std::string> CollectScenePages(const std::vector<std::string>& sceneLabels, const SceneList& scenes) {
    return NamedScenes(scenes).Pages(sceneLabels);
}

std::optional<std::string> ScenesToPageRange(const std::string& text, SVScript& script) {
    if (text.find_first_not_of(' ') == std::string::npos)
        return std::string();
    const SceneList scenes = GetSceneList(script);
    const NamedScenes named(scenes);
    std::vector<std::string> labels;
    named.AppendTokens(SplitRangeText(text, ", "), labels);
    const std::set<std::string> pages = named.Pages(labels);
    // Reached also by a text such as ",", which is not blank but holds no tokens.
    if (pages.empty())
        return std::nullopt;
    std::string range;
    for (const std::string& page : pages) {
        if (!range.empty())
            range += ',';
        range += page;
    }
    return range;
}

std::string GetNoSceneMessage(const std::string& text) {
    return GetStringResourceText(kNoSceneString) + "\"" + text + "\"" + GetStringResourceText(kNoSceneEndString);
}

bool StorePrintRange(SVPrintSpec& spec, bool scenes, const std::string& text, SVScript& script) {
    if (!scenes) {
        spec.SetPageRange(text);
        return true;
    }
    const std::optional<std::string> range = ScenesToPageRange(text, script);
    // Only a missing range refuses the job. A blank text gives an empty range, which is present
    // and is stored below.
    if (!range) {
        ShowAlert(GetNoSceneMessage(text), std::string(), kAlertOK);
        return false;
    }
    spec.SetPageRange(*range);
    return true;
}

std::string GetSelectedRevisionName(SVRevisionMgr& revisions) {
    const int active = revisions.GetActiveRevisionIndex();
    // A negative index counts as the first set. With active 1 and full -1 the result is index 1;
    // with active 2 and full 4 it is 4.
    const int full = std::max(revisions.GetLastFullRevisionIndex(), 0);
    return revisions.GetRevisions()[static_cast<std::size_t>(std::max(active, full))].GetName();
}

} // namespace sv
