#include "document/formats/NativeLayerRecords.h"

#include "annotation/VxCenterDim.h"
#include "annotation/VxDimLine.h"
#include "annotation/VxDimStr.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/formats/DrawingFileReader.h"
#include "document/formats/NativeRecordParts.h"
#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/FixedGeometry.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/SiblingRecords.h"
#include "shapes/VxFillShape.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxMetaPolyShape.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// What one record does to the read of its layer.
enum class RecordStep {
    kNext,      // read or skipped: the next record follows
    kLayerEnd,  // the layer's data ends here (a sibling file cut inside a record)
    kRefused,   // the file is refused
};

// The records of one layer read from memory. Shapes go to the head of the layer's list as they
// are read; the ownership ties are checked and applied after the last record.
//
// A native file is this program's own: a record that does not fit refuses it. A sibling file may
// come from elsewhere: a record too short for its class, of an unknown class or naming a shape
// read before is skipped by its length, and one cut off by the end of the layer's data ends the
// layer there. A colour or pattern number outside the file's tables, or owners that name each
// other in a ring, refuse either form.
class LayerRecordReader {
public:
    LayerRecordReader(DrawingFileReader& reader, CLayer& layer, const uint8_t* data, uint32_t length, RecordForm form)
        : m_reader(reader), m_layer(layer), m_in(data, length, ByteOrder::kBigEndian), m_form(form) {
        // Every record takes at least its length and head.
        m_byId.reserve(length / (2 + HeadLayout::Size(form)));
    }

    ReadOutcome Read(uint32_t count);

private:
    RecordStep ReadRecord();
    // A sibling record left out: the blocks that follow it, as its head announces them.
    RecordStep SkipBlocks(const NativeRecordHead& head);
    // The dimension line, the area read-out's first record and the dimension text: the records
    // that tie a text to the shape it belongs to.
    ReadOutcome ReadDimensionLine(const NativeRecordView& record, const NativeRecordHead& head,
                                  std::unique_ptr<CVxShape>& out);
    void ReadAreaHead(const NativeRecordView& record, const NativeRecordHead& head);
    ReadOutcome ReadDimensionText(const NativeRecordView& record, std::unique_ptr<CVxShape>& out);
    // Pen, fill, lock, angle, datum and extent from the head; then into the layer.
    bool FileShape(std::unique_ptr<CVxShape> shape, const NativeRecordView& record, const NativeRecordHead& head);
    // No shape owns itself through a chain of owners, and no chain nests deeper than a group
    // may.
    bool OwnersAreSound() const;
    // Offers the shapes collected for each composite path to it until a pass takes none; the
    // shapes taken are deleted, the others stay in the layer. A path that got nothing is deleted.
    void BuildPaths();
    // Moves the shapes collected for each group into it (in the order read, each to the head of
    // its members), deletes the groups left without members and recomputes the extents.
    void BuildGroups();

    DrawingFileReader& m_reader;
    CLayer& m_layer;
    CheckedCursor m_in;
    RecordForm m_form;
    std::unordered_map<uint32_t, CVxShape*> m_byId;
    std::unordered_map<uint32_t, uint32_t> m_ownerOf;
    std::vector<std::pair<uint32_t, CVxGroupShape*>> m_groups;
    std::unordered_map<uint32_t, std::vector<CVxShape*>> m_members;
    std::vector<std::pair<uint32_t, CVxMetaPolyShape*>> m_paths;
    std::unordered_map<uint32_t, CVxDimLine*> m_dimensionLines;
    std::unordered_map<uint32_t, std::unique_ptr<CVxArea>> m_areas;
    std::unordered_map<uint32_t, std::vector<CVxShape*>> m_parts;
};

ReadOutcome LayerRecordReader::Read(uint32_t count) {
    // Whatever refuses a layer refuses its file, which is then a damaged one.
    for (uint32_t i = 0; i < count; ++i) {
        const RecordStep step = ReadRecord();
        if (step == RecordStep::kRefused) return kRecordDamaged;
        if (step == RecordStep::kLayerEnd) break;
    }
    if (!OwnersAreSound()) return kRecordDamaged;
    BuildPaths();
    BuildGroups();
    return ReadOutcome::Read();
}

RecordStep LayerRecordReader::ReadRecord() {
    const bool sibling = m_form == RecordForm::kSibling;
    // A cut record: a sibling layer ends before it, a native file is refused.
    const RecordStep cut = sibling ? RecordStep::kLayerEnd : RecordStep::kRefused;
    uint16_t length = 0;
    if (!m_in.TakeU16(length) || length < HeadLayout::Size(m_form)) return cut;
    const uint8_t* bytes = m_in.Take(length);
    if (bytes == nullptr) return cut;
    const NativeRecordView record(bytes, length, m_form);
    const NativeRecordHead head = DecodeNativeHead(record);
    // An identity read before, or a shape owning itself, would tie shapes wrongly.
    if (head.owner == head.id || m_byId.count(head.id) != 0) {
        return sibling ? SkipBlocks(head) : RecordStep::kRefused;
    }

    std::unique_ptr<CVxShape> shape;
    bool blocksTaken = false;
    ReadOutcome result = ReadOutcome::Read();
    NativeRecordHead tail = head;
    const uint64_t before = m_in.Remaining();
    if (IsNativeDimensionType(head.type)) {
        result = ReadNativeDimension(m_reader, record, head, m_in, shape);
        // A dimension's flag bits 8 to 11 hold its format's round-off, which the case took; its
        // angle field holds a linear dimension's direction, not a rotation.
        tail.flags = static_cast<uint16_t>(tail.flags & ~0x0F00);
        if (head.type <= kLineDimLastRecord) tail.angle = 0;
        // A centre mark has end marks 6 and 6 whatever the record says; in the sibling form so
        // have radial and angular dimensions, whose stored marks that product does not keep.
        const bool plainMarks = head.type == kCenterDimRecord ||
                                (sibling && (head.type == kRadiusDimRecord || head.type == kDiameterDimRecord ||
                                             head.type == kAngularDimRecord));
        if (plainMarks) {
            tail.pen.flags = static_cast<uint16_t>((tail.pen.flags & 0xFF00) | 0x66);
            tail.siblingPen.flags = static_cast<uint16_t>((tail.siblingPen.flags & 0xFF00) | 0x66);
        }
    } else if (head.type == kTextRecord) {
        result = ReadNativeText(m_reader, record, head, m_in, shape);
        blocksTaken = true;
    } else if (head.type == kDimLineRecord) {
        result = ReadDimensionLine(record, head, shape);
    } else if (head.type == kAreaRecord) {
        if (length < static_cast<uint32_t>(RecordLength(m_form, false, AreaLayout::kSize))) {
            result = kRecordUnfit;
        } else {
            ReadAreaHead(record, head);
        }
    } else if (head.type == kDimStrRecord) {
        result = ReadDimensionText(record, shape);
    } else {
        result = ReadNativeGeometry(record, head, shape);
        if (result.IsRead() && shape == nullptr) result = ReadNativeCompound(m_reader, record, head, shape);
    }
    if (!result.IsRead()) {
        // Only a record unfit for its class may be passed over, and only in a sibling file.
        if (!sibling || result.Reason() != ReadRefusal::kUnfitRecord) return RecordStep::kRefused;
        // A case that took its blocks and failed inside them was cut by the layer's end.
        if (m_in.Remaining() != before) return RecordStep::kLayerEnd;
        return SkipBlocks(head);
    }

    if (!blocksTaken) {
        uint16_t extra = 0;
        const bool blocksFit = (head.info != 1 || ReadNativeInfoBlock(m_in, shape.get())) &&
                               (head.attached != 1 || (m_in.TakeU16(extra) && m_in.Take(extra) != nullptr));
        if (!blocksFit) {
            // A text given to its owner already goes with its record: the owner lets it go
            // (and deletes it), so that it keeps no pointer to it.
            if (auto* text = dynamic_cast<CVxDimStr*>(shape.get()); text != nullptr && text->GetOwner() != nullptr &&
                                                                     text->GetOwner()->GetAttachedText() == text) {
                CVxShape* owner = text->GetOwner();
                static_cast<void>(shape.release());
                owner->SetDimStr(nullptr);
            }
            return cut;
        }
    }
    if (shape == nullptr) return RecordStep::kNext;
    return FileShape(std::move(shape), record, tail) ? RecordStep::kNext : RecordStep::kRefused;
}

RecordStep LayerRecordReader::SkipBlocks(const NativeRecordHead& head) {
    const auto skipBlock = [this] {
        uint16_t length = 0;
        return m_in.TakeU16(length) && m_in.Take(length) != nullptr;
    };
    if (head.info == 1 && !skipBlock()) return RecordStep::kLayerEnd;
    if ((head.attached == 1 || (head.type == kTextRecord && head.attached != 0)) && !skipBlock()) {
        return RecordStep::kLayerEnd;
    }
    if (head.type == kTextRecord) {
        // The text part: its header (the character count at 16), the characters, the runs.
        constexpr uint32_t kTextHeaderLength = 22;
        constexpr uint32_t kRunLength = 20;
        const uint8_t* header = m_in.Take(kTextHeaderLength);
        uint16_t runs = 0;
        if (header == nullptr || m_in.Take(GetBigEndian16(header + 16)) == nullptr || !m_in.TakeU16(runs) ||
            m_in.Take(uint32_t{runs} * kRunLength) == nullptr) {
            return RecordStep::kLayerEnd;
        }
    }
    return RecordStep::kNext;
}

ReadOutcome LayerRecordReader::ReadDimensionLine(const NativeRecordView& r, const NativeRecordHead& head,
                                                 std::unique_ptr<CVxShape>& out) {
    if (r.length < static_cast<uint32_t>(RecordLength(r.form, false, DimLineLayout::kSize))) return kRecordUnfit;
    // The text placement is kept in the line's own flags, where the writer puts it.
    const uint16_t flags = r.U16(r.Body(false) + DimLineLayout::kFlags);
    const int16_t placement = (flags & 0x18) == 0x18 ? 2 : (flags & 0x10) != 0 ? 1 : 0;
    const uint32_t points = r.Body(false) + DimLineLayout::kPoints;
    auto line = std::make_unique<CVxDimLine>(r.Tagged(points), r.Tagged(points + kTaggedPointSize), placement);
    line->SetAngleStep(static_cast<int16_t>(r.U16(r.Body(false) + DimLineLayout::kStep)));
    m_dimensionLines[head.id] = line.get();
    out = std::move(line);
    return ReadOutcome::Read();
}

void LayerRecordReader::ReadAreaHead(const NativeRecordView& r, const NativeRecordHead& head) {
    const auto measured = m_byId.find(r.U32(r.Body(false) + AreaLayout::kOwner));
    // A shape not read yet (above the read-out, or on another layer) gets no read-out.
    if (measured == m_byId.end() || measured->second->GetAttachedText() != nullptr) return;
    m_areas[head.id] =
        std::make_unique<CVxArea>(static_cast<uint8_t>(r.U16(r.Body(false) + AreaLayout::kShown) & 1), measured->second);
}

ReadOutcome LayerRecordReader::ReadDimensionText(const NativeRecordView& r, std::unique_ptr<CVxShape>& out) {
    if (r.length < static_cast<uint32_t>(RecordLength(r.form, true, DimStrLayout::kSize))) return kRecordUnfit;
    const uint32_t ownerId = r.U32(r.Body(true) + DimStrLayout::kOwner);
    std::unique_ptr<CVxDimStr> text;
    CVxShape* owner = nullptr;
    if (auto area = m_areas.find(ownerId); area != m_areas.end()) {
        owner = area->second->GetOwner();
        text = std::move(area->second);
        m_areas.erase(area);
    } else if (auto line = m_dimensionLines.find(ownerId); line != m_dimensionLines.end()) {
        owner = line->second;
        // Files of the sibling product keep the line's text placement in its text's kind; this
        // program's keep it in the line's flags, and leave bit 0x10 of the kind clear.
        const uint16_t kind = r.U16(r.Body(true) + DimStrLayout::kKind);
        if (r.form == RecordForm::kSibling && (kind & 0x10) != 0) {
            line->second->SetTextPlacement((kind & 0x08) != 0 ? 2 : 1);
        }
        m_dimensionLines.erase(line);
        if (owner->GetAttachedText() == nullptr) {
            text = std::make_unique<CVxDimStr>(static_cast<uint8_t>(r.U16(r.Body(true) + DimStrLayout::kKind) & 1), owner);
        }
    }
    // A text whose owner is unknown, or already has one, is left out.
    if (text == nullptr || owner->GetAttachedText() != nullptr) return ReadOutcome::Read();

    TextModel model;
    m_reader.FileRecordToTextModel(r.U16(r.Body(true) + DimStrLayout::kFont), r.U16(r.Body(true) + DimStrLayout::kPoints), 0,
                                   model.font);
    text->SetTextAttrParts(model, TextModel::kPartFont, nullptr);
    text->SetVertex(0, r.Tagged(r.Body(true) + DimStrLayout::kAnchor) + r.Tagged(r.Body(true) + DimStrLayout::kNull));
    uint8_t value[DimStrLayout::kValueSize] = {};
    if (const uint8_t* stored = r.At(r.Body(true) + DimStrLayout::kValue, sizeof value)) {
        std::memcpy(value, stored, sizeof value);
    }
    uint8_t* cursor = value;
    const CString measuredValue(ReadPString(cursor, sizeof value));
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CDocMapper mapper(m_reader.m_document);
    CDrawingContext dc(&memory, &mapper, m_reader.m_document);
    text->SetStrings(dc, measuredValue, CString(), CString());
    owner->SetDimStr(text.get());
    out = std::move(text);
    return ReadOutcome::Read();
}

bool LayerRecordReader::FileShape(std::unique_ptr<CVxShape> shape, const NativeRecordView& record,
                                  const NativeRecordHead& head) {
    if (head.owner == head.id) return false;
    if (!m_byId.emplace(head.id, shape.get()).second) return false;
    if (shape->IsKindOf(RUNTIME_CLASS(CVxFillShape))) {
        FillModel fill = *shape->GetFill();
        if (!ReadRecordFill(m_reader, record, fill)) return false;
        shape->SetFill(fill);
    }
    PenModel pen;
    if (!ReadRecordPen(m_reader, record, head, pen)) return false;
    if ((head.flags & kHeadConstantThickness) != 0) pen.style |= PenModel::kConstantThickness;
    if ((head.flags & kHeadButtEnds) != 0) pen.style |= PenModel::kButtEnds;
    shape->CopyPen(pen);
    shape->SetLocked((head.flags & kHeadLocked) != 0);
    shape->SetAngle(head.angle);
    shape->UpdateExtent();
    // The stored point with the kind the flags give; a vertex datum comes back when the point is
    // that of the default one. A centroid keeps its stored point, as the archive form does, so
    // that one the shape has not moved to since saves the same again.
    if ((head.flags & kHeadDatumCentroid) != 0) {
        shape->SetDatumIndex(CVxShape::kDatumCentroid);
        shape->KeepStoredDatumPoint(head.datum);
    } else if ((head.flags & kHeadDatumFree) != 0) {
        shape->SetDatum(head.datum);
    } else {
        shape->SetDatumIndex(CVxShape::kDatumDefault);
        LongPoint datum;
        shape->GetDatum(datum);
        if (!PointsEqual(datum, head.datum))
            shape->SetDatum(head.datum);
        else
            shape->KeepStoredDatumPoint(head.datum);
    }
    if (head.owner != 0) {
        m_ownerOf[head.id] = head.owner;
        if ((head.flags & kHeadInMetaPoly) == 0) {
            m_members[head.owner].push_back(shape.get());
        } else if (!shape->IsClosed()) {
            m_parts[head.owner].push_back(shape.get());
        }
    }
    if (auto* group = dynamic_cast<CVxGroupShape*>(shape.get())) m_groups.emplace_back(head.id, group);
    if (auto* path = dynamic_cast<CVxMetaPolyShape*>(shape.get())) m_paths.emplace_back(head.id, path);
    m_layer.AddShape(shape.release());
    return true;
}

bool LayerRecordReader::OwnersAreSound() const {
    // Each chain is walked once: a walk ends at a shape whose depth (the groups around it) is
    // known. A shape met again on its own walk closes a loop. A group counts itself too: no
    // more groups nest than the archive form holds.
    constexpr int kOnPath = -1;
    std::unordered_set<uint32_t> groups;
    for (const auto& [id, group] : m_groups) groups.insert(id);
    std::unordered_map<uint32_t, int> depth;
    std::vector<uint32_t> path;
    for (const auto& start : m_ownerOf) {
        path.clear();
        uint32_t at = start.first;
        int above = 0;
        for (;;) {
            const auto known = depth.find(at);
            if (known != depth.end()) {
                if (known->second == kOnPath) return false;
                above = known->second;
                break;
            }
            const auto owner = m_ownerOf.find(at);
            if (owner == m_ownerOf.end()) break;
            depth[at] = kOnPath;
            path.push_back(at);
            at = owner->second;
        }
        for (auto id = path.rbegin(); id != path.rend(); ++id) {
            if (groups.count(m_ownerOf.at(*id)) != 0) ++above;
            if (above + static_cast<int>(groups.count(*id)) > CVxGroupShape::kMaxNesting) return false;
            depth[*id] = above;
        }
    }
    return true;
}

void LayerRecordReader::BuildPaths() {
    if (m_paths.empty()) return;
    std::unordered_set<const CVxShape*> gone;
    for (const auto& [id, path] : m_paths) {
        if (gone.count(path) != 0) continue;
        std::vector<CVxShape*>& parts = m_parts[id];
        if (parts.empty()) {
            gone.insert(path);
            continue;
        }
        for (bool took = true; took && !parts.empty();) {
            took = false;
            for (auto part = parts.begin(); part != parts.end();) {
                // A part may be a path dropped before (paths are parts of no path the writer
                // makes, but a file may say so).
                if (gone.count(*part) == 0 && path->AppendShape(**part)) {
                    gone.insert(*part);
                    part = parts.erase(part);
                    took = true;
                } else {
                    ++part;
                }
            }
        }
        path->UpdateExtent();
    }
    if (gone.empty()) return;
    // Nothing may name a deleted shape afterwards: no group takes it.
    const auto isGone = [&gone](const CVxShape* shape) { return gone.count(shape) != 0; };
    for (auto& entry : m_members) {
        std::vector<CVxShape*>& members = entry.second;
        members.erase(std::remove_if(members.begin(), members.end(), isGone), members.end());
    }
    m_groups.erase(std::remove_if(m_groups.begin(), m_groups.end(),
                                  [&isGone](const auto& group) { return isGone(group.second); }),
                   m_groups.end());
    m_layer.DeleteShapes(gone);
}

void LayerRecordReader::BuildGroups() {
    if (m_groups.empty()) return;
    // A group is dropped when no shape names it, or when every shape that does is a group
    // dropped before.
    std::unordered_set<const CVxShape*> dropped;
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& [id, group] : m_groups) {
            if (dropped.count(group) != 0) continue;
            const auto members = m_members.find(id);
            bool any = false;
            if (members != m_members.end()) {
                for (const CVxShape* member : members->second) any = any || dropped.count(member) == 0;
            }
            if (!any) {
                dropped.insert(group);
                changed = true;
            }
        }
    }
    for (const auto& [id, group] : m_groups) {
        if (dropped.count(group) != 0) continue;
        for (CVxShape* member : m_members[id]) {
            if (dropped.count(member) == 0) group->AddHead(member);
        }
    }
    m_layer.DeleteShapes(dropped);
    m_layer.SettleGroupMembers();
    // Inner groups were read before the groups that hold them.
    for (const auto& [id, group] : m_groups) {
        if (dropped.count(group) == 0) group->UpdateExtent();
    }
}

}  // namespace

int WriteNativeLayerRecords(DrawingFileContext& context, const CLayer& layer) {
    // A shape a few places on, and its identity's entry, are fetched while this one's record is
    // built: in a large drawing neither is in the cache.
    constexpr int kLookAhead = 4;
    POSITION ahead = layer.GetShapes().GetTailPosition();
    for (int i = 0; i < kLookAhead && ahead != nullptr; ++i) context.PrefetchShape(layer.GetShapes().GetPrev(ahead));
    int count = 0;
    for (POSITION pos = layer.GetShapes().GetTailPosition(); pos != nullptr;) {
        if (ahead != nullptr) context.PrefetchShape(layer.GetShapes().GetPrev(ahead));
        count += layer.GetShapes().GetPrev(pos)->WriteRecord(context, RecordForm::kNative);
    }
    return count;
}

ReadOutcome ReadNativeLayerRecords(DrawingFileReader& reader, CLayer& layer, const uint8_t* data, uint32_t length,
                                   uint32_t count, RecordForm form) {
    LayerRecordReader records(reader, layer, data, length, form);
    const ReadOutcome outcome = records.Read(count);
    // Nothing of a refused layer stays.
    if (!outcome.IsRead()) layer.DeleteAll();
    return outcome;
}
