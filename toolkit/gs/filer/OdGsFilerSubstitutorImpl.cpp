/*
 * Replaces old values by new ones at recorded memory locations, whichever side of a pair becomes
 * known first. For a value size there is one table of new values and one of request lists, both
 * looked up by the bytes of the old value; registerSubstitution fills the first,
 * requestSubstitution the second, and either can also write at once. makeSubstitutions joins the
 * two tables on equal keys and lets the actuator of each request write its location. Writing
 * leaves the tables as they are unless clearing is asked for, so a pass can be repeated with newer
 * values.
 */
#include "gs/filer/OdGsFilerSubstitutorImpl.h"

#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"

#include <cstring>

namespace {

void copy4(void* pLocation, const void* pValue) { std::memcpy(pLocation, pValue, 4); }
void copy8(void* pLocation, const void* pValue) { std::memcpy(pLocation, pValue, 8); }

}  // namespace

void OdGsFiler_SubstitutorImpl::OdRxObjectSubstitutionActuator::substitute(void* pLocation, const void* pValue,
                                                                           CopyFn copy) const
{
    copy(pLocation, pValue);
    // The object is read back from the location after the copy, so the new pointer is the one
    // counted; a null value is stored and counts nothing.
    if (OdRxObject* pObject = *static_cast<OdRxObject**>(pLocation))
        pObject->addRef();
}

OdGsFiler_SubstitutorImpl::RequestList::~RequestList() { odrxFree(m_pMore); }

void OdGsFiler_SubstitutorImpl::RequestList::add(void* pLocation, const OdGsFiler::SubstitutionActuator* pActuator)
{
    // Linear search: a location asked for twice keeps the actuator it was first given.
    for (OdUInt32 i = 0; i < m_nCount; ++i) {
        if (at(i).pLocation == pLocation)
            return;
    }
    const Request request{pLocation, pActuator};
    if (m_nCount == 0) {
        m_first = request;
        m_nCount = 1;
        return;
    }
    // Going from 1 to 2 pairs allocates a fresh block, as the first pair lives inline and no block
    // exists yet; going from 2 to 3 reallocates from two pairs to three.
    const std::size_t nOld = m_nCount == 1 ? 0 : sizeof(Request) * m_nCount;
    const std::size_t nNew = sizeof(Request) * (m_nCount + 1);
    void* pBlock = m_pMore ? odrxRealloc(m_pMore, nNew, nOld) : odrxAlloc(nNew);
    // Neither m_pMore nor m_nCount has changed when this throws.
    if (!pBlock)
        throw OdError(eOutOfMemory);
    m_pMore = static_cast<Request*>(pBlock);
    // at() reads the block once the count passes 1, so the inline pair has to become element 0.
    if (m_nCount == 1)
        m_pMore[0] = m_first;
    m_pMore[m_nCount++] = request;
}

OdGsFiler_SubstitutorImpl::~OdGsFiler_SubstitutorImpl() { clearSubstitutions(nullptr, 0); }

// The size must not exceed 8, the length of the array. Map lookups compare all 8 bytes, so the
// zero filling is what lets two equal 4-byte keys match.
OdGsFiler_SubstitutorImpl::Bytes OdGsFiler_SubstitutorImpl::bytesOf(const void* p, OdUInt32 size)
{
    Bytes bytes{};
    std::memcpy(bytes.data(), p, size);
    return bytes;
}

// Any size but 4 gets the 8-byte copy, so callers check isSupported first.
OdGsFiler::SubstitutionActuator::CopyFn OdGsFiler_SubstitutorImpl::copyOf(OdUInt32 size)
{
    return size == 4 ? copy4 : copy8;
}

void OdGsFiler_SubstitutorImpl::apply(const RequestList& list, const Bytes& value, OdUInt32 size)
{
    for (OdUInt32 i = 0; i < list.size(); ++i)
        list.at(i).pActuator->substitute(list.at(i).pLocation, value.data(), copyOf(size));
}

// Null means either that the size was never used or that its map was cleared; callers treat both
// alike.
OdGsFiler_SubstitutorImpl::ValueMap* OdGsFiler_SubstitutorImpl::values(OdUInt32 size) const
{
    const auto it = m_substitutions.find(size);
    return it == m_substitutions.end() ? nullptr : it->second.get();
}

OdGsFiler_SubstitutorImpl::RequestMap* OdGsFiler_SubstitutorImpl::requests(OdUInt32 size) const
{
    const auto it = m_requests.find(size);
    return it == m_requests.end() ? nullptr : it->second.get();
}

void OdGsFiler_SubstitutorImpl::registerSubstitution(const void* pKey, const void* pValue, OdUInt32 size,
                                                     bool bRegister, bool bImmediate)
{
    if (!isSupported(size) || !pKey || !pValue)
        return;
    const Bytes key = bytesOf(pKey, size);
    const Bytes value = bytesOf(pValue, size);
    if (bRegister) {
        // After a clearing the entry exists with a null map, so the pointer is tested, not the
        // presence of the entry.
        std::unique_ptr<ValueMap>& pMap = m_substitutions[size];
        if (!pMap)
            pMap = std::make_unique<ValueMap>();
        (*pMap)[key] = value;
    }
    // Waiting requests are written but stay listed, so a later makeSubstitutions writes them again
    // if the key has a registered value.
    if (bImmediate) {
        if (RequestMap* pRequests = requests(size)) {
            const auto it = pRequests->find(key);
            if (it != pRequests->end())
                apply(*it->second, value, size);
        }
    }
}

// Location and actuator are kept as bare pointers and must stay valid for as long as the request
// can still be applied. The key is copied, so the caller's variable may go at once.
void OdGsFiler_SubstitutorImpl::requestSubstitution(void* pLocation,
                                                    const OdGsFiler::SubstitutionActuator* pActuator,
                                                    const void* pKey, OdUInt32 size, bool bRegister,
                                                    bool bImmediate)
{
    if (!isSupported(size) || !pLocation || !pActuator || !pKey)
        return;
    const Bytes key = bytesOf(pKey, size);
    if (bImmediate) {
        // A hit ends the call even when bRegister is set: the location is not recorded, and a
        // later registration for the key does not reach it.
        if (ValueMap* pValues = values(size)) {
            const auto it = pValues->find(key);
            if (it != pValues->end()) {
                pActuator->substitute(pLocation, it->second.data(), copyOf(size));
                return;
            }
        }
    }
    if (!bRegister)
        return;
    std::unique_ptr<RequestMap>& pMap = m_requests[size];
    if (!pMap)
        pMap = std::make_unique<RequestMap>();
    std::unique_ptr<RequestList>& pList = (*pMap)[key];
    if (!pList)
        pList = std::make_unique<RequestList>();
    pList->add(pLocation, pActuator);
}

void OdGsFiler_SubstitutorImpl::requestObjectSubstitution(void* pLocation, const void* pKey, bool bRegister,
                                                          bool bImmediate)
{
    // The location holds a whole pointer, so the key is pointer-sized too.
    requestSubstitution(pLocation, &objectActuator(), pKey, sizeof(void*), bRegister, bImmediate);
}

void OdGsFiler_SubstitutorImpl::requestValueSubstitution(void* pLocation, const void* pKey, OdUInt32 size,
                                                         bool bRegister, bool bImmediate)
{
    requestSubstitution(pLocation, &valueActuator(), pKey, size, bRegister, bImmediate);
}

void OdGsFiler_SubstitutorImpl::clearSize(const void* pKey, OdUInt32 size)
{
    if (pKey) {
        const Bytes key = bytesOf(pKey, size);
        if (ValueMap* pValues = values(size))
            pValues->erase(key);
        if (RequestMap* pRequests = requests(size))
            pRequests->erase(key);
        return;
    }
    // The map is freed but its entry stays, because clearSubstitutions and makeSubstitutions get
    // here while iterating over these same tables, and erasing the entry would invalidate their
    // iterators.
    if (auto it = m_substitutions.find(size); it != m_substitutions.end())
        it->second.reset();
    if (auto it = m_requests.find(size); it != m_requests.end())
        it->second.reset();
}

void OdGsFiler_SubstitutorImpl::clearSubstitutions(const void* pKey, OdUInt32 size)
{
    // Size 0 means every size in the tables. A key given with it is read at each of those sizes,
    // so it needs 8 readable bytes once size 8 has been used.
    if (size != 0) {
        if (isSupported(size))
            clearSize(pKey, size);
        return;
    }
    for (const auto& entry : m_substitutions)
        clearSize(pKey, entry.first);
    for (const auto& entry : m_requests)
        clearSize(pKey, entry.first);
}

void OdGsFiler_SubstitutorImpl::makeSizeSubstitutions(const void* pKey, OdUInt32 size, bool bClear)
{
    ValueMap* pValues = values(size);
    RequestMap* pRequests = requests(size);
    if (pKey) {
        const Bytes key = bytesOf(pKey, size);
        if (pValues && pRequests) {
            const auto value = pValues->find(key);
            const auto list = pRequests->find(key);
            if (value != pValues->end() && list != pRequests->end())
                apply(*list->second, value->second, size);
        }
        // Drops the value and the requests of the key even if only one of them existed and nothing
        // was written.
        if (bClear)
            clearSize(pKey, size);
        return;
    }
    if (pValues && pRequests) {
        // This walks the live map, so an actuator must not clear the substitutor that is calling
        // it.
        for (const auto& [key, value] : *pValues) {
            const auto list = pRequests->find(key);
            if (list != pRequests->end())
                apply(*list->second, value, size);
        }
    }
    if (bClear)
        clearSize(nullptr, size);
}

void OdGsFiler_SubstitutorImpl::makeSubstitutions(const void* pKey, OdUInt32 size, bool bClear)
{
    if (size != 0) {
        if (isSupported(size))
            makeSizeSubstitutions(pKey, size, bClear);
        return;
    }
    for (const auto& entry : m_substitutions)
        makeSizeSubstitutions(pKey, entry.first, bClear);
    // Sizes that have requests but no values are missed by the first loop. Sizes it did visit have
    // already lost what was cleared, so nothing is written twice; without clearing, this loop
    // would repeat their writes.
    if (bClear) {
        for (const auto& entry : m_requests)
            makeSizeSubstitutions(pKey, entry.first, bClear);
    }
}
