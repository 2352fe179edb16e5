// CZoomMapping: the conversions between 16.16 drawing values and display pixels at a zoom (a
// power-of-two step, or the free factor when it is not 0), with a band of pixels before both axes
// where the rulers lie. The drawing document maps through its own zoom and rulers; the picture a
// copy puts on the clipboard maps through CActualSizeMapping, the same conversions at 100 %, so
// that both round alike and the copy leaves the drawing's zoom alone.
#pragma once

#include "document/ZoomState.h"
#include "shapes/Mapper.h"

#include <cstdint>

class CZoomMapping : public CMapperDocument {
public:
    int DocToView(int32_t v) const override;
    POINT DocToViewPoint(const LongPoint& p) const override;
    RECT DocToViewRect(const LongRect& r) const override;
    LongPoint ViewToDoc(const POINT& p) const override;
    LongRect ViewToDocRect(const RECT& r) const override;
    int32_t ViewToDocLength(int v) const override;
    int ApplyZoom(int v) const override;
    int32_t ZoomFixed(int32_t v) const override;
    int32_t UnzoomFixed(int32_t v) const override;
    float ZoomFloat(float v) const override;
    virtual const ZoomState& GetMappedZoom() const = 0;
    // Pixels before both axes: the rulers' band while they are shown, else 0.
    virtual int GetRulerBand() const = 0;

protected:
    ~CZoomMapping() = default;
};

// The mapping of a picture at 100 %: the zoom step 0 (a free factor becomes 1), with the rulers'
// band and the units of the mapping it was made from (read once).
class CActualSizeMapping : public CZoomMapping {
public:
    explicit CActualSizeMapping(const CZoomMapping& source);
    int32_t GetResolution() const override { return m_resolution; }
    bool IsEnglishUnits() const override { return m_english; }
    const ZoomState& GetMappedZoom() const override { return m_zoom; }
    int GetRulerBand() const override { return m_rulerBand; }

private:
    ZoomState m_zoom;
    int m_rulerBand;
    int32_t m_resolution;
    bool m_english;
};
