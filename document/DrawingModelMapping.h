// The conversions of a drawing model as a document mapper reads them: CDocMapper(&mapping) maps
// through the model's zoom, rulers, resolution and units, read at each call. The mapping refers
// to the model (not owned) and lives as long as the mappers that use it.
#pragma once

#include "document/DrawingModel.h"
#include "shapes/Mapper.h"

class CDrawingModelMapping : public CMapperDocument {
public:
    explicit CDrawingModelMapping(const CDrawingModel& model) : m_model(model) {}

    int32_t ZoomFixed(int32_t v) const override { return m_model.ZoomFixed(v); }
    int32_t UnzoomFixed(int32_t v) const override { return m_model.UnzoomFixed(v); }
    int ApplyZoom(int v) const override { return m_model.ApplyZoom(v); }
    float ZoomFloat(float v) const override { return m_model.ZoomFloat(v); }
    POINT DocToViewPoint(const LongPoint& p) const override { return m_model.DocToViewPoint(p); }
    RECT DocToViewRect(const LongRect& r) const override { return m_model.DocToViewRect(r); }
    int DocToView(int32_t v) const override { return m_model.DocToView(v); }
    LongPoint ViewToDoc(const POINT& p) const override { return m_model.ViewToDoc(p); }
    LongRect ViewToDocRect(const RECT& r) const override { return m_model.ViewToDocRect(r); }
    int32_t ViewToDocLength(int v) const override { return m_model.ViewToDocLength(v); }
    int32_t GetResolution() const override { return m_model.m_resolution; }
    bool IsEnglishUnits() const override { return m_model.m_english != 0; }

private:
    const CDrawingModel& m_model;
};
