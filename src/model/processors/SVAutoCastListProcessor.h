#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/notify/SVObserver.h"
#include "model/elements/SVTextProcessor.h"

#include <string>
#include <vector>

class SVNotification;
class SVScript;
class SVSPText;

// Keeps every Cast List paragraph of a script equal to the cast of its scene, written
// "(NAME, NAME)" in the order of the script's cast-list sort option. Edits, changed scene
// properties and a changed sort order mark whole scenes dirty, but only scenes that hold a Cast
// List paragraph; the periodic step (twice a second, not while the writer types, only while the
// script text is active and its scene list is current) rewrites the Cast List paragraphs of the
// dirty scenes, each rewrite its own undo step. Nothing is marked dirty while the text's undo
// manager undoes or redoes, so undoing a rewrite is not rewritten again and redo stays possible.
// Owned by the script; main thread only.
class SVAutoCastListProcessor : public SVTextProcessor, public SVObserver {
public:
    static constexpr double kRate = 2.0;
    static constexpr int kBudget = 20000;
    static constexpr int kRewriteActionID = 17;
    static constexpr char kCastListElement[] = "Cast List";

    explicit SVAutoCastListProcessor(SVScript& script);
    ~SVAutoCastListProcessor() override;

    void Notify(const SVNotification& notification) override;

    // False without scenes or without any Cast List paragraph; otherwise the base's answer.
    bool HasPendingWork() const override;
    // Widens the range to the scenes it meets and queues it when they hold a Cast List paragraph;
    // nothing while processing, before the script is loaded, without scenes, or while the text's
    // undo manager undoes or redoes.
    void AddDirtyRange(const SVGenericRange<int>& range, bool priority) override;
    // Rewrites the Cast List paragraphs from the scene heading before the range's start through
    // the range's paragraphs.
    void ProcessRange(const SVGenericRange<int>& range, std::vector<SVGenericRange<int>>* deferred) override;
    int GetBudget() const override { return kBudget; }
    // The base's step, only while the script text is active and the scene list is current.
    void Step(int budget) override;

    // The first Cast List paragraph at or after the range's start that starts at or before its
    // end; -1 when none (or without a Cast List element).
    int FindCastListParagraph(const SVGenericRange<int>& range) const;
    // The Scene Heading paragraph's last offset when the paragraph at the offset is one, else the
    // backward search for the Scene Heading style from the offset.
    int GetSceneHeadingBefore(int offset) const;
    // "(" + the scene's cast names in the sort option's order, joined by ", ", + ")"; empty when
    // the scene has no names.
    std::string BuildCastListText(int offset) const;
    // Replaces the paragraph's text (its mark stays) by the text unless they are equal ignoring
    // case; the selection stays on the same characters. Answers how many UTF-16 units the
    // paragraph grew by (negative when it shrank).
    int UpdateCastListParagraph(int offset, const std::string& text);

private:
    bool IsUndoingOrRedoing() const;

    SVScript& mScript;
    SVSPText* mScriptText;
};
