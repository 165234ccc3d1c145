#pragma once

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

#include <string_view>
#include <vector>

// A text that records its change notices and view invalidations and records no undo, so that
// the format operations can be watched on their own.
class FormatTestText : public SVGalleyText {
public:
    SVUndoMgr* GetUndoMgr() const override { return nullptr; }
    void ChangeNotice(int kind, bool) override { notices.push_back(kind); }
    void InvalidateView() override { ++viewInvalidations; }

    std::vector<int> notices;
    int viewInvalidations = 0;
};

class FormatTextFixture : public GalleyEngineFixture {
protected:
    // The text holds the characters with the caret at the end.
    void Fill(std::u16string_view chars) {
        wrappertest::Insert(text, chars);
        wrappertest::Select(text, int64_t(chars.size()), int64_t(chars.size()));
    }

    FormatTestText text;
};
