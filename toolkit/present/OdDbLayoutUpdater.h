#pragma once
// OdDbLayoutUpdater: a database reactor that keeps each layout carrying the
// header values of its space. When the database reports that a current-space
// value changed (insertion base, extents, limits, limits check, and for paper
// space the coordinate-system name and linetype scaling), the new value is
// written straight into the layout of that space, without notifying the
// layout's reactors. Every other notice does nothing.
//
// One static instance (counting does nothing); a layout helper attached to a
// database installs it among the database's reactors (installIn). A space without
// a layout makes its handler throw the opening error, which carries the id.

#include "db/core/OdDbDatabaseReactor.h"
#include "runtime/OdRxObjectImpl.h"

class OdDbLayoutUpdater : public OdStaticRxObject<OdDbDatabaseReactor> {
public:
    static OdDbLayoutUpdater& instance();
    // Adds the updater to the database's reactors unless it is there already.
    void installIn(OdDbDatabase* pDb);

    void modelInsertionBaseChanged(const OdDbDatabase* pDb) override;
    void modelExtentsMinChanged(const OdDbDatabase* pDb) override;
    void modelExtentsMaxChanged(const OdDbDatabase* pDb) override;
    void modelLimitsMinChanged(const OdDbDatabase* pDb) override;
    void modelLimitsMaxChanged(const OdDbDatabase* pDb) override;
    void modelLimitsCheckChanged(const OdDbDatabase* pDb) override;
    void paperInsertionBaseChanged(const OdDbDatabase* pDb) override;
    void paperExtentsMinChanged(const OdDbDatabase* pDb) override;
    void paperExtentsMaxChanged(const OdDbDatabase* pDb) override;
    void paperLimitsMinChanged(const OdDbDatabase* pDb) override;
    void paperLimitsMaxChanged(const OdDbDatabase* pDb) override;
    void paperLimitsCheckChanged(const OdDbDatabase* pDb) override;
    void paperUcsNameChanged(const OdDbDatabase* pDb) override;
    void paperLinetypeScalingChanged(const OdDbDatabase* pDb) override;
};
