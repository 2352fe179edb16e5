#pragma once
// OdGiMetafiler ("OdGiMetafiler"): a terminal conveyor node that turns what
// reaches it into records of an attached geometry metafile, so that the metafile
// can replay the drawable's geometry and traits later without drawing it again.
// Runs of polylines sharing normal, extrusion and marker, and runs of plain
// shells, are merged into one record each; traits announced through saveTraits
// are written lazily, before the next primitive, and only as far as they changed.
//
// Use: create, setMetafile, connect as a destination, setDrawContext, draw,
// flush, keep the metafile. Geometry that arrives with no metafile attached is
// dropped. A record is linked only once it is complete: a failure (OdError 9 for
// memory, 63 for a metafile object of another class) leaves the list as it was;
// a merge buffer that cannot grow is emptied before OdError 9 is raised.
//
// Created through the registered class (255 before rxInit); rxInit twice throws
// 313, rxUninit without rxInit 255.

#include "gi/conveyor/OdGiConveyorNode.h"
#include "gi/record/OdGiGeometryMetafile.h"
#include "runtime/OdArray.h"

class OdGiConveyorContext;
class OdGiDeviation;
class OdGiSubEntityTraitsData;

class OdGiMetafiler : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiMetafiler)

    // Flushes into the metafile attached before; drops pending traits. A new
    // metafile starts its traits with one complete record.
    virtual void setMetafile(OdGiGeometryMetafile* pMetafile) = 0;
    virtual OdGiGeometryMetafile* metafile() const = 0;
    // Flushes into the metafile attached before and appends behind the last
    // record of pMetafile (not null), keeping pending traits and recorder state.
    virtual void setMetafileForAppend(OdGiGeometryMetafile* pMetafile) = 0;
    virtual void setDeviationObject(const OdGiDeviation* pDeviation) = 0;
    virtual void setDeviationValues(const OdArray<double>& deviations) = 0;
    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;
    // How merged shells keep their extents (0 to 4; see RecShellArray).
    virtual void setExtentsMode(OdInt32 mode) = 0;
    virtual OdInt32 extentsMode() const = 0;
    // Announces the context's effective traits with no by-block traits.
    virtual bool saveTraits() = 0;
    virtual bool saveTraits(const OdGiSubEntityTraitsData* pByBlockTraits) = 0;
    // Remembers the traits (not copied: they must live until the next primitive
    // or flush); false, remembering nothing, without a metafile.
    virtual bool saveTraits(const OdGiSubEntityTraitsData& traits, const OdGiSubEntityTraitsData* pByBlockTraits) = 0;
    // Writes out the merge buffers and pending traits; without force nothing
    // happens while both buffers are empty.
    virtual void flush(bool force = false) = 0;
    // Links a complete record behind the last one (taking it over).
    virtual void addRecord(OdGiGeometryMetafile::Record* pRecord) = 0;
    virtual void setDestGeometryDirect(OdGiConveyorGeometry& geometry) = 0;

    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiMetafiler> createObject();
};
typedef OdSmartPtr<OdGiMetafiler> OdGiMetafilerPtr;
