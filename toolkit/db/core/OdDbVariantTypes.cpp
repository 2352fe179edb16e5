/*
 * Supplies the factories that build and destroy the database layer's values inside a variant's own
 * storage, and the typed getters for three of them. A table in type-code order links each code to
 * its static factory; registering hands these to OdVariant and unregistering replaces them with
 * null. The getters demand the exact type code and throw otherwise, without converting.
 */
#include "db/core/OdDbVariantTypes.h"

#include "db/core/OdCmColor.h"
#include "db/core/OdDbObjectId.h"
#include "db/core/OdResBuf.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "runtime/OdError.h"

#include <new>

namespace {

// Values that own nothing start from zeros: the null id, the origin.
template <class T>
class PlainValueFactory final : public OdVariant::TypeFactory {
    // The value is built in place, so a larger or more strictly aligned type would not fit the
    // variant's storage.
    static_assert(sizeof(T) <= OdVariant::kValueSize && alignof(T) <= 8);

public:
    void construct(void* pValue) const override
    {
        if (pValue)
            ::new (pValue) T();
    }
    // Nothing is released here, so T must be a type that needs no cleanup; others belong in
    // OwningValueFactory.
    void destroy(void*) const override {}
};

// Values that own something run their constructor and destructor in place.
template <class T>
class OwningValueFactory final : public OdVariant::TypeFactory {
    static_assert(sizeof(T) <= OdVariant::kValueSize && alignof(T) <= 8);

public:
    void construct(void* pValue) const override
    {
        if (pValue)
            ::new (pValue) T();
    }
    // pValue must hold a T that construct made; launder gives a usable pointer to an object placed
    // in raw storage.
    void destroy(void* pValue) const override { std::launder(static_cast<T*>(pValue))->~T(); }
};

// One static instance each, in type-code order.
const PlainValueFactory<OdDbObjectId> ObjectId_factory;
const PlainValueFactory<OdGePoint2d> Point_factory;
const PlainValueFactory<OdGePoint3d> Point3d_factory;
const OwningValueFactory<OdBinaryData> Buffer_factory;
const OwningValueFactory<OdCmColor> cmColor_factory;
const PlainValueFactory<OdDbObjectId> cmObjectId_factory;
const OwningValueFactory<OdDbFormatData> cmFormatData_factory;

const OdVariant::TypeFactory* const kVariantFactories[] = {
    &ObjectId_factory, &Point_factory,   &Point3d_factory,     &Buffer_factory,
    &cmColor_factory,  &cmObjectId_factory, &cmFormatData_factory};

}  // namespace

const OdVariant::TypeFactory* odDbVariantTypeFactory(int type)
{
    if (type < OdVariant::kFirstDatabaseType || type > OdVariant::kLastDatabaseType)
        return nullptr;
    // The table order must follow the codes: 13 gives index 3, the buffer factory.
    return kVariantFactories[type - OdVariant::kFirstDatabaseType];
}

void odDbRegisterVariantTypes()
{
    for (int type = OdVariant::kFirstDatabaseType; type <= OdVariant::kLastDatabaseType; ++type)
        OdVariant::registerTypeFactory(type, odDbVariantTypeFactory(type));
}

void odDbUnregisterVariantTypes()
{
    for (int type = OdVariant::kFirstDatabaseType; type <= OdVariant::kLastDatabaseType; ++type)
        OdVariant::registerTypeFactory(type, nullptr);
}

const OdDbObjectId& OdVariant::getObjectId() const
{
    // Code 15 also holds an object id but is refused here.
    if (varType() != OdDbVariantType::kObjectId)
        throw OdError_InvalidVariantType();
    return value<OdDbObjectId>();
}

const OdGePoint2d& OdVariant::getPoint2d() const
{
    if (varType() != OdDbVariantType::kPoint2d)
        throw OdError_InvalidVariantType();
    return value<OdGePoint2d>();
}

const OdGePoint3d& OdVariant::getPoint3d() const
{
    if (varType() != OdDbVariantType::kPoint3d)
        throw OdError_InvalidVariantType();
    return value<OdGePoint3d>();
}
