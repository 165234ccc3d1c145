#pragma once

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObject.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "support/scoped/SVScopedPreferences.h"

#include <set>
#include <string>

// A command delegate that refuses the tokens of the names it is given.
class NoteRefusingDelegate : public SVSPTextCommandDelegate {
public:
    using SVSPTextCommandDelegate::SVSPTextCommandDelegate;
    bool AllowTokenRequest(SVSPTextTokenPublisher* text) override
    {
        if (GetCurrentToken() && refused.count(GetCurrentToken()->GetName()))
            return false;
        return SVSPTextCommandDelegate::AllowTokenRequest(text);
    }
    std::set<std::string> refused;
};

// The stored bytes of a stream object.
inline std::string StoredBytes(const SVStreamObject& object)
{
    SVMemObject block;
    {
        SVOStream out(block);
        object.Write(out);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

// Reads the object from the bytes at the stream version.
inline void ReadStored(SVStreamObject& object, const std::string& bytes, int version = SVStreamObject::kCurrentStreamVersion)
{
    SVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    SVIStream in(block);
    in.SetVersion(version);
    object.Read(in);
}

// A loaded script with its note managers and the given rows (public: case tables call in).
class NotesFixture : public GalleyEngineFixture {
public:
    explicit NotesFixture(const std::vector<ScriptRow>& rows = {{"SH", "INT. HOUSE - DAY"}, {"A", "Bob enters."}})
        : script(rows)
    {
        script.Script().SetScriptLoaded();
    }

    SVSPText& Text() const { return script.Text(); }
    SVScriptNoteMgr& Notes() const { return *script.Text().GetScriptNoteMgr(); }
    SVScriptNoteRunsMgr& Runs() const { return *script.Text().GetScriptNoteRunsMgr(); }
    // A note registered as a document reader does: its own ID kept, anchored at the range.
    int Register(int id, const SVGenericRange<int>& anchor, const std::string& title = "")
    {
        auto note = std::make_shared<SVScriptNote>(id);
        const SVScriptNote::Time now = SVScriptNote::Now();
        return Notes().RegisterScriptNote(note, anchor, note->GetRefID(), title, SVColor(), "", SVWriter(), now, now,
                                          true, SVUUID::Nil());
    }

    const SVScopedPreferences preferences;
    ScriptBuilder script;
};
