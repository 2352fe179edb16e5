#pragma once
// The extended-data iterators: they read and write the items of one packed byte block
// (a code field, then the value, with no padding), in place, without owning the block.
//   OdXDataIteratorImpl       the pre-R21 layout: narrow strings with a code-page byte
//   OdXDataR21IteratorImpl    the R21 layout: strings as UTF-16 units
//   OdDwgR12XDataIteratorImpl the R12 layout: application names and layers as table indexes
// The code field is one byte holding code - 1000. Numbers are little-endian, except handles,
// which are stored most significant byte first.
//
// Every stored byte is untrusted: before a value is read, its size is worked out and the
// item checked to lie within the array (and within the range end, when one is set), so a
// stored length that runs past the data throws OdError_InvalidIndex (28) and nothing past
// the array is ever read. A code without a value layout (type class 0) throws OdError 67.
// Writers refuse, with OdError 5 and before anything changes, a value whose length the
// layout cannot store.
//
// The current item's value size and type class are computed once and cached until the
// position moves.

#include "db/core/OdResBuf.h"
#include "ge/OdGePoint3d.h"

class OdDbDatabase;
class OdR12FileContext;

class OdXDataIteratorImpl {
public:
    OdXDataIteratorImpl() = default;
    virtual ~OdXDataIteratorImpl() = default;
    OdXDataIteratorImpl(const OdXDataIteratorImpl&) = delete;
    OdXDataIteratorImpl& operator=(const OdXDataIteratorImpl&) = delete;

    // The block walked (not owned; null for none), the position of the current item's code
    // field, and the range end (0: the array's end).
    void setData(OdBinaryData* pData, OdUInt32 position = 0, OdUInt32 rangeEnd = 0);
    OdBinaryData* data() const { return m_pData; }
    OdUInt32 position() const { return m_nPosition; }
    void setPosition(OdUInt32 position);
    OdUInt32 rangeEnd() const { return m_nRangeEnd; }
    bool layerHandles() const { return m_bLayerHandles; }
    void setLayerHandles(bool on) { m_bLayerHandles = on; }

    virtual int codeFieldSize() const { return 1; }
    // Bytes of the current item's value (28 when the item does not fit, 67 for class 0).
    virtual int valueSize();
    virtual int groupCode() const;
    virtual void setGroupCode(int code);
    // Makes the current item's value exactly n bytes (appending an item at the array's end,
    // or growing or shrinking the value in place); gives the value's first byte.
    virtual OdUInt8* reserveValue(int n);
    virtual OdString getString();
    virtual void setString(int code, const OdString& value);
    virtual OdUInt64 getHandle();
    virtual void setHandle(int code, OdUInt64 handle);

    // The facade's part: walking, reading and writing the current item.
    bool atEnd() const;
    bool atRangeEnd() const;
    void rewind() { setPosition(0); }
    void advance();
    int typeClass();

    bool getBool() { return getInt8() != 0; }
    OdInt8 getInt8();
    OdInt16 getInt16();
    OdInt32 getInt32();
    OdInt64 getInt64();
    // A stored double whose exponent bits are all 0 or all 1 reads as 0.0.
    double getDouble();
    OdGePoint3d getPoint3d();
    OdBinaryData getBytes();

    void setInt8(int code, OdInt8 value);
    void setInt16(int code, OdInt16 value);
    void setInt32(int code, OdInt32 value);
    void setInt64(int code, OdInt64 value);
    void setDouble(int code, double value);
    void setPoint3d(int code, const OdGePoint3d& value);
    // At most 255 bytes (OdError 5 otherwise).
    void setBytes(int code, const OdBinaryData& value);

    // The current item as a new result buffer, then a step to the next item. The database
    // serves only layer references (class 11, kept by name unless layer handles are on).
    OdResBufPtr readResBuf(OdDbDatabase* pDb);
    // Writes the buffer as the current item and steps past it.
    void writeResBuf(const OdResBuf* pRb, OdDbDatabase* pDb);

protected:
    // The value's first byte for reading n bytes of it (28 when they are not all there).
    const OdUInt8* valueBytes(int n) const;
    // The size of a value that starts with a length field: the field read (28 when it is
    // not there), then the whole item checked to fit.
    int fitted(int size);
    OdUInt32 limit() const;
    void clearCache()
    {
        m_nValueSize = 0;
        m_nTypeClass = 0;
    }
    // The 1002 control string: one byte, 0 "{" and anything else "}".
    OdString getBrace();
    void setBrace(int code, const OdString& value);
    // The current item's text: narrow (16-bit length, code-page byte, the bytes) or wide
    // (16-bit count, the UTF-16 units), and their writers, which refuse a length the field
    // cannot hold with OdError 5 before anything changes.
    OdString narrowText();
    void setNarrowText(int code, const OdString& value);
    OdString wideText(bool dropLastZero);
    void setWideText(int code, const OdString& value);
    OdUInt64 getBigEndianHandle();
    void setBigEndianHandle(int code, OdUInt64 handle);

    OdBinaryData* m_pData = nullptr;
    OdUInt32 m_nPosition = 0;
    OdUInt32 m_nRangeEnd = 0;
    int m_nValueSize = 0;
    int m_nTypeClass = 0;
    bool m_bLayerHandles = false;
};

class OdXDataR21IteratorImpl : public OdXDataIteratorImpl {
public:
    int valueSize() override;
    // A last stored unit of 0 is no part of the text.
    OdString getString() override;
    // At most 65,535 units (OdError 5 otherwise); no terminating zero is stored.
    void setString(int code, const OdString& value) override;
};

class OdDwgR12XDataIteratorImpl : public OdXDataIteratorImpl {
public:
    // The file context gives the application-name and layer tables and the database.
    void setContext(OdR12FileContext* pContext) { m_pContext = pContext; }
    OdR12FileContext* context() const { return m_pContext; }

    int valueSize() override;
    OdString getString() override;
    // Strings longer than 255 narrow bytes are cut at 255; an application name that the
    // table lacks is written as index 0.
    void setString(int code, const OdString& value) override;
    OdUInt64 getHandle() override;
    // A layer that the table lacks, or a zero handle, is written as index 0.
    void setHandle(int code, OdUInt64 handle) override;

private:
    OdR12FileContext* m_pContext = nullptr;
};
