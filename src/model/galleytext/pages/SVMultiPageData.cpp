#include "model/galleytext/pages/SVMultiPageData.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVMeasurement.h"

SVMultiPageData::SVMultiPageData(SVHeaderMgr::Defaults bands)
    : mHeaderMgr(bands),
      mTopMargin(SVMeasurement::GetRoundedPoints(1.0)),
      mBottomMargin(SVMeasurement::GetRoundedPoints(1.0)),
      mHeaderMargin(SVMeasurement::GetRoundedPoints(0.5)),
      mFooterMargin(SVMeasurement::GetRoundedPoints(0.5))
{
}

SVMultiPageData::~SVMultiPageData() = default;

void SVMultiPageData::Write(SVOStream& stream) const
{
    stream.WriteBool(mViewMode == kPageView);
    stream.WriteObject(mHeaderMgr);
    stream.WriteInt(mTopMargin);
    stream.WriteInt(mBottomMargin);
    stream.WriteInt(mHeaderMargin);
    stream.WriteInt(mFooterMargin);
}

// A record that ends early leaves what it does not hold as it was: the view mode when even its
// first value is missing, the margins it does not reach.
void SVMultiPageData::Read(SVIStream& stream)
{
    if (stream.CanRead()) {
        bool pageView = false;
        stream.ReadBool(pageView);
        mViewMode = pageView ? kPageView : kNormalView;
    }
    stream.ReadObject(mHeaderMgr);
    int top = mTopMargin;
    int bottom = mBottomMargin;
    int header = mHeaderMargin;
    int footer = mFooterMargin;
    stream.ReadInt(top).ReadInt(bottom).ReadInt(header).ReadInt(footer);
    mTopMargin = top;
    mBottomMargin = bottom;
    mHeaderMargin = header;
    mFooterMargin = footer;
}
