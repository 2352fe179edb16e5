// Coordinate mappers: every conversion between drawing coordinates (16.16 fixed point, one unit
// 0x10000 = one point, y downwards) and device coordinates goes through one, so that the same
// drawing code serves the zoomed view, printing, the slide show and exported bitmaps. A mapper
// also turns a pen's width code into a width in drawing units and in whole device pixels.
//
// CMapper is the identity (one point is one device unit): drawing values round to the nearest
// unit, an exact half toward zero, negative values as their magnitudes; device values shift left
// by 16. CDocMapper converts through its document's zoom, rulers and units (read at each call).
// CFactorMapper scales by a free factor about an origin; it answers CMapper's run-time class.
//
// Operations that give points, rectangles or 16.16 values write them to the output given and
// return its address; ints and floats are returned. Mappers own nothing.
#pragma once

#include "shapes/LongPoint.h"

#include <afx.h>

#include <cstdint>

// 16.16 of a double, rounded half away from zero.
int32_t DoubleToFixed(double x);

class CMapper : public CObject {
    DECLARE_DYNAMIC(CMapper)

public:
    CMapper() = default;
    ~CMapper() override = default;

    virtual int32_t* ZoomFixed(int32_t* out, int32_t v) const;
    virtual int ApplyZoom(int v) const;
    virtual RECT* DocToDeviceRect(RECT* out, const LongRect& r) const;
    virtual POINT* DocToDevicePoint(POINT* out, const LongPoint& p) const;
    virtual int DocToDeviceLength(const int32_t* v) const;
    virtual LongRect* DeviceToDocRect(LongRect* out, const RECT& r) const;
    virtual LongPoint* DeviceToDocPoint(LongPoint* out, const POINT& p) const;
    virtual int32_t* DeviceToDocLength(int32_t* out, int v) const;
    // A length in ruler units as 16.16.
    virtual int32_t* UnitsToFixed(int32_t* out, double x) const;
    // Whole device pixels of a pen width code through this mapper's zoom; at least 1.
    virtual short PenPixelWidth(uint8_t code) const;
    // The width of a pen width code in drawing units: 129 is 0.24 point, 161 half a point, 193
    // three quarters, any other code (code & 0x1F) whole points.
    virtual int32_t* PenWidth(int32_t* out, uint8_t code) const;
    virtual float ZoomFloat(float x) const;
};

// What a document mapper reads of its drawing document. The conversions are the document's own
// (zoom shift or free factor, the rulers' offset of the view); resolution and units steer the
// conversion of ruler units.
class CMapperDocument {
public:
    virtual int32_t ZoomFixed(int32_t v) const = 0;
    virtual int32_t UnzoomFixed(int32_t v) const = 0;
    virtual int ApplyZoom(int v) const = 0;
    virtual float ZoomFloat(float v) const = 0;
    virtual POINT DocToViewPoint(const LongPoint& p) const = 0;
    virtual RECT DocToViewRect(const LongRect& r) const = 0;
    virtual int DocToView(int32_t v) const = 0;
    virtual LongPoint ViewToDoc(const POINT& p) const = 0;
    virtual LongRect ViewToDocRect(const RECT& r) const = 0;
    virtual int32_t ViewToDocLength(int v) const = 0;
    virtual int32_t GetResolution() const = 0;
    virtual bool IsEnglishUnits() const = 0;

protected:
    ~CMapperDocument() = default;
};

class CDocMapper : public CMapper {
    DECLARE_DYNAMIC(CDocMapper)

public:
    explicit CDocMapper(const CMapperDocument* document = nullptr) : m_pDocument(document) {}

    void SetDocument(const CMapperDocument* document) { m_pDocument = document; }
    const CMapperDocument* GetDocument() const { return m_pDocument; }

    int32_t* ZoomFixed(int32_t* out, int32_t v) const override;
    int ApplyZoom(int v) const override;
    RECT* DocToDeviceRect(RECT* out, const LongRect& r) const override;
    POINT* DocToDevicePoint(POINT* out, const LongPoint& p) const override;
    int DocToDeviceLength(const int32_t* v) const override;
    LongRect* DeviceToDocRect(LongRect* out, const RECT& r) const override;
    LongPoint* DeviceToDocPoint(LongPoint* out, const POINT& p) const override;
    int32_t* DeviceToDocLength(int32_t* out, int v) const override;
    // x x resolution, x 0.1 (as 16.16, 6554/65536) in metric units.
    int32_t* UnitsToFixed(int32_t* out, double x) const override;
    // With "ZoomLineWeights" off a line keeps its pixel width at every zoom and its drawing
    // width shrinks with the zoom; with it on the pixel width grows with the zoom instead.
    short PenPixelWidth(uint8_t code) const override;
    int32_t* PenWidth(int32_t* out, uint8_t code) const override;
    float ZoomFloat(float x) const override;

private:
    const CMapperDocument* m_pDocument;
};

// Printing and the slide show: device = (drawing - origin) x factor, truncated toward zero.
// Its pen widths follow the factor whatever "ZoomLineWeights" says.
class CFactorMapper : public CMapper {
public:
    CFactorMapper(double factor, const LongPoint& origin) : m_factor(factor), m_origin(origin) {}

    int32_t* ZoomFixed(int32_t* out, int32_t v) const override;
    int ApplyZoom(int v) const override;
    RECT* DocToDeviceRect(RECT* out, const LongRect& r) const override;
    POINT* DocToDevicePoint(POINT* out, const LongPoint& p) const override;
    int DocToDeviceLength(const int32_t* v) const override;
    LongRect* DeviceToDocRect(LongRect* out, const RECT& r) const override;
    LongPoint* DeviceToDocPoint(LongPoint* out, const POINT& p) const override;
    int32_t* DeviceToDocLength(int32_t* out, int v) const override;

    double m_factor;
    LongPoint m_origin;
};
