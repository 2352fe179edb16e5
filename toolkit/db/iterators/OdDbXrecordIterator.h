#pragma once
// The xrecord data iterators: they read and write the packed items of an xrecord's byte
// array in place, without owning it. An item is a two-byte group code (little-endian, read
// back unsigned) and its value; handles are stored least significant byte first, and
// names, layer names and handle texts (classes 1, 2, 11, 12) as texts:
//   OdDbXrecordIteratorImpl     pre-R21: signed 16-bit length, code-page byte, narrow bytes
//   OdDbXrecordR21IteratorImpl  R21: 16-bit count of UTF-16 units, the units
// Every other value is laid out as in extended data. A code without a layout (class 0)
// throws OdError 67 when its size is asked; a value that runs past the array throws 28.
//
// OdDbXrecordIterator is the counted facade that walks an xrecord's items.

#include "db/iterators/OdXDataIteratorImpl.h"

#include <memory>

class OdDbXrecordIteratorImpl : public OdXDataIteratorImpl {
public:
    int codeFieldSize() const override { return 2; }
    int valueSize() override;
    int groupCode() const override;
    void setGroupCode(int code) override;
    OdString getString() override;
    // At most 32,767 narrow bytes (OdError 5 otherwise).
    void setString(int code, const OdString& value) override;
    OdUInt64 getHandle() override;
    void setHandle(int code, OdUInt64 handle) override;

    // The current item as a new result buffer, without moving. Reference codes from 5000
    // up read back without a value.
    OdResBufPtr readItem();
    // Appends the buffer's item at the position and steps past it. The code must have a
    // layout (the caller checks the chain first); a binary chunk over 255 bytes throws 5.
    void appendItem(const OdResBuf* pRb);
    // Bytes an item of the buffer takes, to reserve room for a chain at once.
    virtual OdUInt32 estimatedSize(const OdResBuf* pRb) const;
};

class OdDbXrecordR21IteratorImpl : public OdDbXrecordIteratorImpl {
public:
    int valueSize() override;
    // Every stored unit is kept, a last 0 too.
    OdString getString() override;
    // At most 65,535 units (OdError 5 otherwise).
    void setString(int code, const OdString& value) override;
    OdUInt32 estimatedSize(const OdResBuf* pRb) const override;
};

class OdDbXrecordIterator : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbXrecordIterator)

    // An iterator of the layout (pre-R21 when older) over the array (not owned), at 0.
    static OdSmartPtr<OdDbXrecordIterator> createObject(OdBinaryData* pData, bool older);

    bool atEnd() const { return m_pImpl->atEnd(); }
    int currentCode() const { return m_pImpl->groupCode(); }
    OdResBufPtr readItem() { return m_pImpl->readItem(); }
    // False when already at the end (nothing moves); else steps past the current item and
    // tells whether the new position is still inside the array.
    bool advance();
    OdDbXrecordIteratorImpl* impl() const { return m_pImpl.get(); }

    static void rxInit();
    static void rxUninit();

protected:
    OdDbXrecordIterator() = default;

private:
    std::unique_ptr<OdDbXrecordIteratorImpl> m_pImpl;
};
typedef OdSmartPtr<OdDbXrecordIterator> OdDbXrecordIteratorPtr;

// Whether a buffer's code can be stored in an xrecord: a code with a layout, or 5000,
// which is skipped. Negative codes cannot be: they would read back as other codes.
bool odXrecordStorableCode(int code);
