/*
 * Reads and sets the redirection and erasure state kept in an id's stub, and compares a drawable's
 * id with the one its layout extension reports.
 */
#include "gs/filer/OdGsIdOperations.h"

#include "db/core/OdDbBaseLayoutPE.h"
#include "db/core/OdDbStub.h"
#include "gs/filer/OdGsModuleServices.h"
#include "runtime/OdGiDrawable.h"

bool gsIdIsErased(OdDbStub* id)
{
    if (!id || !id->object())
        return true;
    return id->flagsSet(OdDbStub::kErased | OdDbStub::kMissing);
}

bool gsIdIsRedirected(OdDbStub* id) { return id && id->flagsSet(OdDbStub::kRedirected); }

void gsIdSetRedirected(OdDbStub* id, bool bRedirected)
{
    if (!id)
        return;
    if (bRedirected)
        id->setFlags(OdDbStub::kRedirected);
    else
        id->clearFlags(OdDbStub::kRedirected);
}

OdDbStub* gsResolveRedirectedId(OdDbStub*& id)
{
    // Follows one step only: a target that is itself redirected is returned as it is.
    if (gsIdIsRedirected(id))
        id = static_cast<OdDbStub*>(id->extension(OdDbStub::kRedirectTarget));
    return id;
}

OdDbDatabase* gsIdDatabase(OdDbStub* id)
{
    // The parameter is a copy, so resolving it here leaves the caller's id unchanged.
    gsResolveRedirectedId(id);
    return id ? id->database() : nullptr;
}

bool layoutDrawableIdDiffers(const OdGiDrawable* pDrawable)
{
    // Checked first because the extension class looked up below is usable only once its table
    // entry is loaded.
    if (!OdGsModuleServices::isLoaded(OdGsModuleServices::kLayoutPE) || !pDrawable)
        return false;
    const auto* pLayoutPE = dynamic_cast<const OdDbBaseLayoutPE*>(OdGsModuleServices::queryExtensionThroughParents(
        pDrawable, OdGsModuleServices::extensionClass(OdGsModuleServices::kLayoutPE)));
    if (!pLayoutPE)
        return false;
    return pLayoutPE->blockTableRecordId(pDrawable) != pDrawable->id();
}
