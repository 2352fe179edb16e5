/*
 * Builds the database layer's shared objects and constants: extension and reactor singletons,
 * arrays of default values, the name constants and the arrowhead names. The singletons and
 * defaults sit in unnamed namespaces, and other sources reach them through the small functions at
 * the end, which hand out the one instance without creating anything. The name constants are
 * static members of OdDbNames, each made from a literal array and listed again in a table beside
 * that literal. Code that runs during another source's static construction or destruction cannot
 * count on the objects here being alive.
 */
#include "db/core/OdDbStatics.h"

#include "db/core/OdCmColor.h"
#include "db/core/OdDbCompoundObjectId.h"
#include "db/core/OdDbDatabasePE.h"
#include "db/core/OdDbHostAppProgressMeter.h"
#include "db/core/OdDbNames.h"
#include "db/core/OdDbObjectId.h"
#include "db/core/OdDbThreadsCounterReactor.h"
#include "db/core/OdModelerGeometryHook.h"
#include "db/iterators/OdDbEntityHyperlinkPE.h"
#include "db/objects/OdDbAnnotativeObjectPE.h"
#include "db/objects/OdDbEvalWatcherPE.h"
#include "db/objects/OdDbProxyEntity.h"
#include "db/objects/OdDbProxyObject.h"
#include "runtime/OdRxObjectImpl.h"

// Everything here is defined in build order: C++ orders the construction of statics only within
// one source, and destroys them in the reverse order.
namespace {

// The protocol-extension and reactor singletons.
DefProgressMeter g_progressMeter;
// The wrapper derives from the class it is given, so an accessor can return the object as a plain
// reference to that class. These objects have static storage: holders must not delete them, and a
// change made through one reference is seen through the others.
OdStaticRxObject<OdDbDatabasePE> g_databasePE;
OdStaticRxObject<OdDbDimensionWatcherPE> g_dimensionWatcher;
OdStaticRxObject<OdDbFcfWatcherPE> g_fcfWatcher;
// Declared without the wrapper, like the progress meter. As the fifth of the thirteen singletons
// it is destroyed after the eight below it and before the four above it.
OdDbThreadsCounterReactor g_threadsCounterReactor;
OdStaticRxObject<OdDbEntityHyperlinkPEImpl> g_hyperlinkPE;
OdStaticRxObject<OdDbLeaderWatcherPE> g_leaderWatcher;
OdStaticRxObject<OdDbProxyEntityExt> g_proxyEntityExt;
OdStaticRxObject<OdDbProxyObjectExt> g_proxyObjectExt;
OdStaticRxObject<OdDbAnnotativeMLeaderPEImpl> g_annotativeMLeaderPE;
OdStaticRxObject<OdDbAnnotativeObjectPEImpl> g_annotativeObjectPE;
OdStaticRxObject<OdDbAnnotativeStylePE> g_annotativeStylePE;
OdStaticRxObject<OdDbTableWatcherPE> g_tableWatcher;

// The default values: the strings made from the empty text, the ids from the null id.
const OdString g_defaultStrings[kOdDbDefaultStringCount] = {OdString(u""), OdString(u""), OdString(u""), OdString(u"")};
// Eight entries, one for each slot. If the count were raised without adding an entry, the new slot
// would be default-made instead of copied from kNull; if it were lowered, the surplus entries
// would stop the build.
const OdDbObjectId g_defaultIds[kOdDbDefaultIdCount] = {
    OdDbObjectId::kNull, OdDbObjectId::kNull, OdDbObjectId::kNull, OdDbObjectId::kNull,
    OdDbObjectId::kNull, OdDbObjectId::kNull, OdDbObjectId::kNull, OdDbObjectId::kNull,
};
// ByBlock is not a fixed colour: in drawing data it means that the colour comes from the block
// reference holding the entity.
const OdCmColor g_defaultColors[kOdDbDefaultColorCount] = {
    OdCmColor(OdCmEntityColor::kByBlock), OdCmColor(OdCmEntityColor::kByBlock),
    OdCmColor(OdCmEntityColor::kByBlock), OdCmColor(OdCmEntityColor::kByBlock),
};

// The database's string constants (OdDbNames.h), defined here in build order among the
// database's statics.

// The string constants' literals.
const OdChar kAcadAssocPersSubentManagerText[] = u"ACAD_ASSOCPERSSUBENTMANAGER";
// These arrays are character data fixed at compile time, so they are ready before any constructor
// runs and the constants below can be made from them at any point of start-up. The identifiers are
// private to this source, but pointers to the text leave it through kNameConstants, which works
// because the arrays live as long as the program.
const OdChar kAcadBackgroundText[] = u"ACAD_BACKGROUND";
const OdChar kAcadColorText[] = u"ACAD_COLOR";
const OdChar kAcadDetailViewStyleText[] = u"ACAD_DETAILVIEWSTYLE";
const OdChar kAcadGroupText[] = u"ACAD_GROUP";
const OdChar kAcadImageDictText[] = u"ACAD_IMAGE_DICT";
const OdChar kAcadImageVarsText[] = u"ACAD_IMAGE_VARS";
const OdChar kAcadLayoutText[] = u"ACAD_LAYOUT";
const OdChar kAcadLayoutSelfRefText[] = u"ACAD_LAYOUTSELFREF";
const OdChar kAcadMaterialText[] = u"ACAD_MATERIAL";
const OdChar kAcadMaterialMapperText[] = u"ACAD_MATERIAL_MAPPER";
// The _2 is part of the text, so this is a different name from ACAD_MATERIAL_MAPPER, which is also
// its prefix; a test on the prefix alone would accept both.
const OdChar kAcadMaterialMapper2Text[] = u"ACAD_MATERIAL_MAPPER_2";
const OdChar kAcadMLeaderStyleText[] = u"ACAD_MLEADERSTYLE";
const OdChar kAcadMLineStyleText[] = u"ACAD_MLINESTYLE";
const OdChar kAcadMotionText[] = u"ACAD_MOTION";
const OdChar kAcadNamedPathText[] = u"ACAD_NAMEDPATH";
const OdChar kAcadPerSubentMgrText[] = u"ACAD_PERSUBENTMGR";
const OdChar kAcadPlotSettingsText[] = u"ACAD_PLOTSETTINGS";
const OdChar kAcadPlotStyleNameText[] = u"ACAD_PLOTSTYLENAME";
const OdChar kAcadPointCloudDictText[] = u"ACAD_POINTCLOUD_DICT";
const OdChar kAcadPointCloudExDictText[] = u"ACAD_POINTCLOUD_EX_DICT";
// Differs from the next name only by the RAPIDRT part in the middle, and the same holds for
// ACAD_RENDER_RAPIDRT_SETTINGS and ACAD_RENDER_SETTINGS further down.
const OdChar kAcadRenderActiveRapidRTSettingsText[] = u"ACAD_RENDER_ACTIVE_RAPIDRT_SETTINGS";
const OdChar kAcadRenderActiveSettingsText[] = u"ACAD_RENDER_ACTIVE_SETTINGS";
const OdChar kAcadRenderEntriesText[] = u"ACAD_RENDER_ENTRIES";
const OdChar kAcadRenderEnvironmentText[] = u"ACAD_RENDER_ENVIRONMENT";
const OdChar kAcadRenderGlobalText[] = u"ACAD_RENDER_GLOBAL";
const OdChar kAcadRenderPlotSettingsText[] = u"ACAD_RENDER_PLOT_SETTINGS";
const OdChar kAcadRenderRapidRTSettingsText[] = u"ACAD_RENDER_RAPIDRT_SETTINGS";
const OdChar kAcadRenderSettingsText[] = u"ACAD_RENDER_SETTINGS";
const OdChar kAcadScaleListText[] = u"ACAD_SCALELIST";
const OdChar kAcadSectionViewStyleText[] = u"ACAD_SECTIONVIEWSTYLE";
// The identifiers do not show where the underscores go: SECTION_MANAGER is split, while
// SECTIONVIEWSTYLE above runs together. Take the spelling from the literal and do not derive it
// from the identifier.
const OdChar kAcadSectionManagerText[] = u"ACAD_SECTION_MANAGER";
const OdChar kAcadTableStyleText[] = u"ACAD_TABLESTYLE";
const OdChar kAcadVbaText[] = u"ACAD_VBA";
const OdChar kAcadVisualStyleText[] = u"ACAD_VISUALSTYLE";
const OdChar kAcadWipeoutVarsText[] = u"ACAD_WIPEOUT_VARS";
// Letter case is not uniform from here on: this name and AcDbContextDataManager are in mixed case,
// while ACDB_RECOMPOSE_DATA is in capitals. An exact comparison needs the spelling given here.
const OdChar kAcDbBlockRepBTagText[] = u"AcDbBlockRepBTag";
const OdChar kAcDbContextDataManagerText[] = u"AcDbContextDataManager";
const OdChar kAcDbRecomposeDataText[] = u"ACDB_RECOMPOSE_DATA";
const OdChar kAdskXrecLayoutThumbnailText[] = u"ADSK_XREC_LAYOUTTHUMBNAIL";
const OdChar kAcDbAnnotationScalesText[] = u"ACDB_ANNOTATIONSCALES";
const OdChar kAcDbAnnotationScaleViewCollectionText[] = u"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION";
const OdChar kByBlockText[] = u"ByBlock";
const OdChar kByLayerText[] = u"ByLayer";
// The asterisk belongs to the text although the identifier does not show it. The same goes for
// *ADSK_SYSTEM_LIGHTS, *Model_Space, *Paper_Space and *Active.
const OdChar kAdskConstraintsText[] = u"*ADSK_CONSTRAINTS";
const OdChar kDefpointsText[] = u"Defpoints";
const OdChar kAdskSystemLightsText[] = u"*ADSK_SYSTEM_LIGHTS";
// The layer's name is the digit as text, one character and a terminator, and not a number or a
// null pointer.
const OdChar kLayerZeroText[] = u"0";
const OdChar kContinuousText[] = u"Continuous";
const OdChar kGlobalText[] = u"Global";
const OdChar kIso25Text[] = u"ISO-25";
const OdChar kModelSpaceText[] = u"*Model_Space";
// The R12 spelling starts with a dollar sign where the current one has an asterisk, so even a
// comparison that ignores case does not match the two.
const OdChar kModelSpaceR12Text[] = u"$MODEL_SPACE";
const OdChar kPaperSpaceText[] = u"*Paper_Space";
const OdChar kPaperSpaceR12Text[] = u"$PAPER_SPACE";
const OdChar kNormalText[] = u"Normal";
const OdChar kAcadText[] = u"ACAD";
const OdChar kImperial24Text[] = u"Imperial24";
const OdChar kMetric50Text[] = u"Metric50";
const OdChar kStandardText[] = u"Standard";
const OdChar kActiveText[] = u"*Active";
const OdChar kAcSynergyText[] = u"AcSynergy";
const OdChar kAdskXrecPhotographicToneOperatorInfoText[] = u"ADSK_XREC_PHOTOGRAPHIC_TONE_OPERATOR_INFO";
const OdChar kAdskXrecToneOperatorInfoText[] = u"ADSK_XREC_TONE_OPERATOR_INFO";
// This name and the next run their last words together, unlike the two tone operator names above,
// which put an underscore between the words.
const OdChar kAdskXrecMentalRaySettingsInfoText[] = u"ADSK_XREC_MENTALRAYSETTINGSINFO";
const OdChar kAdskXrecRenderGlobalInfoText[] = u"ADSK_XREC_RENDERGLOBALINFO";

}  // namespace

// The unnamed namespace is closed first because these define static members of OdDbNames, which
// must be done in a scope that encloses the class. They are constructed in the order written, each
// from its own literal. A new name needs a declaration in the class, a literal above, a definition
// here, a row in kNameConstants and a matching kOdDbNameConstantCount.
const OdLiteralString OdDbNames::kAcadAssocPersSubentManager(kAcadAssocPersSubentManagerText);
const OdLiteralString OdDbNames::kAcadBackground(kAcadBackgroundText);
const OdLiteralString OdDbNames::kAcadColor(kAcadColorText);
const OdLiteralString OdDbNames::kAcadDetailViewStyle(kAcadDetailViewStyleText);
const OdLiteralString OdDbNames::kAcadGroup(kAcadGroupText);
const OdLiteralString OdDbNames::kAcadImageDict(kAcadImageDictText);
const OdLiteralString OdDbNames::kAcadImageVars(kAcadImageVarsText);
const OdLiteralString OdDbNames::kAcadLayout(kAcadLayoutText);
const OdLiteralString OdDbNames::kAcadLayoutSelfRef(kAcadLayoutSelfRefText);
const OdLiteralString OdDbNames::kAcadMaterial(kAcadMaterialText);
const OdLiteralString OdDbNames::kAcadMaterialMapper(kAcadMaterialMapperText);
const OdLiteralString OdDbNames::kAcadMaterialMapper2(kAcadMaterialMapper2Text);
const OdLiteralString OdDbNames::kAcadMLeaderStyle(kAcadMLeaderStyleText);
const OdLiteralString OdDbNames::kAcadMLineStyle(kAcadMLineStyleText);
const OdLiteralString OdDbNames::kAcadMotion(kAcadMotionText);
const OdLiteralString OdDbNames::kAcadNamedPath(kAcadNamedPathText);
const OdLiteralString OdDbNames::kAcadPerSubentMgr(kAcadPerSubentMgrText);
const OdLiteralString OdDbNames::kAcadPlotSettings(kAcadPlotSettingsText);
const OdLiteralString OdDbNames::kAcadPlotStyleName(kAcadPlotStyleNameText);
const OdLiteralString OdDbNames::kAcadPointCloudDict(kAcadPointCloudDictText);
const OdLiteralString OdDbNames::kAcadPointCloudExDict(kAcadPointCloudExDictText);
const OdLiteralString OdDbNames::kAcadRenderActiveRapidRTSettings(kAcadRenderActiveRapidRTSettingsText);
const OdLiteralString OdDbNames::kAcadRenderActiveSettings(kAcadRenderActiveSettingsText);
const OdLiteralString OdDbNames::kAcadRenderEntries(kAcadRenderEntriesText);
const OdLiteralString OdDbNames::kAcadRenderEnvironment(kAcadRenderEnvironmentText);
const OdLiteralString OdDbNames::kAcadRenderGlobal(kAcadRenderGlobalText);
const OdLiteralString OdDbNames::kAcadRenderPlotSettings(kAcadRenderPlotSettingsText);
const OdLiteralString OdDbNames::kAcadRenderRapidRTSettings(kAcadRenderRapidRTSettingsText);
const OdLiteralString OdDbNames::kAcadRenderSettings(kAcadRenderSettingsText);
const OdLiteralString OdDbNames::kAcadScaleList(kAcadScaleListText);
const OdLiteralString OdDbNames::kAcadSectionViewStyle(kAcadSectionViewStyleText);
const OdLiteralString OdDbNames::kAcadSectionManager(kAcadSectionManagerText);
const OdLiteralString OdDbNames::kAcadTableStyle(kAcadTableStyleText);
const OdLiteralString OdDbNames::kAcadVba(kAcadVbaText);
const OdLiteralString OdDbNames::kAcadVisualStyle(kAcadVisualStyleText);
const OdLiteralString OdDbNames::kAcadWipeoutVars(kAcadWipeoutVarsText);
const OdLiteralString OdDbNames::kAcDbBlockRepBTag(kAcDbBlockRepBTagText);
const OdLiteralString OdDbNames::kAcDbContextDataManager(kAcDbContextDataManagerText);
const OdLiteralString OdDbNames::kAcDbRecomposeData(kAcDbRecomposeDataText);
const OdLiteralString OdDbNames::kAdskXrecLayoutThumbnail(kAdskXrecLayoutThumbnailText);
const OdLiteralString OdDbNames::kAcDbAnnotationScales(kAcDbAnnotationScalesText);
const OdLiteralString OdDbNames::kAcDbAnnotationScaleViewCollection(kAcDbAnnotationScaleViewCollectionText);
// This is the text "ByBlock". The OdCmEntityColor::kByBlock used for the default colours is a
// separate constant that only shares the name.
const OdLiteralString OdDbNames::kByBlock(kByBlockText);
const OdLiteralString OdDbNames::kByLayer(kByLayerText);
const OdLiteralString OdDbNames::kAdskConstraints(kAdskConstraintsText);
const OdLiteralString OdDbNames::kDefpoints(kDefpointsText);
const OdLiteralString OdDbNames::kAdskSystemLights(kAdskSystemLightsText);
const OdLiteralString OdDbNames::kLayerZero(kLayerZeroText);
const OdLiteralString OdDbNames::kContinuous(kContinuousText);
const OdLiteralString OdDbNames::kGlobal(kGlobalText);
const OdLiteralString OdDbNames::kIso25(kIso25Text);
const OdLiteralString OdDbNames::kModelSpace(kModelSpaceText);
// A constant of its own and not an alias of kModelSpace: code that has to accept both spellings
// must compare with both. kPaperSpaceR12 stands in the same relation to kPaperSpace.
const OdLiteralString OdDbNames::kModelSpaceR12(kModelSpaceR12Text);
const OdLiteralString OdDbNames::kPaperSpace(kPaperSpaceText);
const OdLiteralString OdDbNames::kPaperSpaceR12(kPaperSpaceR12Text);
const OdLiteralString OdDbNames::kNormal(kNormalText);
const OdLiteralString OdDbNames::kAcad(kAcadText);
const OdLiteralString OdDbNames::kImperial24(kImperial24Text);
const OdLiteralString OdDbNames::kMetric50(kMetric50Text);
const OdLiteralString OdDbNames::kStandard(kStandardText);
const OdLiteralString OdDbNames::kActive(kActiveText);
const OdLiteralString OdDbNames::kAcSynergy(kAcSynergyText);
const OdLiteralString OdDbNames::kAdskXrecPhotographicToneOperatorInfo(kAdskXrecPhotographicToneOperatorInfoText);
const OdLiteralString OdDbNames::kAdskXrecToneOperatorInfo(kAdskXrecToneOperatorInfoText);
const OdLiteralString OdDbNames::kAdskXrecMentalRaySettingsInfo(kAdskXrecMentalRaySettingsInfoText);
const OdLiteralString OdDbNames::kAdskXrecRenderGlobalInfo(kAdskXrecRenderGlobalInfoText);

// Each row pairs the address of a constant with the literal it was made from, so the text can be
// read without going through the constant. Counting from 0, row 47 holds the address of kLayerZero
// and the text "0". The literals all decay to the same pointer type, so a row with the wrong text
// would still compile; the two columns have to be kept in step by hand. There are 66 rows: a
// larger count would leave null pointers at the end, and a smaller one would not compile.
const OdDbNameConstant kNameConstants[kOdDbNameConstantCount] = {
    {&OdDbNames::kAcadAssocPersSubentManager, kAcadAssocPersSubentManagerText},
    {&OdDbNames::kAcadBackground, kAcadBackgroundText},
    {&OdDbNames::kAcadColor, kAcadColorText},
    {&OdDbNames::kAcadDetailViewStyle, kAcadDetailViewStyleText},
    {&OdDbNames::kAcadGroup, kAcadGroupText},
    {&OdDbNames::kAcadImageDict, kAcadImageDictText},
    {&OdDbNames::kAcadImageVars, kAcadImageVarsText},
    {&OdDbNames::kAcadLayout, kAcadLayoutText},
    {&OdDbNames::kAcadLayoutSelfRef, kAcadLayoutSelfRefText},
    {&OdDbNames::kAcadMaterial, kAcadMaterialText},
    {&OdDbNames::kAcadMaterialMapper, kAcadMaterialMapperText},
    {&OdDbNames::kAcadMaterialMapper2, kAcadMaterialMapper2Text},
    {&OdDbNames::kAcadMLeaderStyle, kAcadMLeaderStyleText},
    {&OdDbNames::kAcadMLineStyle, kAcadMLineStyleText},
    {&OdDbNames::kAcadMotion, kAcadMotionText},
    {&OdDbNames::kAcadNamedPath, kAcadNamedPathText},
    {&OdDbNames::kAcadPerSubentMgr, kAcadPerSubentMgrText},
    {&OdDbNames::kAcadPlotSettings, kAcadPlotSettingsText},
    {&OdDbNames::kAcadPlotStyleName, kAcadPlotStyleNameText},
    {&OdDbNames::kAcadPointCloudDict, kAcadPointCloudDictText},
    {&OdDbNames::kAcadPointCloudExDict, kAcadPointCloudExDictText},
    {&OdDbNames::kAcadRenderActiveRapidRTSettings, kAcadRenderActiveRapidRTSettingsText},
    {&OdDbNames::kAcadRenderActiveSettings, kAcadRenderActiveSettingsText},
    {&OdDbNames::kAcadRenderEntries, kAcadRenderEntriesText},
    {&OdDbNames::kAcadRenderEnvironment, kAcadRenderEnvironmentText},
    {&OdDbNames::kAcadRenderGlobal, kAcadRenderGlobalText},
    {&OdDbNames::kAcadRenderPlotSettings, kAcadRenderPlotSettingsText},
    {&OdDbNames::kAcadRenderRapidRTSettings, kAcadRenderRapidRTSettingsText},
    {&OdDbNames::kAcadRenderSettings, kAcadRenderSettingsText},
    {&OdDbNames::kAcadScaleList, kAcadScaleListText},
    {&OdDbNames::kAcadSectionViewStyle, kAcadSectionViewStyleText},
    {&OdDbNames::kAcadSectionManager, kAcadSectionManagerText},
    {&OdDbNames::kAcadTableStyle, kAcadTableStyleText},
    {&OdDbNames::kAcadVba, kAcadVbaText},
    {&OdDbNames::kAcadVisualStyle, kAcadVisualStyleText},
    {&OdDbNames::kAcadWipeoutVars, kAcadWipeoutVarsText},
    {&OdDbNames::kAcDbBlockRepBTag, kAcDbBlockRepBTagText},
    {&OdDbNames::kAcDbContextDataManager, kAcDbContextDataManagerText},
    {&OdDbNames::kAcDbRecomposeData, kAcDbRecomposeDataText},
    {&OdDbNames::kAdskXrecLayoutThumbnail, kAdskXrecLayoutThumbnailText},
    {&OdDbNames::kAcDbAnnotationScales, kAcDbAnnotationScalesText},
    {&OdDbNames::kAcDbAnnotationScaleViewCollection, kAcDbAnnotationScaleViewCollectionText},
    {&OdDbNames::kByBlock, kByBlockText},
    {&OdDbNames::kByLayer, kByLayerText},
    {&OdDbNames::kAdskConstraints, kAdskConstraintsText},
    {&OdDbNames::kDefpoints, kDefpointsText},
    {&OdDbNames::kAdskSystemLights, kAdskSystemLightsText},
    {&OdDbNames::kLayerZero, kLayerZeroText},
    {&OdDbNames::kContinuous, kContinuousText},
    {&OdDbNames::kGlobal, kGlobalText},
    {&OdDbNames::kIso25, kIso25Text},
    {&OdDbNames::kModelSpace, kModelSpaceText},
    {&OdDbNames::kModelSpaceR12, kModelSpaceR12Text},
    {&OdDbNames::kPaperSpace, kPaperSpaceText},
    {&OdDbNames::kPaperSpaceR12, kPaperSpaceR12Text},
    {&OdDbNames::kNormal, kNormalText},
    {&OdDbNames::kAcad, kAcadText},
    {&OdDbNames::kImperial24, kImperial24Text},
    {&OdDbNames::kMetric50, kMetric50Text},
    {&OdDbNames::kStandard, kStandardText},
    {&OdDbNames::kActive, kActiveText},
    {&OdDbNames::kAcSynergy, kAcSynergyText},
    {&OdDbNames::kAdskXrecPhotographicToneOperatorInfo, kAdskXrecPhotographicToneOperatorInfoText},
    {&OdDbNames::kAdskXrecToneOperatorInfo, kAdskXrecToneOperatorInfoText},
    {&OdDbNames::kAdskXrecMentalRaySettingsInfo, kAdskXrecMentalRaySettingsInfoText},
    {&OdDbNames::kAdskXrecRenderGlobalInfo, kAdskXrecRenderGlobalInfoText},
};

namespace {

// Placed below the name constants, this object and the next are built after them and destroyed
// before them, so moving them up would change what their constructors can rely on.
OdStaticRxObject<OdDbCompoundObjectId> g_staticCompoundObjectId;
OdStaticRxObject<OdModelerInitInfo> g_modelerInitInfo;

// Eighteen names, from index 0, _Closed, to index 17, _Small. Code that picks a name by index
// depends on this order: 8 gives _Open90 and 9 gives _Open30, and an entry inserted between them
// would shift the nine that follow. The leading underscore is part of each name. Both the pointers
// and the characters are const.
const OdChar* const kArrowheadNames[kOdDbStandardArrowheadCount] = {
    u"_Closed", u"_Dot", u"_ClosedBlank", u"_Oblique", u"_ArchTick", u"_Open", u"_Origin", u"_Origin2", u"_Open90",
    u"_Open30", u"_DotBlank", u"_DotSmall", u"_BoxFilled", u"_BoxBlank", u"_DatumFilled", u"_DatumBlank",
    u"_Integral", u"_Small",
};

}  // namespace

// Gives other sources a way to the private array. The pointer is itself const, which in C++ means
// internal linkage unless an earlier declaration says extern. It is set from a constant address,
// so it is valid before any constructor runs, but it carries no length: readers must stay below
// kOdDbStandardArrowheadCount.
const OdChar* const* const odDbStandardArrowheadNames = kArrowheadNames;

// Each of these accessors returns the same object on every call. They do not build on first use,
// so a call from another source's static initializer may reach an object whose constructor has not
// run yet.
DefProgressMeter& odDbDefaultProgressMeter() { return g_progressMeter; }
OdDbDatabasePE& odDbDatabasePE() { return g_databasePE; }
OdDbDimensionWatcherPE& odDbDimensionWatcherPE() { return g_dimensionWatcher; }
OdDbFcfWatcherPE& odDbFcfWatcherPE() { return g_fcfWatcher; }
OdDbThreadsCounterReactor& odDbThreadsCounterReactor() { return g_threadsCounterReactor; }
// Returns the Impl type, as the annotative multileader and annotative object accessors do, so
// callers see the concrete class and not just an interface.
OdDbEntityHyperlinkPEImpl& odDbEntityHyperlinkPE() { return g_hyperlinkPE; }
OdDbLeaderWatcherPE& odDbLeaderWatcherPE() { return g_leaderWatcher; }
OdDbProxyEntityExt& odDbProxyEntityExt() { return g_proxyEntityExt; }
OdDbProxyObjectExt& odDbProxyObjectExt() { return g_proxyObjectExt; }
OdDbAnnotativeMLeaderPEImpl& odDbAnnotativeMLeaderPE() { return g_annotativeMLeaderPE; }
OdDbAnnotativeObjectPEImpl& odDbAnnotativeObjectPE() { return g_annotativeObjectPE; }
OdDbAnnotativeStylePE& odDbAnnotativeStylePE() { return g_annotativeStylePE; }
OdDbTableWatcherPE& odDbTableWatcherPE() { return g_tableWatcher; }

// The three default arrays are returned as a pointer to their first element, without a length.
// Callers must keep the index below the matching count: kOdDbDefaultStringCount,
// kOdDbDefaultIdCount or kOdDbDefaultColorCount. The elements are const, so a caller that needs a
// different value has to make its own copy.
const OdString* odDbDefaultStrings() { return g_defaultStrings; }
const OdDbObjectId* odDbDefaultIds() { return g_defaultIds; }
const OdCmColor* odDbDefaultColors() { return g_defaultColors; }

// The table has no end marker, so a loop over it has to stop at kOdDbNameConstantCount.
const OdDbNameConstant* odDbNameConstants() { return kNameConstants; }

// Converts the address of the wrapper object to a pointer to its base class. The pointer is the
// same on each call and is not the caller's to delete.
OdDbCompoundObjectId* OdDbCompoundObjectId::staticInstance() { return &g_staticCompoundObjectId; }
// The reference is not const, so what one caller changes in this object is what the next caller
// finds.
OdModelerInitInfo& odModelerInitInfo() { return g_modelerInitInfo; }
