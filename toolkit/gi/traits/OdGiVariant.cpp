/*
 * Stores one typed value in m_value and records its type in m_type, which the readers check before
 * they touch the value. Simple values sit in m_value directly, while a colour or a table sits in a
 * container object that m_value refers to. The set functions and setTable change value and type
 * together, and assignment goes through them, so copies get containers of their own. Table
 * elements are variants too, so copying and comparing a table recurse into its values. New
 * containers are completed before they replace the old value.
 */
#include "gi/traits/OdGiVariant.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

OD_RX_DEFINE_CLASS(OdGiVariantColorContainer, OdRxObject)
OD_RX_DEFINE_CLASS(OdGiVariantTableContainer, OdRxObject)
OD_RX_DEFINE_CLASS(OdGiVariant, OdRxObject)

namespace {

typedef OdSmartPtr<OdGiVariantTableContainer> GiVariantTablePtr;
typedef OdSmartPtr<OdGiVariantColorContainer> GiVariantColorPtr;

// The type of the argument picks the set overload and so the variant's type: OdInt32(1) gives
// kInt, 1.0 gives kDouble and true gives kBoolean.
template <class TValue>
OdGiVariantPtr giVariantHolding(const TValue& value)
{
    OdGiVariantPtr pResult = OdGiVariant::createObject();
    pResult->set(value);
    return pResult;
}

// Made directly and not through odgiCreateNode, so no registered container class is needed here.
GiVariantTablePtr newGiVariantTable()
{
    return OdRxObjectImpl<OdGiVariantTableContainer>::createObject();
}

}  // namespace

// The element shares pValue instead of copying it; setElem therefore passes a freshly made
// variant.
OdGiVariantTableElem::OdGiVariantTableElem(const OdString& name, const OdGiVariantPtr& pValue)
    : m_name(name), m_pValue(pValue)
{
}

void OdGiVariantColorContainer::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiVariantColorContainer", OdRxObject::desc(),
                          &odgiNodePseudoConstructor<OdGiVariantColorContainer, OdGiVariantColorContainer>);
}

void OdGiVariantColorContainer::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGiVariantTableContainer::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiVariantTableContainer", OdRxObject::desc(),
                          &odgiNodePseudoConstructor<OdGiVariantTableContainer, OdGiVariantTableContainer>);
}

void OdGiVariantTableContainer::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

// All three classes have OdRxObject as parent, so they do not depend on one another's order of
// registration.
void OdGiVariant::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiVariant", OdRxObject::desc(),
                          &odgiNodePseudoConstructor<OdGiVariant, OdGiVariant>);
}

void OdGiVariant::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

// The base is default-constructed, so the source's reference count is not taken over; the members
// start undefined before the assignment fills them.
OdGiVariant::OdGiVariant(const OdGiVariant& source) : OdRxObject()
{
    *this = source;
}

OdGiVariantPtr OdGiVariant::createObject()
{
    return odgiCreateNode<OdGiVariant>();
}

OdGiVariantPtr OdGiVariant::createObject(const OdGiVariant& value)
{
    OdGiVariantPtr pResult = createObject();
    *pResult = value;
    return pResult;
}

OdGiVariantPtr OdGiVariant::createObject(const OdCmEntityColor& value)
{
    return giVariantHolding(value);
}

OdGiVariantPtr OdGiVariant::createObject(const OdString& value)
{
    return giVariantHolding(value);
}

OdGiVariantPtr OdGiVariant::createObject(OdInt32 value)
{
    return giVariantHolding(value);
}

OdGiVariantPtr OdGiVariant::createObject(double value)
{
    return giVariantHolding(value);
}

OdGiVariantPtr OdGiVariant::createObject(bool value)
{
    return giVariantHolding(value);
}

void OdGiVariant::checkType(VariantType wanted) const
{
    // The match is exact and nothing is converted: asDouble on a variant holding the integer 3
    // throws.
    if (m_type != wanted)
        throw OdError_InvalidVariantType();
}

bool OdGiVariant::asBoolean() const
{
    checkType(kBoolean);
    return m_value.getBool();
}

OdInt32 OdGiVariant::asInt() const
{
    checkType(kInt);
    return m_value.getInt32();
}

double OdGiVariant::asDouble() const
{
    checkType(kDouble);
    return m_value.getDouble();
}

const OdString& OdGiVariant::asString() const
{
    checkType(kString);
    return m_value.getString();
}

OdGiVariantColorContainer* OdGiVariant::colorContainer() const
{
    checkType(kColor);
    // The cast is valid because kColor is set only together with a colour container. The pointer
    // is not counted; m_value keeps the container alive.
    return static_cast<OdGiVariantColorContainer*>(m_value.getRxObjectPtr().get());
}

OdCmEntityColor& OdGiVariant::asColor()
{
    // The reference leads into the current container, so it must not be used after a set or an
    // assignment has replaced that container.
    return colorContainer()->m_color;
}

const OdCmEntityColor& OdGiVariant::asColor() const
{
    return colorContainer()->m_color;
}

void OdGiVariant::set(bool value)
{
    m_value.setBool(value);
    m_type = kBoolean;
}

void OdGiVariant::set(OdInt32 value)
{
    m_value.setInt32(value);
    m_type = kInt;
}

void OdGiVariant::set(double value)
{
    m_value.setDouble(value);
    m_type = kDouble;
}

void OdGiVariant::set(const OdString& value)
{
    m_value.setString(value);
    // The type is written after the value, so a store that throws leaves the type as it was.
    m_type = kString;
}

void OdGiVariant::set(const OdCmEntityColor& value)
{
    // Allocated before anything changes, so that a failure leaves the old value.
    GiVariantColorPtr pColor = OdRxObjectImpl<OdGiVariantColorContainer>::createObject();
    pColor->m_color = value;
    // m_value takes its own reference; the local pointer gives up the first one on return, which
    // leaves this variant as the sole holder.
    m_value.setRxObjectPtr(OdRxObjectPtr(pColor.get()));
    m_type = kColor;
}

OdGiVariantTableContainer* OdGiVariant::table() const
{
    checkType(kTable);
    return static_cast<OdGiVariantTableContainer*>(m_value.getRxObjectPtr().get());
}

void OdGiVariant::setTable(const GiVariantTablePtr& pTable)
{
    m_value.setRxObjectPtr(OdRxObjectPtr(pTable.get()));
    m_type = kTable;
}

OdInt32 OdGiVariant::getElemCount() const
{
    return OdInt32(table()->size());
}

OdGiVariant* OdGiVariant::getElem(OdInt32 index, OdString& name) const
{
    const OdGiVariantTableContainer* pTable = table();
    // The negative test must come before the unsigned comparison: OdUInt32(-1) is 4294967295,
    // which would count as past the end and return null instead of throwing.
    if (index < 0)
        throw OdError_InvalidIndex();
    if (OdUInt32(index) >= pTable->size())
        return nullptr;
    const OdGiVariantTableElem& elem = (*pTable)[OdUInt32(index)];
    name = elem.name();
    return elem.value();
}

OdGiVariant* OdGiVariant::getElem(const OdString& name) const
{
    OdInt32 found = -1;
    if (!findElem(name, 0, found))
        return nullptr;
    return (*table())[OdUInt32(found)].value();
}

bool OdGiVariant::findElem(const OdString& name, OdInt32 start, OdInt32& found) const
{
    const OdGiVariantTableContainer* pTable = table();
    const OdInt32 count = OdInt32(pTable->size());
    // An empty table is answered before start is checked, so a search from 0 finds nothing there
    // rather than throwing for a bad index.
    if (count == 0)
        return false;
    if (start < 0 || start >= count)
        throw OdError_InvalidIndex();
    for (OdInt32 i = start; i < count; ++i) {
        if ((*pTable)[OdUInt32(i)].name() == name) {
            found = i;
            return true;
        }
    }
    return false;
}

void OdGiVariant::setElem(const OdString& name, const OdGiVariant& value)
{
    if (m_type == kTable) {
        OdInt32 found = -1;
        // Assigning into the existing value object means that a pointer obtained earlier from
        // getElem stays valid and sees the new value.
        if (findElem(name, 0, found)) {
            *(*table())[OdUInt32(found)].value() = value;
            return;
        }
        // The deep copy is complete before the append, so a failure leaves the table unchanged,
        // and a table stored into itself is copied as it was before.
        OdGiVariantPtr pValue = createObject(value);
        table()->append(OdGiVariantTableElem(name, pValue));
        return;
    }
    // The new table is filled before it replaces the old value, so that a
    // failure leaves this variant as it was.
    OdGiVariantPtr pValue = createObject(value);
    GiVariantTablePtr pTable = newGiVariantTable();
    pTable->append(OdGiVariantTableElem(name, pValue));
    setTable(pTable);
}

OdGiVariant& OdGiVariant::operator=(const OdGiVariant& source)
{
    switch (source.m_type) {
    case kUndefined:
        // The false is only a filler in place of the old value; with kUndefined no reader will
        // return it.
        m_value.setBool(false);
        m_type = kUndefined;
        break;
    case kBoolean:
        set(source.asBoolean());
        break;
    case kInt:
        set(source.asInt());
        break;
    case kDouble:
        set(source.asDouble());
        break;
    case kString:
        set(source.asString());
        break;
    case kColor:
        set(source.asColor());
        break;
    case kTable: {
        // Built aside and swapped in at the end: the source may be this variant
        // or live inside the table being replaced.
        const OdInt32 count = source.getElemCount();
        // A table without elements is copied as an undefined variant. The code below could not
        // handle it, since copy becomes a table only through its first setElem.
        if (count == 0) {
            m_value.setBool(false);
            m_type = kUndefined;
            break;
        }
        // Each setElem deep-copies one value, and a nested table comes back through this operator.
        OdStaticRxObject<OdGiVariant> copy;
        for (OdInt32 i = 0; i < count; ++i) {
            OdString name;
            const OdGiVariant* pValue = source.getElem(i, name);
            copy.setElem(name, *pValue);
        }
        // The table gains a reference before copy is destroyed, so it outlives copy. Replacing the
        // old table may destroy a source that lived inside it, so nothing reads source after this
        // step.
        setTable(GiVariantTablePtr(static_cast<const OdGiVariant&>(copy).table()));
        break;
    }
    default:
        break;
    }
    return *this;
}

bool OdGiVariant::operator==(const OdGiVariant& other) const
{
    // Types are compared before values, so the integer 1 and the double 1.0 are unequal.
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case kUndefined:
        return true;
    case kBoolean:
        return asBoolean() == other.asBoolean();
    case kInt:
        return asInt() == other.asInt();
    case kDouble:
        return asDouble() == other.asDouble();
    case kColor:
        return asColor().color() == other.asColor().color();
    case kString:
        return asString() == other.asString();
    case kTable: {
        const OdInt32 count = getElemCount();
        if (count != other.getElemCount())
            return false;
        for (OdInt32 i = 0; i < count; ++i) {
            OdString name;
            const OdGiVariant* pMine = getElem(i, name);
            // The lookup goes by name, so {a: 1, b: 2} equals {b: 2, a: 1}. With equal counts and
            // unique names, checking in one direction is enough. Each lookup scans the other
            // table, so the cost grows with the square of the count.
            const OdGiVariant* pTheirs = other.getElem(name);
            if (!pTheirs || !(*pMine == *pTheirs))
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

void OdGiVariant::copyFrom(const OdRxObject* pSource)
{
    if (!pSource)
        throwOdError(eNullPtr);
    // The run-time classes must be identical, so a source of a derived class is refused too.
    if (pSource->rxClass() != rxClass())
        throwOdError(eNotLoadedInSharedRead);
    // The smart pointer holds a reference to the source until the assignment is done.
    OdGiVariantPtr pVariant = OdGiVariant::query(pSource);
    if (pVariant.isNull())
        throwOdError(eNotLoadedInSharedRead);
    *this = *pVariant;
}
