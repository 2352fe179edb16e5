/*
 * Keeps the corners and edge flags of a face in its OdDbFaceImpl and lets callers reach them only
 * through the open-mode guards.
 */
#include "db/objects/OdDbFace.h"

#include "db/core/OdDbClassRegistration.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbFace, OdDbEntity)

OdDbFace::OdDbFace() : OdDbEntity(new OdDbFaceImpl) {}

OdSmartPtr<OdDbFace> OdDbFace::createObject()
{
    return odDbCreateObject<OdDbFace>();
}

OdGePoint3d OdDbFace::getVertexAt(OdUInt16 index) const
{
    // The index is checked before the guard, so a bad one gives the index error even on a face
    // that is not open. The type is unsigned, so one comparison is enough.
    if (index > 3)
        throw OdError_InvalidIndex();
    assertReadEnabled();
    return faceImpl()->m_corners[index];
}

void OdDbFace::setVertexAt(OdUInt16 index, const OdGePoint3d& point)
{
    if (index > 3)
        throw OdError_InvalidIndex();
    assertWriteEnabled();
    faceImpl()->m_corners[index] = point;
}

OdUInt8 OdDbFace::invisibleEdges() const
{
    assertReadEnabled();
    return faceImpl()->m_invisibleEdges;
}

void OdDbFace::setInvisibleEdges(OdUInt8 flags)
{
    assertWriteEnabled();
    // The whole byte is stored unmasked, including bits above 3.
    faceImpl()->m_invisibleEdges = flags;
}

void OdDbFace::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbFace", OdDbEntity::desc(), &odDbNewInstance<OdDbFace>);
}

void OdDbFace::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
