#pragma once

// What the tests of the reports over a script share: a source script document built from rows
// (with scene numbers, tags, cast-list names), the generation of a kind of report from it, and
// the platform's graphics for the reports' measured columns.

#include "core/graphics/SVGraphicsFactory.h"
#include "core/kernel/SVUUID.h"
#include "core/services/print/SVPrintAreaInfo.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/GalleyQtTestSupport.h"
#include "model/reports/ReportTestSupport.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagManager.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "support/fakes/SVFakePlatformDocument.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace report_tests {

// The platform's graphics while it lives (with real fonts, on Qt's offscreen platform), unless
// a test installed graphics of its own.
class ScopedPlatformGraphics {
public:
    ScopedPlatformGraphics() {
        galleyqt::EnsureQt();
        if (!SVGraphicsFactory::GetInstance()) {
            SVGraphicsFactory::GetInstance(std::make_unique<SCGraphicsFactory>());
            mInstalled = true;
        }
    }
    ~ScopedPlatformGraphics() {
        if (mInstalled)
            SVGraphicsFactory::Reset();
    }
    ScopedPlatformGraphics(const ScopedPlatformGraphics&) = delete;
    ScopedPlatformGraphics& operator=(const ScopedPlatformGraphics&) = delete;

private:
    bool mInstalled = false;
};

// A script document of the rows, laid out in pages, its scene list built.
class SourceScript {
public:
    explicit SourceScript(const std::vector<ScriptRow>& rows, const std::string& name = "Pilot.svx")
        : SourceScript(rows, nullptr, name) {}
    // The builder's script as the preparation leaves it (a dual dialogue embedded).
    SourceScript(const std::vector<ScriptRow>& rows, const std::function<void(ScriptBuilder&)>& prepare,
                 const std::string& name = "Pilot.svx")
        : mPlatform(std::make_unique<SVFakePlatformDocument>(std::make_unique<SVSPDocument>())) {
        mPlatform->SetName(name);
        ScriptBuilder builder(rows);
        if (prepare)
            prepare(builder);
        for (std::size_t i = 0; i < rows.size(); ++i)
            mStarts.push_back(builder.ParagraphStart(static_cast<int>(i)));
        Document().SetScript(builder.ReleaseScript());
        Text().SetPageView();
        Script().ForceBuildSceneList();
    }

    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*mPlatform->GetDocument()); }
    SVScript& Script() const { return *Document().GetScript(); }
    SVSPText& Text() const { return *Document().GetScriptText(); }
    SVTagManager& Tags() const { return *Script().GetTagManager(); }
    int Start(int row) const { return mStarts.at(static_cast<std::size_t>(row)); }

    SVUUID AddCategory(const std::string& name, int sortNumber, std::uint64_t style = 0,
                       SVColor color = SVColor::Black()) const {
        const SVUUID id;
        SVFontDesc display = SVFontDesc::StylesOn(style);
        display.SetTextColor(color);
        Tags().AddTagCategory(name, id, display, sortNumber);
        return id;
    }
    // As a file may carry it: names equal but for their case may share a category.
    SVUUID AddTag(const std::string& text, const SVUUID& category) const {
        const SVUUID id;
        Tags().InsertTagDefinition(SVTagDefinition(text, id, category, 0));
        return id;
    }
    // Tags the first `length` characters of the row's paragraph (the whole paragraph for -1).
    void Tag(const SVUUID& definition, int row, int length = -1) const {
        const int start = Start(row);
        const int end = length < 0 ? ParagraphEnd(row) : start + length;
        Tags().AddTag(definition, SVGenericRange<int>(start, end), false);
    }
    int ParagraphEnd(int row) const {
        const std::string text = Text().GetText(SVRangeSpec(Start(row), Text().GetTextSize()), 0, 0, 0, 0);
        const std::size_t mark = text.find('\r');
        return Start(row) + static_cast<int>(mark == std::string::npos ? text.size() : mark);
    }

    // The kind's report of this script in a new document of the factory.
    SVReportDocument Generate(TestReportFactory& factory, int kind, const std::shared_ptr<SVReportPrefs>& prefs) const {
        return factory.GenerateReport(&Document(), kind, prefs);
    }

private:
    std::unique_ptr<SVFakePlatformDocument> mPlatform;
    std::vector<int> mStarts;
};

} // namespace report_tests
