#pragma once

#include "model/galleytext/wrapper/SVParagraphIDSet.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include <functional>
#include <memory>
#include <vector>

class SVChangeTracker;
class SVElement;
class SVFontDesc;
class SVScript;
class SVSPParagraphRun;
class SVSPText;
class SVTrackChangeMarkups;
struct SVTextAppendedFormatsKept;
class SVWriterManager;
class SVXMLTemporaryFormats;

// The paragraph list of the script text: the script's own readers of "Paragraph", "Text",
// "Alts", "SceneProperties", "Links" and "Link" (tab stops are not read into the script) and its
// paragraph writer; every other name goes to the common list. Paragraph formats follow the
// script's elements, and tracked-change marks resolve through the script's markup table and the
// text's change tracker.
class SVSPXMLText : public SVXMLText {
public:
    // Hands the tag data of a paragraph's user data to the script's tag manager, once the
    // paragraph is read (the tag data part of the format sets it up).
    using UserDataReader = std::function<void(SVScript& script, SVSPParagraphRun& run)>;

    // Texts nest inside embedded objects (a dual dialogue in an omitted scene, ...) at most this
    // deep; an object whose text would lie deeper is skipped.
    static constexpr int kMaxEmbedDepth = 4;

    SVSPXMLText(SVXML& xml, SVSPText& text, SVScript& script);
    // The list of a text nested in an object of the outer list's text: one level deeper, its
    // marks resolving through the outer list's markup table.
    SVSPXMLText(SVXML& xml, SVSPText& text, SVScript& script, const SVSPXMLText& outer);
    ~SVSPXMLText() override;

    std::unique_ptr<SVXMLNodeReader> CreateReader() override;
    std::unique_ptr<SVXMLParagraphNodeWriter> CreateWriter(const SVGenericRange<int>& paragraph) override;

    SVSPText& GetScriptText() const { return mScriptText; }
    SVScript& GetScript() const { return mScript; }
    // The document's text, where the objects this list's text is nested in lie.
    SVGalleyText& GetAnchorText() const override;
    SVTrackChangeMarkups& GetMarkups() const;
    // The text's change tracker, which lists the writers the marks name; null without one.
    SVChangeTracker* GetChangeTracker() const;

    // The start of the paragraph being read (the text's last one).
    int GetReadParagraphStart() const;
    // The paragraph run of the paragraph being read, made over the paragraph when it has none;
    // null without a paragraph-data manager.
    SVSPParagraphRun* GetOrCreateReadParagraphRun();

    // The element of the paragraph being read, whose font its runs start from; null before the
    // first paragraph.
    const SVElement* GetReadElement() const { return mReadElement; }
    void SetReadElement(const SVElement* element)
    {
        mReadElement = element;
        mPlainRunFontFound = false;
    }

    // The font of the runs without attributes of the element being read, kept for each element
    // while its font stays: the element's font with every tracked field defined and clear, what each
    // such run's reader would make of it. Null while the element's runs start from the default
    // description, and when the runs keep no shared font. Found once for each paragraph: the
    // read changes no element while it reads a paragraph's runs.
    const SVFontDesc* GetPlainRunFont();
    // Whether runs without attributes share the font kept for them (on by default); off, each run
    // makes its own.
    void SetSharingRunFonts(bool on)
    {
        mSharingRunFonts = on;
        mPlainRunFontFound = false;
    }
    // Whether the lists of the objects read into this text's objects at one depth keep those
    // fonts in one store, for the whole read, instead of each finding them again (on by default).
    // Set on the document's list before the read; the nested lists follow it.
    void SetSharingObjectRunFonts(bool on) { mSharingObjectRunFonts = on; }
    bool IsSharingObjectRunFonts() const { return mSharingObjectRunFonts; }

    // The element of the paragraph read before the one being read.
    const SVElement* GetPreviousElement() const { return mPreviousElement; }
    void SetPreviousElement(const SVElement* element) { mPreviousElement = element; }

    // Whether the last character the readers put in carries a tracked mark: the break of the
    // next paragraph, which takes that character's format, then needs its own marks set.
    bool IsLastCharacterMarked() const { return mLastMarked; }
    void SetLastCharacterMarked(bool marked) { mLastMarked = marked; }

    // 0 for the document's own text, one more for each object the text is nested in.
    int GetEmbedDepth() const { return mOuter ? mOuter->GetEmbedDepth() + 1 : 0; }

    // The element of a paragraph whose "Type" names none, where the version's own fallbacks do
    // not apply; null for the Action element.
    const SVElement* GetFallbackElement() const { return mFallbackElement; }
    void SetFallbackElement(const SVElement* element) { mFallbackElement = element; }

    // The formats the temporary scripts of the objects read into this text or written from it
    // start from, kept for the whole read or write.
    SVXMLTemporaryFormats& GetTemporaryFormats();

    // The formats the reads of the objects' texts kept, for the next object's read: the
    // temporary texts start from the same formats (SVXMLText::SetSharedAppendedFormats). Kept by
    // the document's own list for the whole read.
    SVTextAppendedFormatsKept& GetObjectAppendedFormats() const;
    // Whether the objects' reads share what they kept so (on by default); off, each object's read
    // keeps its own formats alone. Set on the document's list before the read.
    void SetSharingObjectFormats(bool on) { mSharingObjectFormats = on; }
    bool IsSharingObjectFormats() const { return mSharingObjectFormats; }

    // Whether the objects read into this text's objects at one depth take one temporary script in
    // turn, each emptied for the next (on by default); off, each object's read makes its own.
    // Set on the document's list before the read; the nested lists follow it.
    void SetKeepingObjectScripts(bool on) { mKeepingObjectScripts = on; }
    bool IsKeepingObjectScripts() const { return mKeepingObjectScripts; }

    // Notes the identity of a paragraph read into this text; false when an earlier paragraph of
    // the read has it already.
    bool TakeReadIdentity(const SVUUID& id) { return mReadIdentities.Insert(id); }

    static void SetUserDataReader(UserDataReader reader);
    static const UserDataReader& GetUserDataReader();

private:
    struct PlainRunFont;

    const SVFontDesc* FindPlainRunFont();

    SVSPText& mScriptText;
    SVScript& mScript;
    // The list of the text holding the object this list's text was read from; null for the
    // document's own list.
    const SVSPXMLText* mOuter = nullptr;
    const SVElement* mReadElement = nullptr;
    const SVElement* mPreviousElement = nullptr;
    bool mLastMarked = false;
    SVTrackChangeMarkups* mMarkups = nullptr;
    const SVElement* mFallbackElement = nullptr;
    std::unique_ptr<SVXMLTemporaryFormats> mTemporaryFormats;
    SVParagraphIDSet mReadIdentities;
    // The document's list only; the nested lists borrow it.
    mutable std::unique_ptr<SVTextAppendedFormatsKept> mOwnObjectFormats;
    SVTextAppendedFormatsKept* mObjectFormats = nullptr;
    bool mSharingObjectFormats = true;
    bool mKeepingObjectScripts = true;
    using PlainRunFonts = std::vector<std::unique_ptr<PlainRunFont>>;
    // The fonts of this list's runs: its own, or the store its outer list keeps for its objects.
    PlainRunFonts mOwnPlainRunFonts;
    PlainRunFonts* mPlainRunFonts = &mOwnPlainRunFonts;
    mutable PlainRunFonts mObjectPlainRunFonts;
    bool mSharingRunFonts = true;
    bool mSharingObjectRunFonts = true;
    // The font GetPlainRunFont found for the paragraph being read, once it looked.
    const SVFontDesc* mPlainRunFont = nullptr;
    bool mPlainRunFontFound = false;
};
