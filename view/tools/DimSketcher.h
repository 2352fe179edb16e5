// The dimension tools: the linear dimension (horizontal, vertical, aligned, or square to a
// clicked edge), the angular dimension between two straight edges and the radius or diameter
// dimension on a shape with a centre. Each keeps a live value text (owned until Finish hands it
// to the new dimension; Cancel and the destructor delete it) that follows the pointer, and on
// Finish records "Creation", builds the dimension with the document's pen (width code 129 when
// Shift was held as the tool started), adds it to the active layer and selects it.
//
// The linear tool can live across several tracking runs (a chained or baseline series): it is
// then "chained", and each run starts at once with its second anchor.
#pragma once

#include "shapes/DimGeometry.h"
#include "view/tools/Sketcher.h"

#include <cstdint>
#include <memory>

class CEdge;
class CKestraneDoc;
class CMapper;
class CVxDimStr;
class DimFormat;
struct DimStandard;

// The three texts of a dimension value by the format: the label alone when the format uses
// one; else the value with its tolerance texts, or for limits only the two limits.
struct DimTexts {
    CString value;
    CString upper;
    CString lower;
};
// A length (16.16) at the active layer's scale in the document's units; tolerances become
// drawing lengths through the mapper. diameter: -1 not radial, 0 radius, 1 diameter (the
// format's symbol is added to a value that is not empty).
DimTexts LengthDimTexts(const CKestraneDoc& doc, const CMapper& mapper, const DimFormat& format, int32_t length,
                        int diameter = -1);
// An angle (16.16 degrees); the tolerances are degrees and both limits add theirs.
DimTexts AngleDimTexts(const CKestraneDoc& doc, const DimFormat& format, int32_t angle);

class CLineDimSketcher : public CSketcher {
public:
    enum Mode : int32_t { kSingle = 0, kChained = 1, kBaseline = 2 };

    // edge: the clicked edge of kind 3 (copied); shift and alt: the keys as the tool started.
    CLineDimSketcher(const DimStandard* standard, const DimFormat* format, int32_t mode, int32_t kind,
                     const CEdge* edge, bool shift, bool alt);
    ~CLineDimSketcher() override;

    void Begin(CDC* pDC, const LongPoint* start) override;
    void Cancel(CDC* pDC, const LongPoint* current) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    int ClassifyMessage() override;
    void DrawFeedback(CDC* pDC) override;
    void AddPoint(const LongPoint* point) override;
    void Update(const LongPoint* point) override;

    int32_t m_mode;
    int32_t m_kind;
    uint8_t m_chained = 0;
    uint8_t m_secondPlaced = 0;
    // pointA and pointB are the anchors, textPoint where the dimension line goes.
    DimGeometry m_layout;
    int32_t m_angle = 0;
    CVxDimStr* m_text = nullptr;
    LongPoint m_previousLine{0, 0};
    uint8_t m_shift;
    uint8_t m_alt;
    std::unique_ptr<CEdge> m_edge;

private:
    void Relayout();
};

class CAngularDimSketcher : public CSketcher {
public:
    // firstEdge: the straight edge of the first click (copied).
    CAngularDimSketcher(const DimStandard* standard, const DimFormat* format, const CEdge& firstEdge, bool shift,
                        bool alt);
    ~CAngularDimSketcher() override;

    void Begin(CDC* pDC, const LongPoint* start) override;
    void Cancel(CDC* pDC, const LongPoint* current) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    int ClassifyMessage() override;
    void DrawFeedback(CDC* pDC) override;
    void AddPoint(const LongPoint* point) override;
    void Update(const LongPoint* point) override;
    // Takes the second edge (copied) as a press on it would.
    void SetSecondEdge(const CEdge& edge);
    // The angle measured now (16.16 degrees).
    int32_t MeasuredAngle() const;

    uint8_t m_secondPicked = 0;
    uint8_t m_smallerAngle = 1;
    LongPoint m_textPoint{0, 0};
    LongPoint m_vertex{0, 0};
    LongPoint m_arm1{0, 0};
    std::unique_ptr<CEdge> m_edge1;
    LongPoint m_arm2{0, 0};
    std::unique_ptr<CEdge> m_edge2;
    const DimStandard* m_standard;
    const DimFormat* m_format;
    CVxDimStr* m_text = nullptr;
    uint8_t m_shift;
    uint8_t m_alt;
    uint8_t m_farEnd[2] = {0, 0};

private:
    void ComputeTexts();
    void Layout(DimGeometry& g) const;
};

class CRadialDimSketcher : public CSketcher {
public:
    CRadialDimSketcher(const DimStandard* standard, const DimFormat* format, CVxShape* shape, bool diameter,
                       bool shift, bool alt);
    ~CRadialDimSketcher() override;

    void Begin(CDC* pDC, const LongPoint* start) override;
    void Cancel(CDC* pDC, const LongPoint* current) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    int ClassifyMessage() override;
    void DrawFeedback(CDC* pDC) override;
    LongPoint AdjustPoint(LongPoint point) override;
    void Update(const LongPoint* point) override;

    uint8_t m_diameter;
    int32_t m_radius = 0;
    CVxShape* m_shape;  // not owned
    LongPoint m_textPoint{0, 0};
    const DimStandard* m_standard;
    const DimFormat* m_format;
    CVxDimStr* m_text = nullptr;
    uint8_t m_shift;
    uint8_t m_alt;
    uint8_t m_textNeedsUpdate = 0;

private:
    void ComputeTexts();
};
