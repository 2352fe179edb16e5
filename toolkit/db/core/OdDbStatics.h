#pragma once
// The database's static objects, built at start-up in this order and destroyed at exit in the
// reverse order: its protocol-extension and reactor singletons (the first of them the default
// progress meter, built before every other static of the toolkit and destroyed after them), the
// default values (four empty strings, eight null ids, four colours by block), the string
// constants (OdDbNames.h), the static compound id, the modeller module object and the table of
// standard arrowhead names. The presentation's singletons follow in the program's link order
// (present/OdDbPresentStatics.h). Classes reach their singletons through the accessors below or
// their own (OdDbCompoundObjectId::staticInstance, odModelerInitInfo).

#include "runtime/OdaCommon.h"

class DefProgressMeter;
class OdCmColor;
class OdDbAnnotativeMLeaderPEImpl;
class OdDbAnnotativeObjectPEImpl;
class OdDbAnnotativeStylePE;
class OdDbDatabasePE;
class OdDbDimensionWatcherPE;
class OdDbEntityHyperlinkPEImpl;
class OdDbFcfWatcherPE;
class OdDbLeaderWatcherPE;
class OdDbObjectId;
class OdDbProxyEntityExt;
class OdDbProxyObjectExt;
class OdDbTableWatcherPE;
class OdDbThreadsCounterReactor;
class OdString;

// The singletons (none is counted: releasing one leaves it alone).
DefProgressMeter& odDbDefaultProgressMeter();
OdDbDatabasePE& odDbDatabasePE();
OdDbDimensionWatcherPE& odDbDimensionWatcherPE();
OdDbFcfWatcherPE& odDbFcfWatcherPE();
OdDbThreadsCounterReactor& odDbThreadsCounterReactor();
OdDbEntityHyperlinkPEImpl& odDbEntityHyperlinkPE();
OdDbLeaderWatcherPE& odDbLeaderWatcherPE();
OdDbProxyEntityExt& odDbProxyEntityExt();
OdDbProxyObjectExt& odDbProxyObjectExt();
OdDbAnnotativeMLeaderPEImpl& odDbAnnotativeMLeaderPE();
OdDbAnnotativeObjectPEImpl& odDbAnnotativeObjectPE();
OdDbAnnotativeStylePE& odDbAnnotativeStylePE();
OdDbTableWatcherPE& odDbTableWatcherPE();

// The default values.
constexpr int kOdDbDefaultStringCount = 4;
constexpr int kOdDbDefaultIdCount = 8;
constexpr int kOdDbDefaultColorCount = 4;
const OdString* odDbDefaultStrings();
const OdDbObjectId* odDbDefaultIds();
const OdCmColor* odDbDefaultColors();

// The standard arrowhead blocks' names, "_Closed" to "_Small", in the order of their kinds.
constexpr int kOdDbStandardArrowheadCount = 18;
extern const OdChar* const* const odDbStandardArrowheadNames;
