#include "db/core/OdDbDatabasePE.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHandle.h"
#include "db/text/OdDbTextIterator.h"
#include "gi/context/OdGiContext.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

#include <atomic>

namespace {

std::atomic<OdDbDatabasePE::GiContextFactory> g_giContextFactory{nullptr};
// Whether rxInit registered the interface, so that rxUninit takes it away again.
bool g_bRegisteredBase = false;

// The extension every database answers for OdDbBaseDatabasePE: how graphics code, which
// cannot see the database class, reaches its services.
OdDbDatabasePE& databaseExtension()
{
    static OdStaticRxObject<OdDbDatabasePE> extension;
    return extension;
}

}  // namespace

OD_RX_DEFINE_CLASS(OdDbDatabasePE, OdDbBaseDatabasePE)

OdDbHostAppServices* OdDbDatabasePE::appServices(OdRxObject* pDb) const
{
    return OdDbDatabasePtr(pDb)->appServices();
}

OdString OdDbDatabasePE::databaseText(OdRxObject* pDb) const
{
    return OdDbDatabasePtr(pDb)->getFilename();
}

OdBaseTextIteratorPtr OdDbDatabasePE::createTextIterator(OdRxObject* pDb, const OdChar* text, int length,
    bool raw, const OdGiTextStyleData& style) const
{
    const OdCodePageId cp = style.codePage() != 0 ? style.codePage() : codePage(pDb);
    return OdDbTextIteratorImpl::createObject(text, length, raw, cp, style);
}

OdCodePageId OdDbDatabasePE::codePage(OdRxObject* pDb) const
{
    return OdDbDatabasePtr(pDb)->codePage();
}

OdSmartPtr<OdGiContext> OdDbDatabasePE::createGiContext(OdRxObject* pDb) const
{
    const GiContextFactory factory = g_giContextFactory.load();
    if (!factory)
        throw OdError(eNotInitializedYet);
    return factory(pDb);
}

OdDbDatabasePE::GiContextFactory OdDbDatabasePE::setGiContextFactory(GiContextFactory factory)
{
    return g_giContextFactory.exchange(factory);
}

OdDbStub* OdDbDatabasePE::getObjectId(OdRxObject* pDb, OdUInt64 handle) const
{
    return OdDbDatabasePtr(pDb)->objectIdForHandle(OdDbHandle(handle), false);
}

OdRxObjectPtr OdDbDatabasePE::addXrefUnloadReactor(OdRxObject* pDb, OdRxObject* pReactor,
                                                   OdDbGsXrefUnloadCallback* pCallback) const
{
    const OdDbDatabasePtr pDatabase(pDb);
    OdDbDatabaseReactorPtr pAdded =
        pReactor ? OdDbDatabaseReactorPtr(pReactor) : OdDbGsXrefUnloadReactor::createObject(pCallback);
    pDatabase->addReactor(pAdded);
    return OdRxObjectPtr(pAdded.get());
}

void OdDbDatabasePE::removeReactor(OdRxObject* pDb, OdRxObject* pReactor) const
{
    OdDbDatabasePtr(pDb)->removeReactor(OdDbDatabaseReactorPtr(pReactor));
}

void OdDbDatabasePE::rxInit()
{
    if (!OdDbBaseDatabasePE::desc()) {
        OdDbBaseDatabasePE::rxInit();
        g_bRegisteredBase = true;
    }
    odDbRegisterClass(g_pDesc, u"OdDbDatabasePE", OdDbBaseDatabasePE::desc());
    if (OdDbDatabase::desc())
        OdDbDatabase::desc()->addExtension(OdDbBaseDatabasePE::desc(), &databaseExtension());
}

void OdDbDatabasePE::rxUninit()
{
    if (OdDbDatabase::desc() && OdDbBaseDatabasePE::desc() &&
        OdDbDatabase::desc()->getExtension(OdDbBaseDatabasePE::desc()).get() == &databaseExtension())
        OdDbDatabase::desc()->removeExtension(OdDbBaseDatabasePE::desc());
    odDbUnregisterClass(g_pDesc);
    if (g_bRegisteredBase && OdDbBaseDatabasePE::desc()) {
        OdDbBaseDatabasePE::rxUninit();
        g_bRegisteredBase = false;
    }
}
