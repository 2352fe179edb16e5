/*
 * Stores a symbol as its shape followed by two integers. Loading depends on its order: the shape
 * is read and claimed, its attached texts are removed, its extents are made again, and the
 * integers come last. A load mark taken before the read tells new objects from earlier ones.
 */
#include "symbols/SymLibEntry.h"

#include "annotation/ShapeParts.h"
#include "shapes/ShapeLoadScope.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxShape.h"

IMPLEMENT_SERIAL(CSymLibEntry, CObject, 1)

void ExtentsFromVertices(CVxShape& shape) {
    if (const auto* group = dynamic_cast<const CVxGroupShape*>(&shape)) {
        const auto& members = group->GetMembers();
        for (POSITION pos = members.GetHeadPosition(); pos != nullptr;) ExtentsFromVertices(*members.GetNext(pos));
    }
    shape.UpdateExtent();
}

void DropAreaTexts(CArchive& ar, size_t mark, const std::vector<CVxShape*>& shapes) {
    // Every text is claimed before any goes: a text deleted while another shape still named it
    // would be asked about after it was gone.
    std::vector<CVxShape*> owners;
    // The refused part is not in owners yet, so it lets go separately. The throw leaves both
    // loops, so it is never added.
    const auto refuse = [&](CVxShape& part) {
        part.DetachDimStr();
        for (CVxShape* owner : owners) owner->DetachDimStr();
        AfxThrowArchiveException(CArchiveException::badIndex);
    };
    for (CVxShape* shape : shapes) {
        ForShapeAndParts(*shape, [&](CVxShape& part) {
            CVxShape* text = part.GetAttachedText();
            if (text == nullptr) return;
            // When two parts name one text, the first claims it and the second's claim fails, so
            // both let go.
            if (!ar.IsLoadedSince(mark, text) || !CShapeLoadScope::Claim(text)) refuse(part);
            owners.push_back(&part);
        });
    }
    for (CVxShape* owner : owners) owner->DeleteDimStr();
}

CSymLibEntry::CSymLibEntry(CVxShape* shape, int32_t resolution, int32_t scaleIndex)
    : m_shape(shape), m_resolution(resolution), m_scaleIndex(scaleIndex) {}

CSymLibEntry::~CSymLibEntry() { delete m_shape; }

void CSymLibEntry::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteObject(m_shape);
        ar << m_resolution << m_scaleIndex;
        return;
    }
    delete m_shape;
    // Cleared before the read, which can throw, so the destructor cannot delete the old shape
    // twice.
    m_shape = nullptr;
    const size_t mark = ar.GetLoadMark();
    auto* shape = static_cast<CVxShape*>(ar.ReadObject(RUNTIME_CLASS(CVxShape)));
    // A reference to a shape read before belongs to its first owner.
    if (shape == nullptr || !ar.IsLoadedSince(mark, shape) || !CShapeLoadScope::Claim(shape)) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    // Owned before the next step, which can throw; the destructor then frees the shape.
    m_shape = shape;
    DropAreaTexts(ar, mark, {shape});
    ExtentsFromVertices(*shape);
    ar >> m_resolution >> m_scaleIndex;
}

CString CSymLibEntry::GetName() const {
    CString name, s2, s3, s4, s5;
    // Without a shape the name stays empty.
    if (m_shape != nullptr) m_shape->GetInfoStrings(name, s2, s3, s4, s5);
    return name;
}
