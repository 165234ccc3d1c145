#pragma once

#include "core/kernel/SVUUID.h"
#include "core/services/documents/SVWriter.h"
#include "core/streams/objects/SVNameObject.h"
#include "core/text/colors/SVColor.h"

#include <boost/date_time/posix_time/ptime.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class SVGalleyText;
class SVRangeSpec;
class SVSPText;

// One script note: a remark anchored to a stretch of the script text (the anchor is kept by the
// text's note runs, not here), with a rich-text body, a type, a colour, a title, its times and the
// writer who changed it last. Its name as a named object is its title; the stored class key is
// "SVScriptNote".
//
// A copy shares the source's body text. The order, page and scene number are derived values the
// note manager rewrites when it renumbers; they are never stored.
//
// The four edit operations (SetTitle, SetBody, SetColor, SetType) pass a delegate token on the
// script text, record one script-level undo step and announce the change; the plain setters do
// none of that.
class SVScriptNote : public SVNameObject {
public:
    using Time = boost::posix_time::ptime;

    static constexpr char kClassKey[] = "SVScriptNote";
    // The stream version from which the ID is part of the stored form.
    static constexpr std::int32_t kIDStreamVersion = 12;

    // Undo kinds of the four edits, and their data kinds.
    static constexpr int kUndoBody = 1024;
    static constexpr int kUndoTitle = 1025;
    static constexpr int kUndoColor = 1026;
    static constexpr int kUndoType = 1027;

    SVScriptNote();
    explicit SVScriptNote(int id);
    SVScriptNote(const SVScriptNote& other);
    SVScriptNote& operator=(const SVScriptNote& other);
    ~SVScriptNote() override;

    // The stored form: class key, ID (from stream version 12), body as a nested object, colour,
    // type, title, marker ID, legacy flag as an int32. Reading gives the note a new empty body
    // first; a stream that ends early raises "Corrupted file" with the fields read so far kept.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;
    // The title; setting it also stamps the modification time.
    std::string GetName() const override { return mTitle; }
    void SetName(std::string title) override;

    // ---- plain accessors ----
    int GetID() const { return mID; }
    void SetID(int id) { mID = id; }
    const SVUUID& GetRefID() const { return mRefID; }
    void SetRefID(const SVUUID& id) { mRefID = id; }
    const SVUUID& GetParentID() const { return mParentID; }
    void SetParentID(const SVUUID& id) { mParentID = id; }
    bool HasParent() const { return !mParentID.is_nil(); }
    int GetOrder() const { return mOrder; }
    void SetOrder(int order) { mOrder = order; }
    bool IsPlaced() const { return mOrder != -1; }
    const std::string& GetPageNumber() const { return mPageNumber; }
    void SetPageNumber(std::string text) { mPageNumber = std::move(text); }
    const std::string& GetSceneNumber() const { return mSceneNumber; }
    void SetSceneNumber(std::string text) { mSceneNumber = std::move(text); }

    SVGalleyText* GetBody() const { return mBody.get(); }
    const std::shared_ptr<SVGalleyText>& GetSharedBody() const { return mBody; }
    // Copies the text into the body and stamps the modification time.
    void SetBodyText(const SVGalleyText& text);
    // Stamps the modification time and inserts the plain text into the body at the range.
    void InsertBodyText(const std::string& text, const SVRangeSpec& range, bool drawNow, bool scrollToCaret);
    void Touch();

    const Time& GetCreated() const { return mCreated; }
    void SetCreated(const Time& time) { mCreated = time; }
    const Time& GetModified() const { return mModified; }
    void SetModified(const Time& time) { mModified = time; }
    // The time in local time as "%m/%d/%y, %I:%M %p" without the hour's leading zero; empty for
    // a time that cannot be formatted.
    std::string GetCreatedTimeText() const;
    std::string GetModifiedTimeText() const;

    const SVColor& GetColor() const { return mColor; }
    // Stamps the modification time and replaces the colour.
    void SetColorValue(const SVColor& color);
    const std::string& GetType() const { return mType; }
    // Replaces the type and stamps the modification time.
    void SetTypeValue(const std::string& type);
    int GetMarkerID() const { return mMarkerID; }
    void SetMarkerID(int id) { mMarkerID = id; }
    bool GetLegacyFlag() const { return mLegacyFlag; }
    void SetLegacyFlag(bool flag) { mLegacyFlag = flag; }
    const SVWriter& GetWriter() const { return mWriter; }
    void SetWriter(const SVWriter& writer) { mWriter = writer; }

    // ---- edits by a writer (token, undo step, "Script Note Data Updated") ----

    // Trims tab, carriage return and blank from both ends of the title in place; no change when
    // it is the title already and the writer is the current writer. "ChangeScriptNoteTitle".
    bool SetTitle(SVSPText& text, std::string& title, const SVWriter& writer);
    // No change when the text is the body itself. "ChangeScriptNoteBody".
    bool SetBody(SVSPText& text, SVGalleyText& body, const SVWriter& writer);
    // No change for the colour the note has; the colour becomes the default of new notes.
    // "ChangeScriptNoteColor".
    bool SetColor(SVSPText& text, const SVWriter& writer, SVColor color);
    // The type joins the manager's type names and becomes the default of new notes.
    // "ChangeScriptNoteType".
    bool SetType(SVSPText& text, const std::string& type, const SVWriter& writer);

    // Whether another writer than the one of the ID holds the note's collaboration lock (the
    // text's command delegate names the holder's writer ID). The four edits refuse such a note.
    static bool IsLockedByOther(const SVSPText& text, int id, const std::string& writerID);

    // The current UTC time.
    static Time Now();

private:
    // Opens the undo step of the kind on the text's script, hands it the note's ID, runs the
    // change, stamps the writer and the time, and announces the note.
    void RecordEdit(SVSPText& text, int undoKind, const SVWriter& writer, const std::function<void()>& change);

    int mID = -1;
    SVUUID mRefID;
    SVUUID mParentID{SVUUID::Nil()};
    int mOrder = -1;
    std::string mPageNumber;
    std::string mSceneNumber;
    std::shared_ptr<SVGalleyText> mBody;
    Time mCreated;
    Time mModified;
    SVColor mColor;
    std::string mType;
    std::string mTitle;
    int mMarkerID = 0;
    bool mLegacyFlag = false;
    SVWriter mWriter;
};
