#pragma once

#include "support/SVRangeSpecTestText.h"

#include <gtest/gtest.h>

#include <string>

// The range-spec tests that hold for every text whatever its word, line and page layout: they
// only rely on the accessor's contract (paragraphs ending at CR, the selection and its anchor,
// characters, document size, paragraph identifiers). Their bodies are in
// tests/core/text/SVRangeSpecContractTest.cpp. To run them against another kind of text, compile
// that file into the text's test executable and instantiate the suite with a maker of that text:
//
//     INSTANTIATE_TEST_SUITE_P(GalleyText, SVRangeSpecContract, ::testing::Values(MakeGalleyTestText));
class SVRangeSpecContract : public ::testing::TestWithParam<SVRangeSpecTestTextMaker> {
protected:
    // Makes the text under test; later calls replace it.
    SVRangeSpecTestText& Make(const std::u16string& content) {
        mText = GetParam()(content);
        return *mText;
    }
    const SVRangeSpecAccessor& Accessor() const { return mText->GetAccessor(); }
    SVRangeSpecTestText& Text() { return *mText; }

private:
    std::unique_ptr<SVRangeSpecTestText> mText;
};
