// CVxBitmap: a raster image placed in a drawing. The source rectangle (pixels of the image,
// right and bottom exclusive) is shown stretched into the destination rectangle (drawing units).
// The shape owns its image, a DIB section, from construction to destruction; Flip replaces it by
// a flipped copy, copies (archive round trip, Clone) carry their own. Mirroring moves the shape
// without mirroring pixels. The shape has no vertices: its geometry is the destination, its
// handles the destination's corners and side middles, its datum a free point.
//
// Tracking: handle -1 moves, 0-7 drag corners and sides; Shift keeps the proportions, Shift with
// Alt crops (the tracked rectangle cannot leave the image, and the source follows it). A source
// or destination without width or height moves the sides without those divisions.
//
// The source stays on the image's pixels: however a picture comes in (made, read from any file
// form, pasted, taken from a symbol library), a source reaching outside the image is clipped to
// it, each side moved onto the image's edge, so that the drawing shows and saves what it holds.
//
// Archive form: the CVxFillShape form, the source (16 raw bytes: left, top, right, bottom int32),
// the destination (left, top, right, bottom int32), the image (WriteDIBToArchive's record).
#pragma once

#include "shapes/ShapeRecordTypes.h"
#include "shapes/TrackContext.h"
#include "shapes/VxFillShape.h"

// The drag state of a bitmap: whether the drag crops, and the tracked rectangle.
class CBitmapTrackContext : public CTrackContext {
public:
    CBitmapTrackContext(int32_t handle, void* parameter) : CTrackContext(handle, parameter) {}
    uint8_t m_crop = 0;
    LongRect m_rect;
    // The mapper of the drag (not owned), through which cropping converts pixels.
    const CMapper* m_mapper = nullptr;
};

class CVxBitmap : public CVxFillShape {
    DECLARE_SERIAL(CVxBitmap)

public:
    // The sibling-format record type and length.
    static constexpr uint16_t kRecordType = kBitmapRecord;
    static constexpr int kRecordLength = 94;
    static constexpr int kNativeRecordLength = 98;

    CVxBitmap() = default;
    // Takes the bitmap over; the fill becomes palette entry 0.
    CVxBitmap(const RECT& source, const LongRect& destination, HBITMAP bitmap);
    ~CVxBitmap() override;

    void Serialize(CArchive& ar) override;

    int16_t GetDefaultDatum() const override { return kDatumFree; }
    void GetCentroid(LongPoint& out) const override;
    void CalcExtent(LongRect& out) const override { out = m_destination; }
    BOOL HasFill() const override { return TRUE; }
    int GetVertexCount() const override { return 0; }
    // Corner 0 of the destination, whatever the index.
    void GetVertex(LongPoint& out, int index) const override;
    void SetVertex(int, const LongPoint&) override {}
    int GetHandleCount() const override { return 8; }
    void GetHandle(LongPoint& out, int index) const override;

    void Draw(CDrawingContext& dc) override;
    void DrawOutline(CDrawingContext& dc) override;
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;
    void CollectHandleHit(CDWordArray&, CShapeArray&, const POINT&, const CMapper&) override {}

    void Offset(const LongPoint& v) override;
    void Scale(const ScaleRatio& ratio, double factor) override;
    void MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) override;
    void Mirror(const LongPoint& a, const LongPoint& b) override;
    // Flips the pixels; the rectangles, the datum and the angle stay.
    void Flip(uint8_t vertical, const LongPoint* axis) override;

    CTrackContext* CreateTrackContext(int handle, void* parameter, const CMapper& mapper) override;
    void Track(int x, int y, CTrackContext& context) override;
    void ShowTrackSize(CTrackContext& context) override;
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;
    void EndTrack(CTrackContext& context) override;

    void WriteDXF(const DxfOutput&, int) override {}
    // Sibling form: the record lists the image's position in the writer's bitmap list, which gets a copy.
    // Code 48: the fill, the destination corners, the source rectangle and the bitmap's index in
    // the writer's list.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

    const RECT& GetSource() const { return m_source; }
    const LongRect& GetDestination() const { return m_destination; }
    HBITMAP GetBitmap() const { return m_bitmap; }

private:
    // Moves each side of the source onto the image; nothing without an image.
    void ClipSourceToImage();

    LongRect m_destination;
    RECT m_source{0, 0, 0, 0};
    HBITMAP m_bitmap = nullptr;
};
