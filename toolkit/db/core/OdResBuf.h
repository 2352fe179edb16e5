#pragma once
// OdResBuf: a result buffer, one typed value tagged with a group code (its type
// code) and chained to the next buffer. The type class of the code decides which
// accessors are allowed and which storage holds the value; an accessor that the
// class does not allow throws OdError_InvalidResBuf (68), the point and binary
// getters a plain OdError 67, and the value stays unchanged.

#include "db/core/OdCmColor.h"
#include "db/core/OdDbObjectId.h"
#include "ge/OdGePoint3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

#include <memory>

typedef OdArray<OdUInt8, OdMemoryAllocator<OdUInt8>> OdBinaryData;

// The type class of a group code: 1 name, 2 text, 3 bool, 4 8-bit, 5 16-bit,
// 6 32-bit, 7 double, 8 angle, 9 3D point, 10 binary, 11 layer name, 12 handle
// text, 13 to 17 references, 18 64-bit; 0 for codes without a type.
int groupCodeTypeClass(int code);

class OdError_InvalidResBuf : public OdError {
public:
    OdError_InvalidResBuf() : OdError(eInvalidVariantType) {}
};

class OdResBuf;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;

class OdResBuf : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdResBuf)

    // A buffer of code 0 holding an empty text; OdError 255 while the class is not
    // registered.
    static OdResBufPtr createObject();
    static OdResBufPtr newRb(int code);
    static OdResBufPtr newRb(int code, const OdString& value);

    int restype() const { return m_code; }
    // Changes the code; the value is kept when both codes use the same storage,
    // else it restarts from that storage's default.
    void setRestype(int code);

    bool getBool() const;
    void setBool(bool value);
    OdInt8 getInt8() const;
    void setInt8(OdInt8 value);
    OdInt16 getInt16() const;
    void setInt16(OdInt16 value);
    OdInt32 getInt32() const;
    void setInt32(OdInt32 value);
    OdInt64 getInt64() const;
    void setInt64(OdInt64 value);
    double getDouble() const;
    void setDouble(double value);
    const OdGePoint3d& getPoint3d() const;
    void setPoint3d(const OdGePoint3d& value);
    const OdBinaryData& getBinaryChunk() const;
    void setBinaryChunk(const OdBinaryData& value);
    OdString getString() const;
    void setString(const OdString& value);
    const OdCmColor& getColor() const;
    void setColor(const OdCmColor& value);
    // Text codes read their text as hexadecimal; reference codes hold the handle.
    OdDbHandle getHandle() const;
    void setHandle(const OdDbHandle& value);
    // Id codes (-1, -2, 5006) hold the id; other codes look their handle up in
    // pDb (OdError 122 without a database).
    OdDbObjectId getObjectId(OdDbDatabase* pDb) const;
    void setObjectId(const OdDbObjectId& id);

    OdResBufPtr next() const { return m_pNext; }
    OdResBufPtr setNext(OdResBuf* pNext);

    static void rxInit();
    static void rxUninit();

protected:
    OdResBuf() = default;

private:
    enum Storage { kMemory, kText, kPoint, kBinary, kColor, kObject, kId };
    static Storage storageOf(int code);
    int typeClass() const { return groupCodeTypeClass(m_code); }
    void resetValue(Storage storage);

    int m_code = 0;
    OdUInt64 m_bits = 0;  // integers, the double's bits, reference handles
    OdString m_text;
    std::unique_ptr<OdGePoint3d> m_pPoint;
    OdBinaryData m_binary;
    std::unique_ptr<OdCmColor> m_pColor;
    OdRxObjectPtr m_pObject;
    OdDbObjectId m_id;
    OdResBufPtr m_pNext;
};
