#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVUUID.h"
#include "core/services/notify/SVObserver.h"
#include "model/elements/SVSceneNumberMgr.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/runs/SVSPParagraphDataOwner.h"
#include "model/pagination/locks/SVLockedPageOwner.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class SVElement;
class SVElementList;
class SVLockedPageMgr;
class SVRevisionMgr;
class SVRangeSpec;
class SVSPParagraphDataMgr;
class SVSPTextOwner;

// The text of one script: a paginated text whose paragraphs carry elements (their style
// sheets), owned by its script through a shared pointer and reaching it only through the narrow
// SVSPTextOwner. Script editing operations are methods of this class.
class SVSPText : public SVMultiPageText, public SVObserver, public SVLockedPageOwner, public SVSPParagraphDataOwner {
public:
    // Pasteboard types the script text takes besides those of the base text ("public.rtf" is
    // declined). The platform turns them into MIME names of its own.
    static constexpr char kItemBoxType[] = "example.scrivora.item.box";
    static constexpr char kScrapTagsType[] = "example.scrivora.scrap.galley.tags";
    static constexpr char kTextType[] = "example.scrivora.text";
    static constexpr char kDeclinedType[] = "public.rtf";

    // The dual dialogue opened for editing in place; a range start of 0x7fffffff means none.
    struct DualDialogueInEdit {
        SVGenericRange<int> range{0x7fffffff, 0, false};
        bool flag = false;
        std::uint8_t state = 0;
        SVSPText* owner = nullptr;
        SVUUID id{SVUUID::Nil()};
    };

    // The owner is never null in a constructed text.
    SVSPText(SVSPTextOwner* owner, std::uint64_t options);
    SVSPText(const SVSPText&) = delete;
    SVSPText& operator=(const SVSPText&) = delete;
    ~SVSPText() override;

    SVSPTextOwner* GetScript() const { return mOwner; }
    void SetScript(SVSPTextOwner* owner) { mOwner = owner; }
    SVElementList& GetElementList() const;

    // The script's element of the paragraph at the spec (by its style sheet), or null.
    SVElement* GetElementPtrAt(const SVRangeSpec& range) const;
    // A copy of it; the default element when the paragraph's style matches none.
    SVElement GetElementAt(const SVRangeSpec& range) const;
    // Its class type, 0 when none.
    int GetElementTypeAt(const SVRangeSpec& range) const;
    // Its effective class type, 0 when none.
    int GetEffectiveElementTypeAt(const SVRangeSpec& range) const;
    // Applies the first element of the class type through the script (last two flags false).
    void ApplyElementByType(int type, const SVRangeSpec& range, bool silent, bool keepBreakChars);

    // ---- dual dialogues in edit ----

    const DualDialogueInEdit& GetDDInEdit() const { return mDDInEdit; }
    bool HasDDInEdit() const { return mDDInEdit.range.start != 0x7fffffff; }
    // Closes the dual dialogue open for editing while closing is allowed (nothing while none is
    // in edit).
    void CloseDDsInEdit() override;
    void PushCloseDDsInEditAllowed(bool allowed) { mCloseAllowed.push_back(allowed); }
    // The bottom entry stays.
    void PopCloseDDsInEditAllowed();
    bool IsCloseDDsInEditAllowed() const { return mCloseAllowed.back(); }

    // ---- locked pages, revisions, page labels ----

    // The locked pages of the root text: those of the text this one is a second view of, else
    // its own.
    SVLockedPageMgr& GetLockedPageMgr() const;
    bool HasLockedPages() const;
    SVRevisionMgr& GetRevisionMgr() const { return *mRevisionMgr; }
    // The text this one is a second view of (null for the root text).
    SVSPText* GetLinkedUnder() const { return mLinkedUnder; }
    void SetLinkedUnder(SVSPText* root) { mLinkedUnder = root; }

    int GetRevisionLevelInRange(const SVGenericRange<int>& range) const override;
    int GetRevisionID(int listIndex) const override;
    int GetRevisionIndexOfID(int id) const override;

    // With locked pages, the index of the page carrying the label (the page count when none
    // does). Otherwise the label must be a number, read whole: the number less the page-number
    // offset less one, at least 0; -1 for a label with text after its number, a label that is no
    // number, or an index not below the page count.
    int GetPageIndex(const std::string& label) const;
    // With locked pages, whether the page's label has text after its number ("12A").
    bool IsInsertedPage(int pageIndex) const;

    // ---- display ----

    bool GetNeedsRedisplay() const { return mNeedsRedisplay; }
    void SetNeedsRedisplay(bool needs) { mNeedsRedisplay = needs; }
    const SVElement* GetElementBeforeDeletion() const { return mElementBeforeDeletion; }
    void SetElementBeforeDeletion(const SVElement* element) { mElementBeforeDeletion = element; }

    void Notify(const SVNotification& notification) override;

    // ---- paragraph runs ----

    SVSPParagraphDataMgr* GetScriptParagraphDataMgr() const { return mParagraphDataMgr.get(); }
    SVSceneNumberMgr& GetSceneNumberMgr() { return mSceneNumberMgr; }
    // The shared pointer its script holds, kept weakly for the links of the runs.
    void SetSelf(const std::shared_ptr<SVSPText>& self) { mSelf = self; }
    std::weak_ptr<SVSPParagraphDataOwner> GetWeakOwner() const { return mSelf; }

    // ---- SVSPParagraphDataOwner ----
    bool HasScript() const override { return mOwner != nullptr; }
    SVListItem* FindListItem(const SVUUID& id) const override;
    // The script keeps no list-item syncer: nothing is queued.
    void ScheduleListItemSync(const SVUUID&) override {}
    // Script notes and alternates join the text with their managers; until then there are none.
    void DeleteScriptNotesInRange(const SVGenericRange<int>&) override {}
    void RemoveAlt(int) override {}
    const SVElement* GetParagraphElement(int offset) const override;
    int GetCastListSortOption() const override;
    // The outline text is shown with the outline display of the text; nothing is hidden here.
    void DisplayHiddenText() override {}
    int GetSceneNumberScheme() const override { return mSceneNumberMgr.GetNumberScheme(); }

private:
    SVSPTextOwner* mOwner;
    std::int32_t mPendingHeaderPage = -1;
    std::int32_t mPendingFooterPage = -1;
    DualDialogueInEdit mDDInEdit;
    std::deque<bool> mCloseAllowed{true};
    const SVElement* mElementBeforeDeletion = nullptr;
    bool mNeedsRedisplay = true;
    std::shared_ptr<SVRevisionMgr> mRevisionMgr;
    std::unique_ptr<SVLockedPageMgr> mLockedPageMgr;
    SVSPText* mLinkedUnder = nullptr;
    SVSceneNumberMgr mSceneNumberMgr;
    std::shared_ptr<SVSPParagraphDataMgr> mParagraphDataMgr;
    std::weak_ptr<SVSPText> mSelf;
};
