#pragma once

#include "core/kernel/SVUUID.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/text/ranges/SVRangeSpecAccessor.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/galleytext/wrapper/GalleyPageTable.h"
#include "model/galleytext/wrapper/SVGalleyFormatSteps.h"
#include "model/galleytext/wrapper/SVParagraphIDSet.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

class SVGalleyText;

// The owner of one engine document, and the engine's answers to the range-spec questions.
//
// A wrapper made with the default constructor creates its document from the process-wide engine
// globals, points the document's host-object field at itself (every procedure the program
// installs finds its text object that way) and disposes of the document when it goes. A wrapper
// over an existing document only reads and changes it: it neither claims the host field nor
// disposes of it.
//
// The stream form is the engine's keyed file format; the hooks let derived texts add their own
// data around it. Every live wrapper is counted, so that engine shut-down can check that no
// document outlives it.
//
// Nothing here takes the text lock: callers that need it hold it (main thread only).
class SVGalleyWrapper : public SVStreamObject, public SVRangeSpecAccessor {
public:
    SVGalleyWrapper();
    explicit SVGalleyWrapper(memory_ref existing);
    SVGalleyWrapper(const SVGalleyWrapper&) = delete;
    SVGalleyWrapper& operator=(const SVGalleyWrapper&) = delete;
    ~SVGalleyWrapper() override;

    // The wrapper that owns an engine document (its host-object field), or null.
    static SVGalleyWrapper* GetHostWrapper(const galley_rec* doc);
    static SVGalleyWrapper* GetHostWrapper(memory_ref doc);
    // This wrapper as the text object it is part of, or null: what a dynamic_cast to
    // SVGalleyText answers, without the search through the class graph that the engine's
    // procedures would pay on every call.
    virtual SVGalleyText* AsGalleyText() { return nullptr; }

    // Two texts are the same record when these compare equal.
    memory_ref GetGalleyRef() const { return mDoc; }
    bool OwnsGalleyRef() const { return mOwned; }
    // UTF-16 units of the text, paragraph marks included: the document's end offset.
    int GetTextSize() const;

    // Engine bytes between the hooks: WillWrite, the document, WriteExtraData, DidWrite (reading
    // mirrors it). A failed engine read or write raises SVFileException with the engine's code;
    // after a failed read the document keeps what was read and stays usable.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // Replaces this text's content by a copy of the other's, through their stream forms.
    virtual void CopyFrom(const SVGalleyWrapper& other);

    // The paragraph identities in use in this text. Nil identities are never kept.
    void RegisterParagraphID(const SVUUID& id);
    void UnregisterParagraphID(const SVUUID& id);
    bool IsParagraphIDRegistered(const SVUUID& id) const;
    // Makes room for that many more identities at once, as a text read paragraph by paragraph
    // registers one for each.
    void ReserveParagraphIDs(std::size_t more);
    std::size_t GetParagraphIDCount() const { return mParagraphIDs.Size(); }
    // Forgets every identity, as a text whose paragraph formats are all replaced does.
    void ForgetParagraphIDs() { mParagraphIDs = SVParagraphIDSet(); }
    // Gives the paragraph format an identity no paragraph of this text carries, and keeps it.
    void AssignUniqueParagraphID(par_info& par);
    // The identity a paragraph format carries.
    static SVUUID GetParagraphID(const par_info& par);
    static void SetParagraphID(par_info& par, const SVUUID& id);

    // The steps a text object of a kind adds to the format procedures of its document (null
    // when none). A text that installs them takes them away before it is torn down.
    SVGalleyFormatSteps* GetFormatSteps() const { return mFormatSteps.get(); }
    void SetFormatSteps(std::unique_ptr<SVGalleyFormatSteps> steps) { mFormatSteps = std::move(steps); }

    // The pages of the laid-out text, brought up to date (the text laid out as needed; the
    // table is made again only after layout changed the lines).
    const GalleyPageTable& GetPageTable() const;

protected:
    virtual void WillWrite(SVOStream& stream) const;
    virtual void DidWrite(SVOStream& stream) const;
    virtual void WriteExtraData(SVOStream& stream) const;
    virtual void WillRead(SVIStream& stream);
    virtual void DidRead(SVIStream& stream);
    virtual void ReadExtraData(SVIStream& stream);

    SVGenericRange<int> ImpGetParagraphRange(int offset) const override;
    SVGenericRange<int> ImpGetParagraphRange(const SVUUID& id) const override;
    SVGenericRange<int> ImpGetWordRange(int offset) const override;
    SVGenericRange<int> ImpGetLineRange(int offset) const override;
    SVGenericRange<int> ImpGetPageRange(int page) const override;
    SVGenericRange<int> ImpGetSelectionRange() const override;
    SVGenericRange<int> ImpGetDocumentRange() const override;
    int ImpGetPosition(const SVPositionSpec& position) const override;
    int ImpGetOffsetAtPoint(const SVGenericPoint<int>& point) const override;
    int ImpGetAnchor() const override;
    SVGenericRange<int> ImpGetVisibleRange() const override;
    char16_t ImpGetCharacter(int offset) const override;

private:
    // The bounds an engine finder gives around an offset from 0 to the text size; unresolved
    // for any other offset.
    template <class Find>
    SVGenericRange<int> BoundsAt(int offset, Find&& find) const;

    GalleyEngine::LiveWrapper mLive; // counts this wrapper while it lives
    memory_ref mDoc = nullptr;
    bool mOwned = false;
    SVParagraphIDSet mParagraphIDs;
    mutable GalleyPageTable mPages;
    std::unique_ptr<SVGalleyFormatSteps> mFormatSteps;
};
