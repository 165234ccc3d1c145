#pragma once

#include "core/kernel/SVUUID.h"
#include "core/streams/data/SVStructuredStream.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVAttributedString.h"
#include "model/cast/SVCastList.h"
#include "model/galleytext/text/SVAbstractParagraphRun.h"
#include "model/boards/SVSubordinateTo.h"
#include "model/runs/SVSPLink.h"
#include "model/runs/SVSPLinkObserver.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class SVGalleyText;

// The hash of a list item's id in a paragraph's link map: from 0, for each of the 16 bytes b in
// order, h ^= h * 64 + h / 4 + b + 0x9e3779b9 in 64-bit unsigned arithmetic.
struct SVSPLinkKeyHash {
    std::size_t operator()(const SVUUID& id) const noexcept;
};

// What the last drawing of a paragraph produced of one adornment.
struct SVSPAdornmentArea {
    bool drawn = false;
    bool operator==(const SVSPAdornmentArea&) const = default;
};

// A link of a paragraph as a document stored it ("Type" and "Id" of a "Link"), kept until the
// link can be resolved to a list item and written back unchanged.
struct SVSPStoredLink {
    std::string type;
    std::string id;

    bool operator==(const SVSPStoredLink&) const = default;
};

// The data of one paragraph of the script text that is not text: a scene heading's number,
// label, bookmark, title, summary, colour and cast list; a dialogue's stored alternates (their
// texts live in the script text's alternates manager, the run keeps their ids in cycle order);
// a character cue's automatic CONT'D flag; an outline paragraph's links to board list items.
// Runs are made on demand by the script text's paragraph-data manager, which moves them with the
// text. The stream form is tagged sections (structure version "pCPY"); streams older than
// version 10 hold the sequential form, which is only read.
class SVSPParagraphRun : public SVAbstractParagraphRun, public SVStructuredStream {
public:
    using Link = sv::link::SPLink<SVListItem>;
    using LinkMap = std::unordered_map<SVUUID, Link, SVSPLinkKeyHash>;
    // Called with the run and 0 as the run is destroyed; what it answers is dropped.
    using DestroyObserver = std::function<std::function<void()>(SVSPParagraphRun&, int)>;
    using LinkVisitor = std::function<void(Link&)>;

    // The structure version: the four-character code "pCPY".
    static constexpr std::int32_t kStructureVersion = 0x70435059;
    // Streams of an older version hold the sequential form.
    static constexpr std::int32_t kFirstStructuredStreamVersion = 10;

    SVSPParagraphRun();
    explicit SVSPParagraphRun(const SVGenericRange<int>& range);
    // The legacy reader's form; the summary text is taken as given.
    SVSPParagraphRun(const SVGenericRange<int>& range, const std::string& number, const std::string& label,
                     const std::string& bookmark, std::int32_t legacyValue, const std::string& summaryText,
                     const SVAttributedString& summary);
    SVSPParagraphRun(const SVSPParagraphRun& other);
    SVSPParagraphRun(SVSPParagraphRun&& other) noexcept;
    SVSPParagraphRun& operator=(const SVSPParagraphRun& other);
    SVSPParagraphRun& operator=(SVSPParagraphRun&& other) noexcept;
    ~SVSPParagraphRun() override;

    // Whether the run carries nothing a document keeps: no number, label, bookmark, summary,
    // colour, cast, alternates, user data, links or title. The legacy value, the flags, the
    // subordinate link and the current alternate do not count.
    bool IsEmpty() const override;
    // A run of another class throws std::bad_cast.
    void Assign(const SVAbstractParagraphRun& other) override;
    // Copies the data and shares the user data; the state flag, the hot adornment and the link
    // scope stay, and the cast list counts as not built.
    virtual void Assign(const SVSPParagraphRun& other);
    // Assign that takes the strings, alternate ids, adornment areas, links and destroy observer
    // from the other run, which gets this run's former strings and alternate ids.
    virtual void MoveAssign(SVSPParagraphRun& other);
    // A copy with a user-data collection of its own (undo snapshots, clipboard texts).
    SVSPParagraphRun Clone() const;

    std::list<ReadFunctor> GetReadFunctors() override;
    std::list<WriteFunctor> GetWriteFunctors() const override;
    // The tagged form for streams of version 10 or more, else the sequential form. Damaged data
    // raises "Corrupted file" and leaves the run as it was.
    void Read(SVIStream& stream) override;

    const std::string& GetNumber() const { return mNumber; }
    void SetNumber(const std::string& number) { mNumber = number; }
    const std::string& GetLabel() const { return mLabel; }
    void SetLabel(const std::string& label) { mLabel = label; }
    const std::string& GetBookmark() const { return mBookmark; }
    void SetBookmark(const std::string& bookmark) { mBookmark = bookmark; }
    std::int32_t GetLegacyValue() const { return mLegacyValue; }
    void SetLegacyValue(std::int32_t value) { mLegacyValue = value; }

    const SVAttributedString& GetTitle() const { return mTitle; }
    void SetTitle(const SVAttributedString& title) { mTitle = title; }
    const std::string& GetTitleText() const { return mTitle.GetText(); }
    void SetTitleText(const std::string& text) { mTitle = SVAttributedString(text); }

    const SVAttributedString& GetSummary() const { return mSummary; }
    // Sets the summary and its plain text.
    void SetSummary(const SVAttributedString& summary);
    void SetSummaryText(const std::string& text) { SetSummary(SVAttributedString(text)); }
    const std::string& GetSummaryText() const { return mSummary.GetText(); }
    // The stored plain text of the summary, which follows SetSummary but not SetSummaryFromText.
    const std::string& GetStoredSummaryText() const { return mSummaryText; }
    // The summary becomes the formatted text of the whole text; the stored plain text stays.
    void SetSummaryFromText(const SVGalleyText& text);

    const SVColor& GetColor() const { return mColor; }
    void SetColor(const SVColor& color) { mColor = color; }

    SVCastList GetCastList() const { return mCastList; }
    const SVCastList& GetCastListRef() const { return mCastList; }
    // The non-speaking members, in order.
    SVCastList GetNonSpeakingCast(int sortOption) const;
    void SetCastList(const SVCastList& castList) { mCastList = castList; }
    bool IsCastListBuilt() const { return mCastListBuilt; }
    void SetCastListBuilt(bool built) { mCastListBuilt = built; }
    void AddCastName(const std::string& name, const SVAttributedString& displayName, bool speaking, int sortOption);
    // The display name of the member whose name is the name upper-cased and trimmed of tabs,
    // returns and blanks; empty when there is none.
    SVAttributedString GetCastDisplayName(const std::string& name) const;
    // Gives every member of the name, upper-cased and trimmed as GetCastDisplayName takes it,
    // the display name; without one, adds the name as a non-speaking member.
    void SetCastDisplayName(const std::string& name, const SVAttributedString& displayName, int sortOption);
    // Removes the first non-speaking member of the name, ignoring case.
    void RemoveCastName(const std::string& name);
    // Re-adds the first member named exactly oldName under newName (the cast list's rename).
    void RenameCast(const std::string& oldName, const std::string& newName, int sortOption);

    SVSubordinateTo GetSubordinateTo() const { return mSubordinateTo; }
    void SetSubordinateTo(const SVSubordinateTo& subordinateTo) { mSubordinateTo = subordinateTo; }

    // The identifier of the paragraph format at the run's start.
    SVUUID GetParagraphId(const SVGalleyText& text) const;

    std::vector<std::int32_t> GetAltIds() const { return mAltIds; }
    void SwapAltIds(std::vector<std::int32_t>& ids) { mAltIds.swap(ids); }
    // Appends the id unless it is there already.
    void AddAltId(std::int32_t id);
    int GetCurrentAltIndex() const { return static_cast<int>(mCurrentAlt); }
    // Stores the position, clamped: 0 without alternates; 0..count stays; anything else
    // (negative or beyond the count) becomes count - 1.
    void SetCurrentAltIndex(int index);

    bool IsContinued() const { return mContinued; }
    void SetContinued(bool continued) { mContinued = continued; }

    LinkMap& GetLinks() { return mLinks; }
    const LinkMap& GetLinks() const { return mLinks; }
    // Adds or replaces the link to the item of that id; the link scope is dropped.
    void AddLink(const SVUUID& id, std::weak_ptr<SVSPParagraphDataOwner> text, std::int32_t kind);
    // Removes the link; the link scope is dropped.
    void RemoveLink(const SVUUID& id);
    // What follows the item of the first link for this run, as that link's text made it when the
    // links last changed (null when it follows nothing). Copies of a run follow nothing; a move
    // takes it along.
    const SVSPLinkObserver* GetLinkObserver() const { return mLinkObserver.get(); }
    void ForEachLink(const LinkVisitor& visitor);
    // The links read from a document that no list item of the script resolved, in file order.
    const std::vector<SVSPStoredLink>& GetStoredLinks() const { return mStoredLinks; }
    // Appends the link unless one with the same type and id is kept.
    void AddStoredLink(const SVSPStoredLink& link);
    void ClearStoredLinks() { mStoredLinks.clear(); }

    void SetDestroyObserver(DestroyObserver observer) { mDestroyObserver = std::move(observer); }
    bool HasDestroyObserver() const { return static_cast<bool>(mDestroyObserver); }

    // The text covered by the first link, as drawing computed it; null when not computed.
    const std::list<SVGenericRange<int>>* GetLinkScope() const { return mLinkScope.get(); }
    void SetLinkScope(std::unique_ptr<std::list<SVGenericRange<int>>> scope) { mLinkScope = std::move(scope); }
    char GetHotAdornment() const { return mHotAdornment; }
    void SetHotAdornment(char kind) { mHotAdornment = kind; }
    std::map<char, SVSPAdornmentArea>& GetAdornmentAreas() { return mAdornmentAreas; }
    const std::map<char, SVSPAdornmentArea>& GetAdornmentAreas() const { return mAdornmentAreas; }

private:
    void CopyFrom(const SVSPParagraphRun& other);
    void ReadLegacy(SVIStream& stream);
    // The fields of the stream form (the range included), from the other run.
    void TakeStreamFields(const SVSPParagraphRun& other);
    void ReadCastList(SVIStream& stream);
    void WriteCastList(SVOStream& stream) const;
    // Asks the first link's text for what follows its item (nothing without links).
    void RefreshLinkObserver();

    std::string mNumber;
    std::string mLabel;
    std::string mSummaryText;
    SVAttributedString mTitle{std::string()};
    std::string mBookmark;
    std::int32_t mLegacyValue = 0;
    SVColor mColor = SVColor::NoColor();
    bool mCastListBuilt = false;
    SVCastList mCastList;
    SVSubordinateTo mSubordinateTo;
    SVAttributedString mSummary{std::string()};
    LinkMap mLinks;
    std::vector<SVSPStoredLink> mStoredLinks;
    DestroyObserver mDestroyObserver;
    std::unique_ptr<std::list<SVGenericRange<int>>> mLinkScope;
    char mHotAdornment = 0;
    std::map<char, SVSPAdornmentArea> mAdornmentAreas;
    std::vector<std::int32_t> mAltIds;
    std::int64_t mCurrentAlt = 0;
    bool mContinued = false;
    std::unique_ptr<SVSPLinkObserver> mLinkObserver;
    // Where the last read found the user data (a scratch run's note for Read); -1 before.
    int mUserDataAt = -1;
};
