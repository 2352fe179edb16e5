// CVxShape: binding to documents, pattern tables, the common part of sibling-format records, and
// DXF output.

#include "shapes/VxShape.h"

#include "shapes/DrawingFileContext.h"
#include "shapes/NativeRecords.h"
#include "shapes/ShapePatterns.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/SiblingRecords.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kInfoFieldSize = 31;  // a length byte and at most 30 characters

void PutNative16(uint8_t* out, uint16_t v) {
    std::memcpy(out, &v, 2);
}

void PutNative32(uint8_t* out, uint32_t v) {
    std::memcpy(out, &v, 4);
}

bool IsKindOfName(const CVxShape* shape, LPCSTR className) {
    // The class is looked up by name only for a shape: most records have no owner to ask about.
    if (shape == nullptr) return false;
    const CRuntimeClass* cls = CRuntimeClass::FromName(className);
    return cls != nullptr && shape->IsKindOf(cls);
}

// The attached text is an area read-out; until that class exists any attached text counts.
bool IsAreaText(const CVxShape* text) {
    if (text == nullptr) return false;
    const CRuntimeClass* cls = CRuntimeClass::FromName("CVxArea");
    return cls == nullptr || text->IsKindOf(cls);
}

}  // namespace

void CVxShape::BindToDocument(const CShapeDocument& document, uint8_t convert) {
    BindPenToDocument(m_pen, document, convert);
    for (int i = 0; FillModel* fill = PatternFill(i); ++i) BindColourToDocument(fill->kind, fill->value, document);
}

void CVxShape::MarkUsedPatterns(const CShapeDocument&, CByteArray& used) {
    MarkUsedPattern(m_pen.kind, m_pen.value, used);
    for (int i = 0; FillModel* fill = PatternFill(i); ++i) MarkUsedPattern(fill->kind, fill->value, used);
}

void CVxShape::PatternsToIndexes(CShapeDocument& document, const CDWordArray& indexMap) {
    PenPatternsToIndexes(m_pen, document, indexMap);
    for (int i = 0; FillModel* fill = PatternFill(i); ++i) FillPatternsToIndexes(*fill, document, indexMap);
}

void CVxShape::IndexesToPatterns(const CPackedItem* items, int itemCount, const CDWordArray& indexMap) {
    ItemIndexToPattern(m_pen.kind, m_pen.value, items, itemCount, indexMap);
    for (int i = 0; FillModel* fill = PatternFill(i); ++i) {
        ItemIndexToPattern(fill->kind, fill->value, items, itemCount, indexMap);
    }
}

FillModel* CVxShape::PatternFill(int) { return nullptr; }

int CVxShape::WriteRecord(DrawingFileContext& context, RecordForm form) {
    PutRecordHead(context, form);
    return 0;
}

void CVxShape::StartRecord(DrawingFileContext& context, uint8_t* record, RecordForm form, uint16_t type) {
    {
        const RecordScope scope(context, record);
        PutRecordHead(context, form);
    }
    PutRecordType(record, type);
}

void CVxShape::PutRecordHead(DrawingFileContext& context, RecordForm form) {
    uint8_t* record = context.m_record;
    if (record == nullptr) AfxThrowInvalidArgException();
    PutNative32(record + HeadLayout::kId, context.GetShapeId(this));
    PutNative32(record + HeadLayout::kOwner, context.m_owner != nullptr ? context.GetShapeId(context.m_owner) : 0);
    PutNative32(record + HeadLayout::kAngle, static_cast<uint32_t>(m_angle));
    PutNative32(record + HeadLayout::kAttached, IsAreaText(m_pDimStr) ? 1 : 0);
    if (form == RecordForm::kNative) {
        NativePenRecord pen;
        NativePenToFileRecord(context, m_pen, pen);
        std::memcpy(record + HeadLayout::kPen, &pen, sizeof pen);
    } else {
        PenFileRecord pen;
        PenModelToFileRecord(context, m_pen, pen);
        std::memcpy(record + HeadLayout::kPen, &pen, sizeof pen);
    }
    PutNative32(record + HeadLayout::Datum(form), static_cast<uint32_t>(m_datum.x));
    PutNative32(record + HeadLayout::Datum(form) + 4, static_cast<uint32_t>(m_datum.y));
    PutNative16(record + HeadLayout::Flags(form), HeadFlags(context));
    PutNative32(record + HeadLayout::Info(form), HasInfo() ? 1 : 0);
    context.m_links.RetargetFlaggedToSerial(this, context.EnterShape(this));
}

uint16_t CVxShape::HeadFlags(const DrawingFileContext& context) const {
    uint16_t flags = 0;
    if (m_locked != 0) flags |= kHeadLocked;
    if (m_datumKind == kDatumCentroid) flags |= kHeadDatumCentroid;
    // A vertex datum comes back from the files only as the default vertex at its point: any other
    // is stored as the free point it is, which is what reading gives.
    if (m_datumKind == kDatumFree || (m_datumKind >= 0 && !IsDefaultVertexDatum())) flags |= kHeadDatumFree;
    if (IsKindOfName(context.m_owner, "CVxMetaPolyShape")) flags |= kHeadInMetaPoly;
    if ((m_pen.style & PenModel::kConstantThickness) != 0) flags |= kHeadConstantThickness;
    if ((m_pen.style & PenModel::kButtEnds) != 0) flags |= kHeadButtEnds;
    return flags;
}

bool CVxShape::IsDefaultVertexDatum() const {
    if (m_datumKind < 0 || m_datumKind != GetDefaultDatum() || m_datumKind >= GetVertexCount()) return false;
    LongPoint vertex;
    GetVertex(vertex, m_datumKind);
    // Within the point tolerance, reading keeps the kind with the stored point.
    return PointsEqual(vertex, m_datum);
}

bool CVxShape::HasInfo() const {
    return !m_info.IsEmpty();
}

void CVxShape::WriteNativeExtras(DrawingFileContext& context) {
    // Both formats follow a record with the same information and extra-data blocks.
    WriteSiblingInfo(context);
}

void CVxShape::WriteSiblingInfo(DrawingFileContext& context) {
    if (HasInfo()) {
        // Length, marker (1, 1), then five strings each followed by a zero byte.
        uint8_t block[6 + 5 * (kInfoFieldSize + 1)];
        int at = 6;
        for (int i = 0; i < ShapeInfoStrings::kCount; ++i) {
            at += MakePascalString(m_info[i].GetString(), block + at, kInfoFieldSize);
            block[at++] = 0;
        }
        PutBigEndian16(block, static_cast<uint16_t>(at - 2));
        PutBigEndian16(block + 2, 1);
        PutBigEndian16(block + 4, 1);
        context.Write(block, static_cast<size_t>(at));
    }

    const bool area = IsAreaText(m_pDimStr);
    const int pending = context.GetPendingCount();
    if (!area && pending == 0) return;
    const int groups = (pending + 3) / 4;
    const int count = groups + (area ? 1 : 0);
    std::vector<uint8_t> block(static_cast<size_t>(2 + 30 + 6 * count), 0);
    uint8_t* b = block.data();
    PutBigEndian16(b, static_cast<uint16_t>(6 * count + 30));
    PutBigEndian16(b + 8, static_cast<uint16_t>(count));
    PutBigEndian32(b + 10, 6);
    PutBigEndian32(b + 14, static_cast<uint32_t>(6 * count));
    PutBigEndian32(b + 18, 6);
    PutBigEndian16(b + 24, 2);
    uint8_t* item = b + 32;
    if (area) {
        PutBigEndian16(item, kAttachAreaText);
        PutBigEndian32(item + 2, context.GetShapeId(m_pDimStr));
        item += 6;
    }
    const uint8_t* bytes = context.GetPending();
    for (int i = 0; i < groups; ++i, item += 6) {
        // Four bytes read as one native int32: the first byte is the least significant.
        uint32_t value = 0;
        std::memcpy(&value, bytes + 4 * i, 4);
        PutBigEndian16(item, static_cast<uint16_t>(kAttachPendingBytes + i));
        PutBigEndian32(item + 2, value);
    }
    context.Write(block.data(), block.size());
    context.ClearPending();
}

void CVxShape::WriteDXF(const DxfOutput&, int) {}
