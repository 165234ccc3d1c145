#pragma once

#include "core/streams/objects/SVStreamObject.h"
#include "model/pagination/headers/SVHeaderMgr.h"

#include <cstdint>

// The page model a multi-page text keeps with its text: the header and footer manager, the four
// page margins in points and the view mode (0 normal, 1 page, 2 speed).
//
// The stream form keeps only whether the mode is page view, so a read document is in page view
// or normal view, never in speed view.
class SVMultiPageData : public SVStreamObject {
public:
    static constexpr std::int32_t kNormalView = 0;
    static constexpr std::int32_t kPageView = 1;
    static constexpr std::int32_t kSpeedView = 2;

    // Margins of 1 inch at the top and bottom and 0.5 inch for the header and footer; page view.
    // The header manager fills its default texts in at once or on demand.
    explicit SVMultiPageData(SVHeaderMgr::Defaults bands = SVHeaderMgr::Defaults::kAtOnce);
    ~SVMultiPageData() override;
    SVMultiPageData(const SVMultiPageData&) = delete;
    SVMultiPageData& operator=(const SVMultiPageData&) = delete;

    // Page view flag, the header manager, then the top, bottom, header and footer margins.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    SVHeaderMgr& GetHeaderMgr() { return mHeaderMgr; }
    const SVHeaderMgr& GetHeaderMgr() const { return mHeaderMgr; }

    std::int32_t GetTopMargin() const { return mTopMargin; }
    void SetTopMargin(std::int32_t points) { mTopMargin = points; }
    std::int32_t GetBottomMargin() const { return mBottomMargin; }
    void SetBottomMargin(std::int32_t points) { mBottomMargin = points; }
    std::int32_t GetHeaderMargin() const { return mHeaderMargin; }
    void SetHeaderMargin(std::int32_t points) { mHeaderMargin = points; }
    std::int32_t GetFooterMargin() const { return mFooterMargin; }
    void SetFooterMargin(std::int32_t points) { mFooterMargin = points; }
    std::int32_t GetViewMode() const { return mViewMode; }
    void SetViewMode(std::int32_t mode) { mViewMode = mode; }

private:
    SVHeaderMgr mHeaderMgr;
    std::int32_t mTopMargin;
    std::int32_t mBottomMargin;
    std::int32_t mHeaderMargin;
    std::int32_t mFooterMargin;
    std::int32_t mViewMode = kPageView;
};
