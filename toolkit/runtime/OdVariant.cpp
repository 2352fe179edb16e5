/*
 * Carries out the variant's type changes and its typed access. typeFactory() maps a code to a
 * factory, and setVarType() compares the old and the new factory by address to decide whether the
 * value is rebuilt or kept. Each setter calls setVarType() before it writes, and each getter calls
 * checkType() before it reads. Numbers are moved as raw bytes, while strings and object pointers
 * are live C++ objects in the area. The database codes take their factories from a table that all
 * variants share.
 */
#include "runtime/OdVariant.h"

#include "runtime/OdError.h"

#include <atomic>
#include <cstring>
#include <new>

namespace {

class VoidFactory final : public OdVariant::TypeFactory {
public:
    void construct(void*) const override {}
    void destroy(void*) const override {}
};

// A plain number: an area of zeros, nothing to release. Each number type has a factory of
// its own, so a change between two number types starts from zeros.
template <class T>
class MemFactory final : public OdVariant::TypeFactory {
public:
    // Clears the whole area and not just the size of T, so that a wider getter finds zeros above a
    // narrow number.
    void construct(void* pValue) const override { std::memset(pValue, 0, OdVariant::kValueSize); }
    void destroy(void*) const override {}
};

// A value that owns something (a string, an object reference, an array buffer).
template <class T>
class ObjFactory final : public OdVariant::TypeFactory {
    static_assert(sizeof(T) <= OdVariant::kValueSize && alignof(T) <= 8);

public:
    void construct(void* pValue) const override { ::new (pValue) T(); }
    void destroy(void* pValue) const override { std::launder(static_cast<T*>(pValue))->~T(); }
};

template <class F>
const OdVariant::TypeFactory* singleton()
{
    // There is one object for each F, so its address identifies the type. T is unused in the body
    // of MemFactory and serves to make these addresses differ.
    static const F factory;
    return &factory;
}

const OdVariant::TypeFactory* elementFactory(int element)
{
    switch (element) {
    case OdVariant::kVoid: return singleton<VoidFactory>();
    case OdVariant::kString: return singleton<ObjFactory<OdString>>();
    case OdVariant::kBool: return singleton<MemFactory<bool>>();
    case OdVariant::kInt8: return singleton<MemFactory<OdInt8>>();
    case OdVariant::kInt16: return singleton<MemFactory<OdInt16>>();
    case OdVariant::kInt32: return singleton<MemFactory<OdInt32>>();
    case OdVariant::kInt64: return singleton<MemFactory<OdInt64>>();
    case OdVariant::kDouble: return singleton<MemFactory<double>>();
    case OdVariant::kAnsiString: return singleton<ObjFactory<OdAnsiString>>();
    case OdVariant::kRxObjectPtr: return singleton<ObjFactory<OdRxObjectPtr>>();
    default: return nullptr;
    }
}

const OdVariant::TypeFactory* arrayFactory(int element)
{
    switch (element) {
    case OdVariant::kString: return singleton<ObjFactory<OdStringArray>>();
    case OdVariant::kBool: return singleton<ObjFactory<OdBoolArray>>();
    case OdVariant::kInt8: return singleton<ObjFactory<OdInt8Array>>();
    case OdVariant::kInt16: return singleton<ObjFactory<OdInt16Array>>();
    case OdVariant::kInt32: return singleton<ObjFactory<OdInt32Array>>();
    case OdVariant::kInt64: return singleton<ObjFactory<OdInt64Array>>();
    case OdVariant::kDouble: return singleton<ObjFactory<OdDoubleArray>>();
    case OdVariant::kAnsiString: return singleton<ObjFactory<OdAnsiStringArray>>();
    case OdVariant::kRxObjectPtr: return singleton<ObjFactory<OdRxObjectPtrArray>>();
    default: return nullptr;
    }
}

constexpr int kDatabaseTypeCount = OdVariant::kLastDatabaseType - OdVariant::kFirstDatabaseType + 1;
// The entries start as null, so codes 10 to 16 are not types until something registers them.
std::atomic<const OdVariant::TypeFactory*> g_databaseFactories[kDatabaseTypeCount] = {};

}  // namespace

OdVariant::~OdVariant()
{
    // Without a factory nothing is released, so a database factory has to stay registered while
    // values of its type exist.
    if (const TypeFactory* pFactory = typeFactory(m_type))
        pFactory->destroy(m_value);
    m_type = kVoid;
}

const OdVariant::TypeFactory* OdVariant::typeFactory(int type)
{
    // Tested before the flag bits are removed, because the element check below would refuse these
    // codes. The acquire pairs with the release in registerTypeFactory(), so a factory is seen
    // fully built.
    if (type >= kFirstDatabaseType && type <= kLastDatabaseType)
        return g_databaseFactories[type - kFirstDatabaseType].load(std::memory_order_acquire);
    // For example 199 is 0x80 + 0x40 + 7, so the element is 7. Flags on element 0 (64, 128, 192),
    // negative codes and stray higher bits fall outside 1 to 9 and give null; only a plain 0 is
    // the empty type.
    const int element = type & ~(kUnowned | kArray);
    if (element < kString || element > kRxObjectPtr)
        return type == kVoid ? elementFactory(kVoid) : nullptr;
    // Tested before kArray, so 193 to 201 are raw bytes as well and construct no array. Sharing
    // the factory of kInt64 lets the area survive a change between these codes and kInt64.
    if (type & kUnowned)
        return singleton<MemFactory<OdInt64>>();
    return (type & kArray) ? arrayFactory(element) : elementFactory(element);
}

void OdVariant::registerTypeFactory(int type, const TypeFactory* pFactory)
{
    if (type < kFirstDatabaseType || type > kLastDatabaseType)
        throwOdError(eInvalidInput);
    g_databaseFactories[type - kFirstDatabaseType].store(pFactory, std::memory_order_release);
}

void OdVariant::setVarType(int newType, int& type, void* pValue)
{
    // Looked up before anything is touched, so a refused code leaves both type and value as they
    // were.
    const TypeFactory* pNew = typeFactory(newType);
    if (!pNew)
        throw OdError_InvalidVariantType();
    const TypeFactory* pOld = typeFactory(type);
    if (pOld != pNew) {
        if (pOld)
            pOld->destroy(pValue);
        pNew->construct(pValue);
    }
    // Set even when the area was kept, as in a change from 6 to 65.
    type = newType;
}

// Both ends are included. A range works because the codes from kBool to kInt64 follow one another.
void OdVariant::checkType(int lowest, int highest) const
{
    if (m_type < lowest || m_type > highest)
        throw OdError_InvalidVariantType();
}

const OdString& OdVariant::getString() const
{
    checkType(kString, kString);
    return value<OdString>();
}

bool OdVariant::getBool() const
{
    checkType(kBool, kBool);
    return m_value[0] != 0;
}

OdInt32 OdVariant::getInt32() const
{
    checkType(kBool, kInt32);
    OdInt32 result;
    std::memcpy(&result, m_value, sizeof result);
    return result;
}

OdInt64 OdVariant::getInt64() const
{
    checkType(kBool, kInt64);
    OdInt64 result;
    // Nothing is sign-extended: an int32 of -1 reads here as 4294967295, its upper half still zero
    // from construction.
    std::memcpy(&result, m_value, sizeof result);
    return result;
}

double OdVariant::getDouble() const
{
    checkType(kDouble, kDouble);
    double result;
    std::memcpy(&result, m_value, sizeof result);
    return result;
}

const OdRxObjectPtr& OdVariant::getRxObjectPtr() const
{
    checkType(kRxObjectPtr, kRxObjectPtr);
    return value<OdRxObjectPtr>();
}

OdVariant& OdVariant::setString(const OdString& newValue)
{
    // Must come first: the assignment below needs a constructed OdString in the area.
    setVarType(kString);
    value<OdString>() = newValue;
    return *this;
}

OdVariant& OdVariant::setBool(bool newValue)
{
    setVarType(kBool);
    m_value[0] = newValue ? 1 : 0;
    return *this;
}

OdVariant& OdVariant::setInt32(OdInt32 newValue)
{
    setVarType(kInt32);
    std::memcpy(m_value, &newValue, sizeof newValue);
    return *this;
}

OdVariant& OdVariant::setDouble(double newValue)
{
    setVarType(kDouble);
    std::memcpy(m_value, &newValue, sizeof newValue);
    return *this;
}

OdVariant& OdVariant::setRxObjectPtr(const OdRxObjectPtr& newValue)
{
    setVarType(kRxObjectPtr);
    OdRxObjectPtr& held = value<OdRxObjectPtr>();
    if (held.get() != newValue.get())
        held = newValue;
    return *this;
}
