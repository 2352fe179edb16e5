#pragma once
// OdGiDgSymContainer: the geometry stream of one compound linetype symbol. It is
// the geometry recorder with two records of its own, little-endian and packed:
// - op 6, a lightweight polyline: closed (1 byte), plane normal (3 doubles),
//   thickness, constant width, continuous pattern (1 byte), elevation, the vertex
//   count n (uint32), n segment records of 64 bytes (DgPlineSegment; an open
//   polyline's last one closes it, last vertex to first, without bulge or
//   widths), a matrix presence byte and the matrix (16 doubles), the first
//   segment index and the segment count (uint32 each);
// - op 19, a trait change: its kind (uint32) and value: kind 1 a colour, as a
//   uint16 form (0x10 an index, 0x20 a raw true colour) and then a uint16 index
//   or a uint32 colour; kinds 8 (fill type), 0x10 (lineweight), 0x1000 (drawing
//   flags) and 0x20000 (secondary colour) a uint32.
// changedTraits ORs the kinds written. Shapes, raster images and nested
// metafiles are not recorded: a symbol does not carry them.
//
// replay plays the whole stream into a destination, reading ops 6 and 19 itself
// and handing every other record to the recorder's player one at a time. It
// distrusts the stream as the player does: a count the bytes left cannot hold, or
// a record cut short, throws 46 before anything is sized; a trait record of an
// unknown kind throws 5. The traits it saved are restored on every exit.

#include "gi/record/OdGiGeometryRecorder.h"

class OdGiConveyorContext;

class OdGiDgSymContainer : public OdGiGeometryRecorder {
public:
    enum SymOpCode : OdInt32 { kOpPline = 6, kOpTraits = 19 };
    enum TraitKind : OdUInt32 {
        kTraitColor = 0x1,
        kTraitFillType = 0x8,
        kTraitLineWeight = 0x10,
        kTraitDrawFlags = 0x1000,
        kTraitSecondaryColor = 0x20000,
    };
    enum ColorForm : OdUInt16 { kColorIndex = 0x10, kColorTrue = 0x20 };

    OdUInt32 changedTraits = 0;

    // Trait records.
    void writeColorIndex(OdUInt16 colorIndex);
    void writeTrueColor(OdUInt32 rawColor);
    // Kinds 8, 0x10, 0x1000 and 0x20000.
    void writeTrait(OdUInt32 kind, OdUInt32 value);

    // Rewinds and plays everything up to the length. Without applyColours the
    // recorded colours are skipped (and the drawing flags lose 0x8000); without
    // applyLineWeight the lineweights. pContext may be null: the trait records
    // are then read and skipped.
    void replay(OdGiConveyorGeometry& destination, OdGiConveyorContext* pContext, bool applyColours,
                bool applyLineWeight);
    // Reads an op-6 record (its op code read already) and hands the rebuilt
    // polyline to the destination's plineProc.
    static void playPline(OdBlob& source, OdGiConveyorGeometry& destination);

    using OdGiGeometryRecorder::rayProc;
    using OdGiGeometryRecorder::xlineProc;
    void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm = nullptr, OdUInt32 fromIndex = 0,
                   OdUInt32 numSegs = 0) override;
    void shapeProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, OdInt32,
                   const OdGiTextStyleData*, const OdGeVector3d*) override
    {
    }
    void rasterImageProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiRasterImage*,
                         const OdGePoint2d*, OdUInt32, bool, double, double, double) override
    {
    }
    void metafileProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdRxObject*, bool,
                      bool) override
    {
    }
};
