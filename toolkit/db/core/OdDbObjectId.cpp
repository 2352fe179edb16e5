/*
 * Compares ids, follows their redirections and tells whether the object behind a stub can be
 * reached. Equality and order share one helper, so both see the same pair of stubs, and the two
 * state queries share the load-on-demand test. The opening calls here go through openObjectImpl:
 * one drops its result code, the other turns it into an exception.
 */
#include "db/core/OdDbObjectId.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbObject.h"
#include "db/core/OdDbStub.h"
#include "db/core/OdErrorContextWithId.h"
#include "runtime/OdError.h"

#include <cstdint>

const OdDbObjectId OdDbObjectId::kNull;

namespace {

// Both ids resolved when they are non-null stubs of different databases.
void resolvedPair(const OdDbObjectId& a, const OdDbObjectId& b, OdDbStub*& pA, OdDbStub*& pB)
{
    pA = a.stub();
    pB = b.stub();
    // Stubs of one database are compared as they stand, so there a redirected stub differs from
    // its target. Across databases a redirected stub without a target becomes null, and a stub
    // that is not redirected stays itself.
    if (pA && pB && pA->database() != pB->database()) {
        pA = a.resolveRedirection().stub();
        pB = b.resolveRedirection().stub();
    }
}

bool loadsOnDemand(const OdDbStub* pStub)
{
    const OdDbDatabase* pDb = pStub->database();
    return pDb && pDb->impl()->loadOnDemand() && pStub->flagsSet(OdDbStub::kLoadable);
}

}  // namespace

bool OdDbObjectId::operator==(const OdDbObjectId& other) const
{
    OdDbStub *pA, *pB;
    resolvedPair(*this, other, pA, pB);
    return pA == pB;
}

bool OdDbObjectId::operator<(const OdDbObjectId& other) const
{
    OdDbStub *pA, *pB;
    resolvedPair(*this, other, pA, pB);
    // Orders by address, as integers because < on unrelated pointers is unspecified in C++. The
    // order can therefore differ from run to run.
    return reinterpret_cast<std::uintptr_t>(pA) < reinterpret_cast<std::uintptr_t>(pB);
}

OdDbObjectId OdDbObjectId::resolveRedirection() const
{
    if (!m_pStub || !m_pStub->flagsSet(OdDbStub::kRedirected))
        return *this;
    return m_pStub->redirectionTarget();
}

OdDbDatabase* OdDbObjectId::database() const
{
    const OdDbStub* pStub = resolveRedirection().stub();
    return pStub ? pStub->database() : nullptr;
}

OdDbDatabase* OdDbObjectId::stubDatabase() const
{
    return m_pStub ? m_pStub->database() : nullptr;
}

const OdDbHandle& OdDbObjectId::getHandle() const
{
    // Static, because the function returns a reference.
    static const OdDbHandle kNullHandle;
    const OdDbStub* pStub = resolveRedirection().stub();
    return pStub ? pStub->handle() : kNullHandle;
}

bool OdDbObjectId::isErased() const
{
    if (!m_pStub)
        return true;
    constexpr OdUInt32 kGone = OdDbStub::kErased | OdDbStub::kMissing;
    // The flags decide only while the object is in memory or can be loaded; a stub with neither
    // counts as erased whatever its flags say.
    if (m_pStub->object() || loadsOnDemand(m_pStub))
        return m_pStub->flagsSet(kGone);
    return true;
}

bool OdDbObjectId::isValid() const
{
    if (!m_pStub)
        return false;
    return m_pStub->object() || loadsOnDemand(m_pStub);
}

OdDbObjectPtr OdDbObjectId::openObject(OdDb::OpenMode mode, bool openErased) const
{
    OdDbObjectPtr pObject;
    openObjectImpl(pObject, mode, openErased);
    return pObject;
}

OdDbObjectPtr OdDbObjectId::safeOpenObject(OdDb::OpenMode mode, bool openErased) const
{
    OdDbObjectPtr pObject;
    const OdResult res = openObjectImpl(pObject, mode, openErased);
    if (res != eOk)
        throw OdError_WithId(res, *this);
    return pObject;
}

bool OdDbObjectIdArray::find(const OdDbObjectId& id, size_type& foundAt, size_type startIndex) const
{
    if (isEmpty())
        return false;
    if (startIndex >= length())
        throw OdError_InvalidIndex();
    for (size_type i = startIndex; i < length(); ++i)
        if (getAt(i) == id) {
            foundAt = i;
            return true;
        }
    return false;
}
