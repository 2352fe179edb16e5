#include "db/core/OdDbDatabasePE.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/text/OdDbTextIterator.h"
#include "gi/context/OdGiContext.h"
#include "runtime/OdError.h"

#include <atomic>

namespace {

std::atomic<OdDbDatabasePE::GiContextFactory> g_giContextFactory{nullptr};

}  // namespace

OD_RX_DEFINE_CLASS(OdDbDatabasePE, OdRxObject)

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

void OdDbDatabasePE::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbDatabasePE", OdRxObject::desc());
}

void OdDbDatabasePE::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
