#pragma once
// OdDbAttribute: a text value a block reference carries for one attribute of its
// block (the text string is the value); OdDbAttributeDefinition: the definition
// in a block that attributes are made from (the text string is the default
// value); and OdDbSequenceEnd, the marker entity that ends a reference's list of
// attributes. Getters begin with the read guard, setters with the write guard.

#include "db/objects/OdDbText.h"

class OdDbAttributeImpl : public OdDbTextImpl {
public:
    // Bits 0-3: the attribute's own flags (invisible, constant, verify, preset);
    // the others belong to other uses of the byte.
    OdUInt8 m_flags = 0;
    OdString m_tag;
    // The definition's prompt (unused by an attribute).
    OdString m_prompt;
    OdUInt16 m_nFieldLength = 0;
};

class OdDbAttribute : public OdDbText {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbAttribute)

    // A new object; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbAttribute> createObject();
    // The low four bits of the flags byte; setting replaces only them.
    OdUInt8 attributeFlags() const;
    void setAttributeFlags(OdUInt8 flags);
    OdString tag() const;
    void setTag(const OdString& tag);
    OdUInt16 fieldLength() const;
    void setFieldLength(OdUInt16 length);

    static void rxInit();
    static void rxUninit();

    OdDbAttributeImpl* attributeImpl() const { return static_cast<OdDbAttributeImpl*>(impl()); }

protected:
    OdDbAttribute();
};
typedef OdSmartPtr<OdDbAttribute> OdDbAttributePtr;

class OdDbAttributeDefinition : public OdDbText {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbAttributeDefinition)

    // A new object; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbAttributeDefinition> createObject();
    // The low four bits of the flags byte; setting replaces only them.
    OdUInt8 attributeFlags() const;
    void setAttributeFlags(OdUInt8 flags);
    OdString tag() const;
    void setTag(const OdString& tag);
    OdString prompt() const;
    void setPrompt(const OdString& prompt);
    OdUInt16 fieldLength() const;
    void setFieldLength(OdUInt16 length);

    static void rxInit();
    static void rxUninit();

    OdDbAttributeImpl* attributeImpl() const { return static_cast<OdDbAttributeImpl*>(impl()); }

protected:
    OdDbAttributeDefinition();
};
typedef OdSmartPtr<OdDbAttributeDefinition> OdDbAttributeDefinitionPtr;

class OdDbSequenceEnd : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbSequenceEnd)

    // A new object; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbSequenceEnd> createObject();
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbSequenceEnd> OdDbSequenceEndPtr;
