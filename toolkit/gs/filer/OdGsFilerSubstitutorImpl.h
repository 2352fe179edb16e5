#pragma once
// OdGsFiler_SubstitutorImpl: the substitutor every graphics-cache filer embeds.
// Per value size (4 or 8) it keeps a map old value -> new value and a map old
// value -> request list of (location, actuator); keys are ordered as byte
// strings, the order in which substitutions are made all at once. A size that
// was cleared keeps its table entry with no map. Owns its maps; not shared
// between threads.

#include "gs/filer/OdGsFiler.h"

#include <array>
#include <map>
#include <memory>

class OdGsFiler_SubstitutorImpl : public OdGsFiler::Substitutor {
public:
    // A location holding a raw OdRxObject pointer that owns a reference: copies,
    // then adds a reference to the object now pointed at.
    class OdRxObjectSubstitutionActuator : public OdGsFiler::SubstitutionActuator {
    public:
        void substitute(void* pLocation, const void* pValue, CopyFn copy) const override;
    };

    OdGsFiler_SubstitutorImpl() = default;
    ~OdGsFiler_SubstitutorImpl() override;
    OdGsFiler_SubstitutorImpl(const OdGsFiler_SubstitutorImpl&) = delete;
    OdGsFiler_SubstitutorImpl& operator=(const OdGsFiler_SubstitutorImpl&) = delete;

    void registerSubstitution(const void* pKey, const void* pValue, OdUInt32 size, bool bRegister,
                              bool bImmediate) override;
    void requestSubstitution(void* pLocation, const OdGsFiler::SubstitutionActuator* pActuator, const void* pKey,
                             OdUInt32 size, bool bRegister, bool bImmediate) override;
    void requestObjectSubstitution(void* pLocation, const void* pKey, bool bRegister, bool bImmediate) override;
    void requestValueSubstitution(void* pLocation, const void* pKey, OdUInt32 size, bool bRegister,
                                  bool bImmediate) override;
    void clearSubstitutions(const void* pKey, OdUInt32 size) override;
    void makeSubstitutions(const void* pKey, OdUInt32 size, bool bClear) override;

    static const OdGsFiler::SubstitutionActuator& valueActuator();
    static const OdRxObjectSubstitutionActuator& objectActuator();

private:
    // The tests' fixture reads the maps.
    friend class FilerSubstitutorTest;

    // Raw bytes of a key or value, unused bytes zero (so that comparing the
    // arrays compares the first size bytes as a byte string).
    typedef std::array<OdUInt8, 8> Bytes;

    // (location, actuator) pairs: the first inline, from the second on all pairs
    // in one block of the toolkit allocator grown by one pair per addition.
    class RequestList {
    public:
        struct Request {
            void* pLocation;
            const OdGsFiler::SubstitutionActuator* pActuator;
        };
        RequestList() = default;
        ~RequestList();
        RequestList(const RequestList&) = delete;
        RequestList& operator=(const RequestList&) = delete;
        // Adds the pair unless the location is listed already.
        void add(void* pLocation, const OdGsFiler::SubstitutionActuator* pActuator);
        OdUInt32 size() const { return m_nCount; }
        const Request& at(OdUInt32 i) const { return m_nCount == 1 ? m_first : m_pMore[i]; }

    private:
        Request m_first{};
        Request* m_pMore = nullptr;
        OdUInt32 m_nCount = 0;
    };

    typedef std::map<Bytes, Bytes> ValueMap;
    typedef std::map<Bytes, std::unique_ptr<RequestList>> RequestMap;

    static bool isSupported(OdUInt32 size) { return size == 4 || size == 8; }
    static Bytes bytesOf(const void* p, OdUInt32 size);
    static OdGsFiler::SubstitutionActuator::CopyFn copyOf(OdUInt32 size);
    static void apply(const RequestList& list, const Bytes& value, OdUInt32 size);
    ValueMap* values(OdUInt32 size) const;
    RequestMap* requests(OdUInt32 size) const;
    void makeSizeSubstitutions(const void* pKey, OdUInt32 size, bool bClear);
    void clearSize(const void* pKey, OdUInt32 size);

    std::map<OdUInt32, std::unique_ptr<ValueMap>> m_substitutions;
    std::map<OdUInt32, std::unique_ptr<RequestMap>> m_requests;
};

template <class T>
struct TObjRelease {
    static void addRef(T* pObject) { pObject->addRef(); }
    static void release(T* pObject) { pObject->release(); }
};

// For a location holding a counted pointer to T: a null new value changes
// nothing; otherwise the new object gains a reference, the old one (if any) loses
// one, and the location takes the new pointer.
template <class T, class TRelease = TObjRelease<T>>
class TPtrSubstitutionActuator : public OdGsFiler::SubstitutionActuator {
public:
    void substitute(void* pLocation, const void* pValue, CopyFn copy) const override
    {
        T* pNew = nullptr;
        copy(&pNew, pValue);
        if (!pNew)
            return;
        TRelease::addRef(pNew);
        T*& pSlot = *static_cast<T**>(pLocation);
        if (pSlot)
            TRelease::release(pSlot);
        pSlot = pNew;
    }
};
