// The range-spec contract that every text must keep, run against the real text object.
#include "model/galleytext/text/SVGalleyText.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"
#include "support/SVRangeSpecContract.h"

#include <cstring>

namespace {

class GalleyContractText : public SVRangeSpecTestText {
public:
    explicit GalleyContractText(const std::u16string& content)
    {
        wrappertest::Insert(mText, content);
        wrappertest::Select(mText, 0, 0);
    }

    const SVRangeSpecAccessor& GetAccessor() const override { return mText; }

    void Select(int anchor, int active) override { wrappertest::Select(mText, anchor, active); }

    void SetParagraphID(int paragraph, const SVUUID& id) override
    {
        // The walk works because a paragraph's range ends where the next one starts: index 0 stays
        // at offset 0, and index 2 takes two steps. The index therefore counts from zero.
        int offset = 0;
        for (int i = 0; i < paragraph; ++i)
            offset = mText.GetParagraphRange(offset).end;
        par_info value{};
        SVGalleyWrapper::SetParagraphID(value, id);
        par_info mask{};
        // Only the par_values8 bytes of the mask are filled with ones. Its other fields stay zero,
        // so the zeroes in the rest of the value are not marked for setting.
        std::memset(mask.par_values8, 0xFF, sizeof(mask.par_values8));
        const gal_select_pair range{offset, offset};
        gal_set_par_info(mText.GetGalleyRef(), &range, &value, &mask, 0);
    }

private:
    SVGalleyText mText;
};

std::unique_ptr<SVRangeSpecTestText> MakeGalleyContractText(const std::u16string& content)
{
    // The engine must be running before the constructor inserts text, and the suite is handed a
    // plain function, so the start-up is ensured here on each call.
    GalleyEngineTestStartUp::Ensure();
    return std::make_unique<GalleyContractText>(content);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(GalleyText, SVRangeSpecContract, ::testing::Values(MakeGalleyContractText));
