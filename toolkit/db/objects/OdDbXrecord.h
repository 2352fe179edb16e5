#pragma once
// OdDbXrecord: a database object whose content is a list of group-coded values, kept
// packed in one byte array (see OdDbXrecordIterator.h for the two layouts), with a flag
// that tells the layout: set for pre-R21, clear for R21 (a new xrecord's).

#include "db/core/OdDbObject.h"
#include "db/core/OdResBuf.h"
#include "db/iterators/OdDbXrecordIterator.h"

class OdDbXrecord : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbXrecord)

    // OdError 255 while the class is not registered.
    static OdSmartPtr<OdDbXrecord> createObject();

    // A counted iterator over the items, at the first (read guard).
    OdDbXrecordIteratorPtr createIterator() const;
    // Replaces the items by the chain's (write guard). The chain is checked whole first:
    // a code without a layout (other than 5000, which is skipped) or a negative code
    // throws OdError 67, a binary chunk over 255 bytes or a text too long for its length
    // field throws 5, and the items stay as they were.
    void writeChain(const OdResBuf* pChain);
    // The items as a new chain; null when there are none (read guard). A damaged item
    // throws, or with pStatus gives null and its code there.
    OdResBufPtr readChain(OdResult* pStatus = nullptr) const;

    bool isOlderLayout() const;
    // Says which layout the array holds; the items are not re-encoded (no guard: the
    // readers of stored data set it with the bytes).
    void setOlderLayout(bool older) { m_bOlderLayout = older ? 1 : 0; }
    // The setting the key-path look-up gives a new xrecord (1 there; 0 by default).
    OdUInt8 pathSetting() const;
    void setPathSetting(OdUInt8 value);

    // The packed items, for readers of stored data (no guard).
    OdBinaryData& data() { return m_data; }

    static void rxInit();
    static void rxUninit();

private:
    OdBinaryData m_data;
    OdUInt8 m_bOlderLayout = 0;
    OdUInt8 m_nPathSetting = 0;
};
typedef OdSmartPtr<OdDbXrecord> OdDbXrecordPtr;

// The xrecord under the last key, in the dictionaries named by the other keys below the
// object's extension dictionary (opened for write), or null. With create a missing
// dictionary or xrecord is made on the way (the object must be open: 61 otherwise) and the
// new xrecord is given the setting. An object without an extension dictionary gives null
// either way. An entry of another class throws OdError_NotThatKindOfClass.
OdDbXrecordPtr odXrecordAtPath(OdDbObject* pObject, const OdArray<OdString>& keys, bool create, OdUInt8 setting);
OdDbXrecordPtr odXrecordAtKey(OdDbObject* pObject, const OdString& key, bool create, OdUInt8 setting);
