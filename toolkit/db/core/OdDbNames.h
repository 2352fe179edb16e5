/*
 * Declares shared string objects for the fixed names of the database, and a table type that pairs
 * the address of a constant with its literal text. The header only declares: the one definition of
 * a constant lives elsewhere, and code that includes this refers to that same object. Because the
 * strings are constructed at start-up, a static initialiser in another source file must not count
 * on them being ready.
 */
#pragma once
// The database's string constants: dictionary names, record names and the names of the default
// table entries. Each is bound to its literal, so none uses heap memory; they are built at
// start-up in the order below with the database's other statics (OdDbStatics.h).

#include "runtime/OdString.h"

namespace OdDbNames {

// The explicit extern matters: a namespace-scope const would otherwise have internal linkage, and
// each including source file would need its own definition.
extern const OdLiteralString kAcadAssocPersSubentManager;
extern const OdLiteralString kAcadBackground;
extern const OdLiteralString kAcadColor;
extern const OdLiteralString kAcadDetailViewStyle;
extern const OdLiteralString kAcadGroup;
extern const OdLiteralString kAcadImageDict;
extern const OdLiteralString kAcadImageVars;
extern const OdLiteralString kAcadLayout;
extern const OdLiteralString kAcadLayoutSelfRef;
extern const OdLiteralString kAcadMaterial;
extern const OdLiteralString kAcadMaterialMapper;
extern const OdLiteralString kAcadMaterialMapper2;
extern const OdLiteralString kAcadMLeaderStyle;
extern const OdLiteralString kAcadMLineStyle;
extern const OdLiteralString kAcadMotion;
extern const OdLiteralString kAcadNamedPath;
extern const OdLiteralString kAcadPerSubentMgr;
extern const OdLiteralString kAcadPlotSettings;
extern const OdLiteralString kAcadPlotStyleName;
extern const OdLiteralString kAcadPointCloudDict;
extern const OdLiteralString kAcadPointCloudExDict;
extern const OdLiteralString kAcadRenderActiveRapidRTSettings;
extern const OdLiteralString kAcadRenderActiveSettings;
extern const OdLiteralString kAcadRenderEntries;
extern const OdLiteralString kAcadRenderEnvironment;
extern const OdLiteralString kAcadRenderGlobal;
extern const OdLiteralString kAcadRenderPlotSettings;
extern const OdLiteralString kAcadRenderRapidRTSettings;
extern const OdLiteralString kAcadRenderSettings;
extern const OdLiteralString kAcadScaleList;
// The sequence is build order, not alphabetical: this constant stands before kAcadSectionManager.
// A new name goes where it should be built, and sorting the list would change the documented
// order.
extern const OdLiteralString kAcadSectionViewStyle;
extern const OdLiteralString kAcadSectionManager;
extern const OdLiteralString kAcadTableStyle;
extern const OdLiteralString kAcadVba;
extern const OdLiteralString kAcadVisualStyle;
extern const OdLiteralString kAcadWipeoutVars;
extern const OdLiteralString kAcDbBlockRepBTag;
extern const OdLiteralString kAcDbContextDataManager;
extern const OdLiteralString kAcDbRecomposeData;
extern const OdLiteralString kAdskXrecLayoutThumbnail;
extern const OdLiteralString kAcDbAnnotationScales;
extern const OdLiteralString kAcDbAnnotationScaleViewCollection;
extern const OdLiteralString kByBlock;
extern const OdLiteralString kByLayer;
extern const OdLiteralString kAdskConstraints;
extern const OdLiteralString kDefpoints;
extern const OdLiteralString kAdskSystemLights;
extern const OdLiteralString kLayerZero;
extern const OdLiteralString kContinuous;
extern const OdLiteralString kGlobal;
extern const OdLiteralString kIso25;
extern const OdLiteralString kModelSpace;
extern const OdLiteralString kModelSpaceR12;
extern const OdLiteralString kPaperSpace;
extern const OdLiteralString kPaperSpaceR12;
extern const OdLiteralString kNormal;
extern const OdLiteralString kAcad;
extern const OdLiteralString kImperial24;
extern const OdLiteralString kMetric50;
extern const OdLiteralString kStandard;
extern const OdLiteralString kActive;
extern const OdLiteralString kAcSynergy;
extern const OdLiteralString kAdskXrecPhotographicToneOperatorInfo;
extern const OdLiteralString kAdskXrecToneOperatorInfo;
extern const OdLiteralString kAdskXrecMentalRaySettingsInfo;
extern const OdLiteralString kAdskXrecRenderGlobalInfo;

}  // namespace OdDbNames

// The constants in build order with the literal each is bound to, for checking them.
struct OdDbNameConstant {
    // The address of a constant is fixed before its constructor runs, so an entry can be formed
    // without reading the string itself.
    const OdLiteralString* pConstant;
    // Kept apart from the constant, so a check has an expected text that does not come from the
    // object being checked.
    const OdChar* literal;
};
// Equals the number of constants declared above. Adding or removing one means changing this number
// and the table together, since the function below returns a bare pointer that carries no length.
constexpr int kOdDbNameConstantCount = 66;
const OdDbNameConstant* odDbNameConstants();
