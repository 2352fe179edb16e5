#pragma once
// The plot-style services that the graphics context of a database relies on.
// They are supplied from outside the toolkit under the service name
// "PlotStyleServices": the service loads a plot-style table from a stream; a
// table gives its styles by index and by name and its list of lineweights; a
// style copies its data into a plot-style record. The classes are not
// registered: casts to them are checked by the object's own type.

#include "runtime/OdRxObject.h"
#include "runtime/OdStreamBuf.h"
#include "runtime/OdString.h"

class PlotStyleData;

class OdPsPlotStyle : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdPsPlotStyle)

    // Copies the style into the record; the record's lineweight is the 1-based
    // index of the style's lineweight in its table's list.
    virtual void getPlotStyleData(PlotStyleData& data) const = 0;
};
typedef OdSmartPtr<OdPsPlotStyle> OdPsPlotStylePtr;

class OdPsPlotStyleTable : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdPsPlotStyleTable)

    // The style at a 0-based index, or null.
    virtual OdPsPlotStylePtr plotStyleAt(OdUInt32 index) const = 0;
    // The style of the name, or null.
    virtual OdPsPlotStylePtr findPlotStyle(const OdString& name) const = 0;
    virtual OdUInt32 lineweightSize() const = 0;
    // The lineweight at a 0-based index of the list, in millimetres.
    virtual double getLineweightAt(OdUInt32 index) const = 0;
};
typedef OdSmartPtr<OdPsPlotStyleTable> OdPsPlotStyleTablePtr;

class OdPlotStyleServices : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdPlotStyleServices)

    // A table read from the stream, or null when it cannot be read.
    virtual OdPsPlotStyleTablePtr loadPlotStyleTable(OdStreamBuf* pStream) = 0;
};
typedef OdSmartPtr<OdPlotStyleServices> OdPlotStyleServicesPtr;

// The name the service is registered under.
extern const OdChar kPlotStyleServicesName[];
