/*
 * Checks what entities have in common: colour, layer, linetype, scale and lineweight, the defaults
 * taken from a database, chain links, class descriptions and casts, and the conversion of plane
 * points. Both fixtures register the object classes when they are built and unregister them when
 * they are destroyed, so createObject works throughout a test body. One test does without a
 * fixture on purpose, to see creation fail for an unregistered class. Refused calls are compared
 * by error code, often followed by a read showing that the old value survived.
 */
#include "db/objects/OdDbEntity.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/testing/DbTestFixtures.h"
#include "db/fields/OdDbField.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbAttribute.h"
#include "db/objects/OdDbBlockReference.h"
#include "db/objects/OdDbDimension.h"
#include "db/objects/OdDbLayerTableRecord.h"
#include "db/objects/OdDbObjectClasses.h"
#include "db/objects/OdDbPlotSettings.h"
#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/OdDbVariableEntry.h"
#include "db/objects/OdDbViewport.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class Entities : public DbTest {
protected:
    // Runs after the DbTest constructor, and the destructor below runs before that of DbTest, so
    // the classes are registered only while the base fixture exists.
    Entities() { odDbInitObjectClasses(); }
    ~Entities() override { odDbUninitObjectClasses(); }
};

TEST_F(Entities, ColourLayerAndLinetype)
{
    OdDbAttributePtr pEntity = OdDbAttribute::createObject();
    EXPECT_EQ(pEntity->colorIndex(), 256);  // by layer
    pEntity->setColorIndex(3);
    EXPECT_EQ(pEntity->colorIndex(), 3);
    EXPECT_EQ(pEntity->color().colorIndex(), 3);
    // 258 is refused before anything is stored, so the 3 set earlier must still be there
    // afterwards.
    EXPECT_EQ(odErrorCodeOf([&] { pEntity->setColorIndex(258); }), eInvalidInput);
    EXPECT_EQ(pEntity->colorIndex(), 3);
    // Index 0 stands for by block, as the isByBlock check below confirms.
    OdCmColor byBlock;
    byBlock.setColorIndex(0);
    pEntity->setColor(byBlock);
    EXPECT_TRUE(pEntity->color().isByBlock());

    const OdDbObjectId layer = pDb->getLayerZeroId();
    pEntity->setLayer(layer);
    pEntity->setLinetype(pDb->getLinetypeContinuousId());
    EXPECT_EQ(pEntity->layerId(), layer);
    EXPECT_EQ(pEntity->linetypeId(), pDb->getLinetypeContinuousId());

    // An entity that is not open refuses even a getter; one open for read refuses only the
    // setters.
    pEntity->impl()->setOpenMode(OdDb::kNotOpen);
    EXPECT_EQ(odErrorCodeOf([&] { pEntity->layerId(); }), eNotOpenForRead);
    pEntity->impl()->setOpenMode(OdDb::kForRead);
    EXPECT_EQ(odErrorCodeOf([&] { pEntity->setLayer(layer); }), eNotOpenForWrite);
}

TEST_F(Entities, DatabaseDefaults)
{
    OdDbAttributePtr pEntity = OdDbAttribute::createObject();
    // Called without a database, the method needs the entity's own, and this one has not been
    // added to any yet.
    EXPECT_EQ(odErrorCodeOf([&] { pEntity->setDatabaseDefaults(); }), eNoDatabase);
    // Colour is not protected from the defaults: the 5 set here goes back to 256.
    pEntity->setColorIndex(5);
    pEntity->setDatabaseDefaults(pDb);
    EXPECT_EQ(pEntity->colorIndex(), 256);
    EXPECT_EQ(pEntity->layerId(), pDb->getLayerZeroId());
    EXPECT_EQ(pEntity->linetypeId(), pDb->getLinetypeByLayerId());
    pDb->addNewObject(pEntity);
    // Once the entity lives in pDb, defaults from another database are refused, as they would
    // bring in layer and linetype ids of that other database.
    EXPECT_EQ(odErrorCodeOf([&] { pEntity->setDatabaseDefaults(pOtherDb); }), eWrongDatabase);
}

// Counts its own defaults, and says what it was given.
class DefaultsTakingEntity : public OdDbEntity {
public:
    void subSetDatabaseDefaults(OdDbDatabase* pDb, bool doSubents) override
    {
        ++m_nCalls;
        m_pDb = pDb;
        m_bSubents = doSubents;
    }
    int m_nCalls = 0;
    OdDbDatabase* m_pDb = nullptr;
    bool m_bSubents = false;
};

TEST_F(Entities, DatabaseDefaultsTakeTheCurrentValuesAndLeaveTheEntitysOwn)
{
    OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::createObject();
    pLayer->setName(u"WALLS");
    const OdDbObjectId walls = OdDbSymbolTablePtr(pDb->getLayerTableId().safeOpenObject(OdDb::kForWrite))->add(pLayer);
    // The current values are moved away from the ones seen in the tests around this one (layer
    // "0", colour 256, scale 1.0), so a match below shows that they were really taken from the
    // database.
    pDb->setCurrentLayerId(walls);
    pDb->setCurrentLinetypeId(pDb->getLinetypeContinuousId());
    OdCmColor red;
    red.setColorIndex(1);
    pDb->setCurrentEntityColor(red);
    pDb->setCurrentLinetypeScale(2.5);
    pDb->setCurrentLineWeight(50);

    OdSmartPtr<DefaultsTakingEntity> pEntity = OdRxObjectImpl<DefaultsTakingEntity>::createObject();
    pEntity->setLinetypeScale(0.5);  // its own: kept
    pEntity->setDatabaseDefaults(pDb, true);
    EXPECT_EQ(pEntity->colorIndex(), 1);
    EXPECT_EQ(pEntity->layerId(), walls);
    EXPECT_EQ(pEntity->linetypeId(), pDb->getLinetypeContinuousId());
    EXPECT_EQ(pEntity->linetypeScale(), 0.5);
    EXPECT_EQ(pEntity->lineWeight(), 50);
    // The hook of the derived class runs exactly once per call and receives the same database and
    // subentity flag as the public method.
    EXPECT_EQ(pEntity->m_nCalls, 1);
    EXPECT_EQ(pEntity->m_pDb, pDb.get());
    EXPECT_TRUE(pEntity->m_bSubents);

    // A current layer that was erased gives way to layer "0".
    OdDbObjectPtr(walls.safeOpenObject(OdDb::kForWrite))->erase();
    // No other current layer is chosen after the erase, so the fallback has to come from the code
    // that hands out the defaults.
    OdDbEntityPtr pNext = OdDbEntityPtr(OdRxObjectImpl<DefaultsTakingEntity>::createObject());
    pNext->setDatabaseDefaults(pDb);
    EXPECT_EQ(pNext->layerId(), pDb->getLayerZeroId());
    // This entity had no scale of its own set, so it takes the current 2.5, where the first one
    // kept its 0.5.
    EXPECT_EQ(pNext->linetypeScale(), 2.5);
}

TEST_F(Entities, LinetypeScalesMustBePositive)
{
    OdDbAttributePtr pEntity = OdDbAttribute::createObject();
    // Every comparison with NaN is false, so a test written as value <= 0 would let it through;
    // the condition has to be that the value is greater than 0. The entity and the database must
    // both hold to this.
    for (const double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(odErrorCodeOf([&] { pEntity->setLinetypeScale(bad); }), eInvalidInput);
        EXPECT_EQ(odErrorCodeOf([&] { pDb->setCurrentLinetypeScale(bad); }), eInvalidInput);
    }
    EXPECT_EQ(pEntity->linetypeScale(), 1.0);
    EXPECT_EQ(pDb->currentLinetypeScale(), 1.0);
}

TEST_F(Entities, ChainLinks)
{
    OdDbAttributePtr pEntity = OdDbAttribute::createObject();
    EXPECT_FALSE(hasChainLink(pEntity));
    EXPECT_TRUE(nextChainEntityId(pEntity).isNull());
    EXPECT_TRUE(nextChainEntityId(nullptr).isNull());
    // Two real objects give two distinct ids that are not null, so swapped links would show up.
    const OdDbObjectId a = pDb->addNewObject(newTestObject());
    const OdDbObjectId b = pDb->addNewObject(newTestObject());
    // The first id is the previous entity and the second the next one.
    pEntity->setChainLink(a, b);
    EXPECT_TRUE(hasChainLink(pEntity));
    EXPECT_EQ(previousChainEntityId(pEntity), a);
    EXPECT_EQ(nextChainEntityId(pEntity), b);
    pEntity->removeChainLink();
    EXPECT_TRUE(previousChainEntityId(pEntity).isNull());
}

TEST_F(Entities, ClassDescriptionsAndCasts)
{
    // A description is null until its class is registered, so these lines show that the fixture's
    // call covers these classes too.
    EXPECT_TRUE(OdDbViewport::desc());
    EXPECT_TRUE(OdDbPlotSettings::desc());
    EXPECT_TRUE(OdDbAbstractViewTableRecord::desc());
    EXPECT_TRUE(OdDbDimension::desc());
    EXPECT_TRUE(OdDbVariableEntry::desc());
    EXPECT_TRUE(OdDbViewTableRecord::desc()->isDerivedFrom(OdDbAbstractViewTableRecord::desc()));
    EXPECT_TRUE(OdDbViewportTableRecord::desc()->isDerivedFrom(OdDbAbstractViewTableRecord::desc()));

    OdDbAttributePtr pAttribute = OdDbAttribute::createObject();
    OdDbSequenceEndPtr pEnd = OdDbSequenceEnd::createObject();
    EXPECT_EQ(OdDbAttribute::cast(pAttribute.get()).get(), pAttribute.get());
    // Null is not a wrong class: the checked cast passes it through as null and does not throw.
    EXPECT_TRUE(OdDbAttribute::cast(nullptr).isNull());
    // The checked casts throw for another class; query answers null instead.
    EXPECT_EQ(odErrorCodeOf([&] { OdDbAttribute::cast(pEnd.get()); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([&] { OdDbViewport::cast(pEnd.get()); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([&] { OdDbField::cast(pEnd.get()); }), eNotThatKindOfClass);
    EXPECT_TRUE(OdDbAttribute::query(pEnd.get()).isNull());
    // A cast asks for derivation and not for the exact class, so a sequence end passes as an
    // entity.
    EXPECT_TRUE(OdDbEntity::cast(pEnd.get()));
    OdDbViewTableRecordPtr pView = OdDbViewTableRecord::createObject();
    EXPECT_EQ(OdDbViewTableRecord::query(pView.get()).get(), pView.get());
    EXPECT_TRUE(OdDbViewTableRecord::query(pEnd.get()).isNull());
}

TEST(EntityClasses, APseudoConstructorOfAnUnregisteredClassThrowsBeforeAllocating)
{
    // The bare scope is used because the Entities fixture would register the class and creation
    // would succeed.
    DbTestScope scope;
    // Throwing an error makes allocations of its own, so the count to compare with is not zero but
    // that of the same error thrown alone. The inner block ends the first counter before the
    // second one starts.
    long errorAlone = 0;
    {
        AllocFailureInjector counter(-1);
        odErrorCodeOf([] { throw OdError(eNotInitializedYet); });
        errorAlone = counter.requests();
    }
    AllocFailureInjector counter(-1);
    EXPECT_EQ(odErrorCodeOf([] { OdDbAttribute::createObject(); }), eNotInitializedYet);
    // Equal counts mean that registration is checked first; an impl object allocated before the
    // check would raise the number.
    EXPECT_EQ(counter.requests(), errorAlone);  // the error's own context and nothing else
    EXPECT_EQ(odErrorCodeOf([] { OdDbSequenceEnd::createObject(); }), eNotInitializedYet);
}

}  // namespace

namespace {

class EntityCommon : public DbTest {
protected:
    EntityCommon() { odDbInitObjectClasses(); }
    ~EntityCommon() override { odDbUninitObjectClasses(); }
};

TEST_F(EntityCommon, LineweightsAreTheStandardOnesOnly)
{
    OdDbAttributePtr pEntity = OdDbAttribute::createObject();
    EXPECT_EQ(pEntity->lineWeight(), OdDbEntity::kLnWtByLayer);
    pEntity->setLineWeight(OdDbEntity::kLnWtByBlock);
    EXPECT_EQ(pEntity->lineWeight(), -2);
    pEntity->setLineWeight(211);
    // 7 lies between the standard weights 5 and 9, and it is refused, not rounded to either.
    // Neither bad value disturbs the 211 set before.
    EXPECT_EQ(odErrorCodeOf([&] { pEntity->setLineWeight(7); }), eInvalidInput);
    EXPECT_EQ(odErrorCodeOf([&] { pEntity->setLineWeight(-4); }), eInvalidInput);
    EXPECT_EQ(pEntity->lineWeight(), 211);
}

TEST_F(EntityCommon, CollectionAndStoredPointOnlyWhereTheEntityHasThem)
{
    OdDbAttributePtr pAttribute = OdDbAttribute::createObject();
    OdDbAttributePtr pOther = OdDbAttribute::createObject();
    // An entity without a collection or a stored point reports that with an error, so a caller
    // cannot take the call for a success.
    EXPECT_EQ(odErrorCodeOf([&] { pAttribute->appendToCollection(pOther); }), eNotApplicable);
    EXPECT_EQ(odErrorCodeOf([&] { pAttribute->setStoredPoint(OdGePoint3d(1, 2, 3)); }), eNotApplicable);

    OdDbBlockReferencePtr pReference = OdDbBlockReference::createObject();
    // The call returns the very entity that was appended, and the iterator below must deliver the
    // same pointer.
    EXPECT_EQ(pReference->appendToCollection(pOther), pOther.get());
    pReference->setStoredPoint(OdGePoint3d(1, 2, 3));
    EXPECT_EQ(pReference->position(), OdGePoint3d(1, 2, 3));
    OdDbObjectIteratorPtr pIter = pReference->attributeIterator();
    // This must stop the test when it fails, because an iterator that is done has no entity to
    // compare.
    ASSERT_FALSE(pIter->done());
    EXPECT_EQ(pIter->entity().get(), pOther.get());
}

TEST_F(EntityCommon, PlanePointsTurnIntoWorldPoints)
{
    OdGePoint3d point(1, 2, 3);
    // For +Z the plane axes are the world axes and nothing changes. The point is converted in
    // place, so the second call starts from this result.
    OdDbEntity::planePointToWorld(OdGeVector3d::kZAxis, point);
    EXPECT_EQ(point, OdGePoint3d(1, 2, 3));
    // The plane of -Z: its x axis is -X, its y axis Y.
    OdDbEntity::planePointToWorld(-OdGeVector3d::kZAxis, point);
    // x = 1 along -X gives -1, y = 2 stays, and height 3 along -Z gives -3.
    EXPECT_EQ(point, OdGePoint3d(-1, 2, -3));
}

}  // namespace
