#include "document/formats/NativeLayerRecords.h"

#include "document/Layer.h"
#include "document/formats/DrawingFileReader.h"
#include "document/formats/NativeRecordParts.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/SiblingRecords.h"
#include "shapes/VxFillShape.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace {

constexpr uint16_t kTextType = 40;

// The records of one layer read from memory. Shapes go to the head of the layer's list as they
// are read; the ownership ties are checked and applied after the last record.
class LayerRecordReader {
public:
    LayerRecordReader(DrawingFileReader& reader, CLayer& layer, const uint8_t* data, uint32_t length)
        : m_reader(reader), m_layer(layer), m_in(data, length) {}

    bool Read(uint32_t count);

private:
    bool ReadRecord();
    // Pen, fill, lock, angle, datum and extent from the head; then into the layer.
    bool FileShape(std::unique_ptr<CVxShape> shape, const NativeRecordView& record, const NativeRecordHead& head);
    // No shape owns itself through a chain of owners.
    bool OwnersAreSound() const;

    DrawingFileReader& m_reader;
    CLayer& m_layer;
    NativeByteCursor m_in;
    std::unordered_map<uint32_t, CVxShape*> m_byId;
    std::unordered_map<uint32_t, uint32_t> m_ownerOf;
};

bool LayerRecordReader::Read(uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        if (!ReadRecord()) return false;
    }
    return OwnersAreSound();
}

bool LayerRecordReader::ReadRecord() {
    uint16_t length = 0;
    if (!m_in.TakeU16(length) || length < kNativeHeadSize) return false;
    const NativeRecordView record{m_in.Take(length), length};
    if (record.bytes == nullptr) return false;
    const NativeRecordHead head = DecodeNativeHead(record);

    std::unique_ptr<CVxShape> shape;
    bool blocksTaken = false;
    NativeCaseResult result = NativeCaseResult::kRead;
    if (head.type == kTextType) {
        result = ReadNativeText(m_reader, record, head, m_in, shape);
        blocksTaken = true;
    } else {
        result = ReadNativeGeometry(record, head, shape);
    }
    if (result == NativeCaseResult::kRefused) return false;

    if (!blocksTaken) {
        if (head.info == 1 && !ReadNativeInfoBlock(m_in, shape.get())) return false;
        if (head.attached == 1) {
            uint16_t extra = 0;
            if (!m_in.TakeU16(extra) || m_in.Take(extra) == nullptr) return false;
        }
    }
    if (shape == nullptr) return true;
    return FileShape(std::move(shape), record, head);
}

bool LayerRecordReader::FileShape(std::unique_ptr<CVxShape> shape, const NativeRecordView& record,
                                  const NativeRecordHead& head) {
    if (head.owner == head.id) return false;
    if (!m_byId.emplace(head.id, shape.get()).second) return false;
    if (shape->IsKindOf(RUNTIME_CLASS(CVxFillShape))) {
        FillModel fill = *shape->GetFill();
        if (!m_reader.FileRecordToFillModel(record.Fill(), fill)) return false;
        shape->SetFill(fill);
    }
    PenModel pen;
    if (!m_reader.FileRecordToPenModel(head.pen, pen)) return false;
    pen.style = static_cast<uint8_t>(pen.style & ~(PenModel::kConstantThickness | PenModel::kButtEnds));
    if ((head.flags & kHeadConstantThickness) != 0) pen.style |= PenModel::kConstantThickness;
    if ((head.flags & kHeadButtEnds) != 0) pen.style |= PenModel::kButtEnds;
    shape->CopyPen(pen);
    shape->SetLocked((head.flags & kHeadLocked) != 0);
    shape->SetAngle(head.angle);
    shape->UpdateExtent();
    // The stored point with the kind the flags give; a vertex datum comes back when the point is
    // that of the default one.
    if ((head.flags & kHeadDatumCentroid) != 0) {
        shape->SetDatumIndex(CVxShape::kDatumCentroid);
    } else if ((head.flags & kHeadDatumFree) != 0) {
        shape->SetDatum(head.datum);
    } else {
        shape->SetDatumIndex(CVxShape::kDatumDefault);
        LongPoint datum;
        shape->GetDatum(datum);
        if (datum != head.datum) shape->SetDatum(head.datum);
    }
    if (head.owner != 0) m_ownerOf[head.id] = head.owner;
    m_layer.m_shapes.AddHead(shape.release());
    return true;
}

bool LayerRecordReader::OwnersAreSound() const {
    // Each chain is walked once: a walk ends at a shape already known to lead out of the chains.
    enum class Walk : uint8_t { kOnPath, kSound };
    std::unordered_map<uint32_t, Walk> seen;
    std::vector<uint32_t> path;
    for (const auto& start : m_ownerOf) {
        path.clear();
        uint32_t at = start.first;
        for (;;) {
            const auto state = seen.find(at);
            if (state != seen.end()) {
                if (state->second == Walk::kOnPath) return false;
                break;
            }
            const auto owner = m_ownerOf.find(at);
            if (owner == m_ownerOf.end()) break;
            seen[at] = Walk::kOnPath;
            path.push_back(at);
            at = owner->second;
        }
        for (uint32_t id : path) seen[id] = Walk::kSound;
    }
    return true;
}

}  // namespace

int WriteNativeLayerRecords(DrawingFileContext& context, const CLayer& layer) {
    int count = 0;
    for (POSITION pos = layer.m_shapes.GetTailPosition(); pos != nullptr;) {
        count += layer.m_shapes.GetPrev(pos)->WriteNativeRecord(context);
    }
    return count;
}

bool ReadNativeLayerRecords(DrawingFileReader& reader, CLayer& layer, const uint8_t* data, uint32_t length,
                            uint32_t count) {
    LayerRecordReader records(reader, layer, data, length);
    if (records.Read(count)) return true;
    // Nothing of a refused layer stays.
    layer.DeleteAll();
    return false;
}
