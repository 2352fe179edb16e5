#pragma once
// OdGiVariant: one typed value of a visual-style property: nothing (0), a
// boolean (1), a signed 32-bit integer (2), a double (3), a colour word (4), a
// string (5) or a table of named values (6). Readers throw
// OdError_InvalidVariantType (68) for any other type, undefined included.
//
// Colours and tables live in containers that the variant alone holds: every
// set, first setElem and copy makes a new one, so writing through asColor never
// changes another variant. A table's element values are heap variants of their
// own, one counted reference each; names are unique and compared exactly.
//
// Copies are deep. Equality: same type and value; doubles by plain comparison
// (0.0 == -0.0, a NaN equals nothing); tables by names and values, in any order.
//
// The three classes are created through their run-time classes only once
// rxInit has registered them: createObject throws 255 before that.

#include "runtime/OdArray.h"
#include "runtime/OdCmEntityColor.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"
#include "runtime/OdVariant.h"

class OdGiVariant;
typedef OdSmartPtr<OdGiVariant> OdGiVariantPtr;

// One named value of a table; copies share the value object.
class OdGiVariantTableElem {
public:
    OdGiVariantTableElem() = default;
    OdGiVariantTableElem(const OdString& name, const OdGiVariantPtr& pValue);

    const OdString& name() const { return m_name; }
    OdGiVariant* value() const { return m_pValue.get(); }

private:
    // Declared in this order so that the value is released before the name.
    OdString m_name;
    OdGiVariantPtr m_pValue;
};

typedef OdArray<OdGiVariantTableElem, OdObjectsAllocator<OdGiVariantTableElem>> OdGiVariantTableElemArray;

// The colour of a colour variant; a new one is true-colour black.
class OdGiVariantColorContainer : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiVariantColorContainer)
    static void rxInit();
    static void rxUninit();

    OdCmEntityColor m_color;
};

// The elements of a table variant.
class OdGiVariantTableContainer : public OdRxObject, public OdGiVariantTableElemArray {
    OD_RX_DECLARE_CLASS(OdGiVariantTableContainer)
    static void rxInit();
    static void rxUninit();

    using OdRxObject::addRef;
    using OdRxObject::release;
};

class OdGiVariant : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiVariant)
    static void rxInit();
    static void rxUninit();

    enum VariantType : OdUInt32 {
        kUndefined = 0,
        kBoolean = 1,
        kInt = 2,
        kDouble = 3,
        kColor = 4,
        kString = 5,
        kTable = 6
    };

    OdGiVariant() = default;
    // A deep copy.
    OdGiVariant(const OdGiVariant& source);
    ~OdGiVariant() override = default;

    // A new heap variant made by the registered class (255 when it is not).
    static OdGiVariantPtr createObject();
    static OdGiVariantPtr createObject(const OdGiVariant& value);
    static OdGiVariantPtr createObject(const OdCmEntityColor& value);
    static OdGiVariantPtr createObject(const OdString& value);
    static OdGiVariantPtr createObject(OdInt32 value);
    static OdGiVariantPtr createObject(double value);
    static OdGiVariantPtr createObject(bool value);

    VariantType type() const { return VariantType(m_type); }

    bool asBoolean() const;
    OdInt32 asInt() const;
    double asDouble() const;
    const OdString& asString() const;
    // The stored colour itself: writing through it changes this variant.
    OdCmEntityColor& asColor();
    const OdCmEntityColor& asColor() const;

    void set(bool value);
    void set(OdInt32 value);
    void set(double value);
    void set(const OdString& value);
    // The whole word is taken as it is, method byte included.
    void set(const OdCmEntityColor& value);

    OdInt32 getElemCount() const;
    // Index below the count: the name into name and the value (not counted);
    // at or past the count: null, name untouched; negative: OdError_InvalidIndex.
    OdGiVariant* getElem(OdInt32 index, OdString& name) const;
    // The value of that name, or null.
    OdGiVariant* getElem(const OdString& name) const;
    // Makes this variant a table when it is not one, then gives name a copy of
    // value: an existing element keeps its value object, a new one is appended.
    void setElem(const OdString& name, const OdGiVariant& value);

    OdGiVariant& operator=(const OdGiVariant& source);
    bool operator==(const OdGiVariant& other) const;
    bool operator!=(const OdGiVariant& other) const { return !(*this == other); }

    // 20 for a null source, 39 for one of another class; else operator=.
    void copyFrom(const OdRxObject* pSource) override;

private:
    // First index at or after start whose name matches; an empty table has
    // none, a start at or past a non-empty table's end throws OdError_InvalidIndex.
    bool findElem(const OdString& name, OdInt32 start, OdInt32& found) const;
    OdGiVariantTableContainer* table() const;
    OdGiVariantColorContainer* colorContainer() const;
    void checkType(VariantType wanted) const;
    void setTable(const OdSmartPtr<OdGiVariantTableContainer>& pTable);

    OdUInt32 m_type = kUndefined;
    OdVariant m_value;
};
