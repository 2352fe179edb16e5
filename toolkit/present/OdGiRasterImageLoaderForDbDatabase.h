#pragma once
// OdGiRasterImageLoaderForDbDatabase: the database's raster-image loader
// extension. It finds an image file through the database's host services and
// loads it through the "RxRasterServices" service. Stateless; one static
// instance is attached to the database class when the presentation layer
// registers.

#include "gi/vectorizer/OdGiRasterImageLoader.h"

class OdGiRasterImageLoaderForDbDatabase : public OdGiRasterImageLoaderPE {
public:
    // The image of the file, or null. pObject that is no database counts as
    // none (the name is then taken as it is); with a database the name is the
    // host's file search for it (hint says the kind of file). An empty path
    // answers null without asking for the service; no service answers null; a
    // service of another class throws OdError_NotThatKindOfClass.
    OdGiRasterImagePtr loadRasterImage(const OdString& fileName, OdRxObject* pObject, int hint) const;

    void loadRasterImage(OdGiRasterImagePtr& result, const OdString& fileName, OdRxObject* pObject) const override;
};
