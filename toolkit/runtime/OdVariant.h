#pragma once
// OdVariant: a tagged value holding nothing, a bool, an 8-, 16-, 32- or 64-bit integer, a
// double, a wide or narrow string, an object pointer, or an array of any of these.
//
// The value lives in a 32-byte area aligned to 8 (room for the database layer's largest
// value, a colour). Each type code has a factory that makes
// an empty value in the area and releases it again; changing the type destroys the old
// value with the old factory and constructs an empty one with the new factory, so that no
// operation switches over all types. Codes sharing one factory keep the area as it is.
//
// Type codes: 0 empty, 1 to 9 the element types below, 0x80 added for an array of the
// element type, 0x40 added (65-73, 193-201) for 8 raw bytes the variant does not own. Codes
// 10 to 16 belong to the database layer, which registers their factories; any other code
// is not a type.
//
// Getters check the type and throw OdError_InvalidVariantType (code 68) on a mismatch,
// leaving the variant unchanged. Copying and comparing belong to the derived variant types.

#include "runtime/OdAnsiString.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"
#include "runtime/OdaCommon.h"

#include <new>

class OdDbObjectId;
class OdGePoint2d;
class OdGePoint3d;

typedef OdArray<OdString> OdStringArray;
typedef OdArray<bool, OdMemoryAllocator<bool>> OdBoolArray;
typedef OdArray<OdInt8, OdMemoryAllocator<OdInt8>> OdInt8Array;
typedef OdArray<OdInt16, OdMemoryAllocator<OdInt16>> OdInt16Array;
typedef OdArray<OdInt32, OdMemoryAllocator<OdInt32>> OdInt32Array;
typedef OdArray<OdInt64, OdMemoryAllocator<OdInt64>> OdInt64Array;
typedef OdArray<double, OdMemoryAllocator<double>> OdDoubleArray;
typedef OdArray<OdAnsiString> OdAnsiStringArray;
typedef OdArray<OdRxObjectPtr> OdRxObjectPtrArray;

class OdVariant {
public:
    enum Type {
        kVoid = 0,
        kString = 1,
        kBool = 2,
        kInt8 = 3,
        kInt16 = 4,
        kInt32 = 5,
        kInt64 = 6,
        kDouble = 7,
        kAnsiString = 8,
        kRxObjectPtr = 9,
        kFirstDatabaseType = 10,
        kLastDatabaseType = 16,
        kUnowned = 0x40,  // added to an element code: 8 raw bytes
        kArray = 0x80     // added to an element code: an array of it
    };

    // Makes and releases the value of one type in a value area. Factories are stateless
    // singletons that live as long as the process.
    class TypeFactory {
    public:
        virtual void construct(void* pValue) const = 0;
        virtual void destroy(void* pValue) const = 0;

    protected:
        ~TypeFactory() = default;
    };

    static constexpr int kValueSize = 32;

    OdVariant() = default;
    OdVariant(const OdVariant&) = delete;
    OdVariant& operator=(const OdVariant&) = delete;
    virtual ~OdVariant();

    // The factory of a type code, or null for a code that is not a type.
    static const TypeFactory* typeFactory(int type);
    // Where the database layer registers the factory of one of its codes (10 to 16); null
    // removes it. Other codes throw eInvalidInput. Registration happens at start-up, before
    // any variant of those types exists.
    static void registerTypeFactory(int type, const TypeFactory* pFactory);

    int varType() const { return m_type; }

    const OdString& getString() const;
    bool getBool() const;
    // Types 2 to 5: the low 32 bits of the value area.
    OdInt32 getInt32() const;
    // Types 2 to 6: the whole value area.
    OdInt64 getInt64() const;
    double getDouble() const;
    const OdRxObjectPtr& getRxObjectPtr() const;
    // The database layer's values (types 10, 11 and 12); their bodies live with the
    // database, which registers the types.
    const OdDbObjectId& getObjectId() const;
    const OdGePoint2d& getPoint2d() const;
    const OdGePoint3d& getPoint3d() const;

    OdVariant& setString(const OdString& value);
    OdVariant& setBool(bool value);
    OdVariant& setInt32(OdInt32 value);
    OdVariant& setDouble(double value);
    // Nothing changes when the object is already held.
    OdVariant& setRxObjectPtr(const OdRxObjectPtr& value);

protected:
    // Gives type the code newType; when the two codes' factories differ, the old value is
    // destroyed first and an empty value of the new type is constructed. A code that is not
    // a type throws OdError_InvalidVariantType, changing nothing.
    virtual void setVarType(int newType, int& type, void* pValue);
    void setVarType(int newType) { setVarType(newType, m_type, m_value); }

    // The value area, for the derived variant types.
    void* data() { return m_value; }
    const void* data() const { return m_value; }

    template <class T>
    T& value()
    {
        static_assert(sizeof(T) <= kValueSize && alignof(T) <= 8);
        return *std::launder(static_cast<T*>(data()));
    }
    template <class T>
    const T& value() const
    {
        static_assert(sizeof(T) <= kValueSize && alignof(T) <= 8);
        return *std::launder(static_cast<const T*>(data()));
    }

private:
    void checkType(int lowest, int highest) const;

    int m_type = kVoid;
    alignas(8) unsigned char m_value[kValueSize] = {};
};
