/*
 * Turns a file name into a loaded raster image: the database's host first resolves the name to a
 * path, then the raster service reads that path into a pointer that starts out null.
 */
#include "present/OdGiRasterImageLoaderForDbDatabase.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHostAppServices.h"

OdGiRasterImagePtr OdGiRasterImageLoaderForDbDatabase::loadRasterImage(const OdString& fileName, OdRxObject* pObject,
                                                                       int hint) const
{
    const OdDbDatabasePtr pDb = OdDbDatabase::query(pObject);
    OdString path = fileName;
    // A database without host services leaves path at the given name, so the service still gets
    // something to load.
    if (!pDb.isNull() && pDb->appServices())
        path = pDb->appServices()->findFile(fileName, pDb.get(), hint);
    if (path.isEmpty())
        return OdGiRasterImagePtr();
    const OdSmartPtr<OdRxRasterServices> pRaster = odgiRasterServices();
    if (pRaster.isNull())
        return OdGiRasterImagePtr();
    OdGiRasterImagePtr pImage;
    pRaster->loadRasterImage(pImage, path, 0);
    return pImage;
}

void OdGiRasterImageLoaderForDbDatabase::loadRasterImage(OdGiRasterImagePtr& result, const OdString& fileName,
                                                         OdRxObject* pObject) const
{
    result = loadRasterImage(fileName, pObject, 0);
}
