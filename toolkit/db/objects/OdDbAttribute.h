#pragma once
// OdDbAttribute: a text value a block reference carries for one attribute of its
// block, and OdDbSequenceEnd, the marker entity that ends a reference's list of
// attributes. Their own members come with the code that uses them.

#include "db/objects/OdDbEntity.h"

class OdDbAttributeImpl : public OdDbEntityImpl {
public:
    // Bits 0-3: the attribute's own flags (invisible, constant, verify, preset);
    // the others belong to other uses of the byte.
    OdUInt8 m_flags = 0;
};

class OdDbAttribute : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbAttribute)

    // A new object; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbAttribute> createObject();
    // The low four bits of the flags byte; setting replaces only them.
    OdUInt8 attributeFlags() const;
    void setAttributeFlags(OdUInt8 flags);

    static void rxInit();
    static void rxUninit();

protected:
    OdDbAttribute();

private:
    OdDbAttributeImpl* attributeImpl() const { return static_cast<OdDbAttributeImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbAttribute> OdDbAttributePtr;

class OdDbSequenceEnd : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbSequenceEnd)

    // A new object; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbSequenceEnd> createObject();
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbSequenceEnd> OdDbSequenceEndPtr;
