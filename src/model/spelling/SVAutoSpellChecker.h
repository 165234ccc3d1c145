#pragma once

#include "model/spelling/SVSpellCheckProcessor.h"

#include <memory>
#include <string>

class SVSubject;

// The as-you-type checker of one text pane: the spell-check processor bound to a text (not owned;
// none while detached) and fed by notifications: "Invalidate Range" from its text (unless it
// comes from a manager that another checker holds), "Spelling Options Changed" from anyone (the
// whole text with priority), "Update Spelling Cache" on its manager's own centre. It offers the
// ignore, learn and find operations of the pane's spelling menu.
//
// Every registration, the manager's centre's too, ends with the checker.
class SVAutoSpellChecker : public SVSpellCheckProcessor {
public:
    SVAutoSpellChecker(SVTextInterface* text, std::shared_ptr<SVGalleyTextSpellMgr> manager);
    ~SVAutoSpellChecker() override;

    void Notify(const SVNotification& notification) override;

    // The selection's occurrence is not reported again; the visible text is checked again first.
    void IgnoreSelectedOccurrence();
    void IgnoreOccurrence(const SVGenericRange<int>& range);
    void IgnoreAll(const std::string& word);
    // The text of the range ignored throughout the document, or learned.
    void IgnoreAllAt(const SVGenericRange<int>& range);
    void LearnAt(const SVGenericRange<int>& range);
    void ResetContext();
    SVSpellResult FindNextMisspelling(const SVGenericRange<int>& range);

    SVTextInterface* GetText() const { return GetTextInterface(); }
    // Binds the checker to another text (or to none); a new text is queued whole.
    void SetText(SVTextInterface* text);

private:
    // Takes "Invalidate Range" from the text only.
    void ListenTo(SVTextInterface* text);
    void InvalidateVisible();
    std::string TextOf(const SVGenericRange<int>& range) const;

    // Leaves the manager's private centre when the checker ends.
    class CacheRegistration {
    public:
        CacheRegistration(SVGalleyTextSpellMgr* manager, SVObserver* observer);
        ~CacheRegistration();
        CacheRegistration(const CacheRegistration&) = delete;
        CacheRegistration& operator=(const CacheRegistration&) = delete;

    private:
        SVGalleyTextSpellMgr* mManager;
        SVObserver* mObserver;
    };

    SVSubject* mSender = nullptr;
    CacheRegistration mCacheRegistration;
};
