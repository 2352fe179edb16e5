/*
 * Checks the constants that the toolkit sets up at start-up: string constants, default values and
 * arrowhead names. The expected texts are written out here in the order of the toolkit's own
 * tables and compared index by index, and a failure prints the index. Besides the values, the
 * tests look into the block behind a string, because its address and reference count show whether
 * characters were copied or memory was taken.
 */
#include "db/core/OdDbStatics.h"

#include "db/core/OdCmColor.h"
#include "db/core/OdDbNames.h"
#include "db/core/OdDbObjectId.h"
#include "runtime/OdAllocObserver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The block a string points at (its only member).
const OdStringData& blockOf(const OdString& text)
{
    // Reads the string object itself as a pointer to its block. This holds only while OdString has
    // that one pointer and nothing before it, so a change of its layout breaks the tests that look
    // at blocks.
    return **reinterpret_cast<OdStringData* const*>(&text);
}

// The texts of the string constants, in build order.
const OdChar* const kNameTexts[] = {
    u"ACAD_ASSOCPERSSUBENTMANAGER",
    u"ACAD_BACKGROUND",
    u"ACAD_COLOR",
    u"ACAD_DETAILVIEWSTYLE",
    u"ACAD_GROUP",
    u"ACAD_IMAGE_DICT",
    u"ACAD_IMAGE_VARS",
    u"ACAD_LAYOUT",
    u"ACAD_LAYOUTSELFREF",
    u"ACAD_MATERIAL",
    u"ACAD_MATERIAL_MAPPER",
    u"ACAD_MATERIAL_MAPPER_2",
    u"ACAD_MLEADERSTYLE",
    u"ACAD_MLINESTYLE",
    u"ACAD_MOTION",
    u"ACAD_NAMEDPATH",
    u"ACAD_PERSUBENTMGR",
    u"ACAD_PLOTSETTINGS",
    u"ACAD_PLOTSTYLENAME",
    u"ACAD_POINTCLOUD_DICT",
    u"ACAD_POINTCLOUD_EX_DICT",
    u"ACAD_RENDER_ACTIVE_RAPIDRT_SETTINGS",
    u"ACAD_RENDER_ACTIVE_SETTINGS",
    u"ACAD_RENDER_ENTRIES",
    u"ACAD_RENDER_ENVIRONMENT",
    u"ACAD_RENDER_GLOBAL",
    u"ACAD_RENDER_PLOT_SETTINGS",
    u"ACAD_RENDER_RAPIDRT_SETTINGS",
    u"ACAD_RENDER_SETTINGS",
    u"ACAD_SCALELIST",
    u"ACAD_SECTIONVIEWSTYLE",
    u"ACAD_SECTION_MANAGER",
    u"ACAD_TABLESTYLE",
    u"ACAD_VBA",
    u"ACAD_VISUALSTYLE",
    u"ACAD_WIPEOUT_VARS",
    u"AcDbBlockRepBTag",
    u"AcDbContextDataManager",
    u"ACDB_RECOMPOSE_DATA",
    u"ADSK_XREC_LAYOUTTHUMBNAIL",
    u"ACDB_ANNOTATIONSCALES",
    u"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION",
    u"ByBlock",
    u"ByLayer",
    u"*ADSK_CONSTRAINTS",
    u"Defpoints",
    u"*ADSK_SYSTEM_LIGHTS",
    u"0",
    u"Continuous",
    u"Global",
    u"ISO-25",
    u"*Model_Space",
    u"$MODEL_SPACE",
    u"*Paper_Space",
    u"$PAPER_SPACE",
    u"Normal",
    u"ACAD",
    u"Imperial24",
    u"Metric50",
    u"Standard",
    u"*Active",
    u"AcSynergy",
    u"ADSK_XREC_PHOTOGRAPHIC_TONE_OPERATOR_INFO",
    u"ADSK_XREC_TONE_OPERATOR_INFO",
    u"ADSK_XREC_MENTALRAYSETTINGSINFO",
    u"ADSK_XREC_RENDERGLOBALINFO"
};

TEST(OdDbStatics, StringConstantsAreBoundToTheirLiterals)
{
    // Stops the test on a mismatch, since a larger constant count would make the loop read past
    // the end of kNameTexts.
    ASSERT_EQ(std::size(kNameTexts), std::size_t(kOdDbNameConstantCount));
    const OdDbNameConstant* pConstants = odDbNameConstants();
    for (int i = 0; i < kOdDbNameConstantCount; ++i) {
        const OdLiteralString& constant = *pConstants[i].pConstant;
        EXPECT_EQ(constant, OdString(kNameTexts[i])) << i;
        // A block bound to a literal carries -2, unlike the shared empty block, which carries -1.
        EXPECT_EQ(blockOf(constant).nRefs.load(), -2) << i;
        // Compares addresses, not characters: the constant must hand out the very literal it was
        // built from.
        EXPECT_EQ(constant.c_str(), pConstants[i].literal) << i;
        EXPECT_EQ(constant.getLength(), odStrLen(kNameTexts[i])) << i;
    }
    // The loop checks texts only; this ties entry 4, counted from 0, to the named object itself.
    EXPECT_EQ(pConstants[4].pConstant, &OdDbNames::kAcadGroup);
    EXPECT_EQ(OdDbNames::kLayerZero, OdString(u"0"));
}

// At namespace scope because the observer is a plain function and cannot capture a local.
int g_frees = 0;

void countFrees(void*, std::size_t, bool bAllocated)
{
    if (!bAllocated)
        ++g_frees;
}

TEST(OdDbStatics, DestroyingAStringConstantFreesNothing)
{
    g_frees = 0;
    odrxSetAllocObserver(&countFrees);
    {
        // The inner scope destroys the constant while the observer is still installed, so a free
        // in its destructor would be counted.
        const OdLiteralString constant(u"ACAD_GROUP");
        EXPECT_EQ(blockOf(constant).nRefs.load(), -2);
    }
    // Removed before the test ends so that later tests run unobserved.
    odrxSetAllocObserver(nullptr);
    EXPECT_EQ(g_frees, 0);
}

TEST(OdDbStatics, DefaultValues)
{
    const OdString* pStrings = odDbDefaultStrings();
    for (int i = 0; i < kOdDbDefaultStringCount; ++i) {
        EXPECT_TRUE(pStrings[i].isEmpty()) << i;
        // Being empty is not enough: the four strings must share the one empty block. Its count,
        // checked below, still reads -1 with all of them pointing at it.
        EXPECT_EQ(&blockOf(pStrings[i]), &g_odEmptyStringData) << i;
    }
    const OdDbObjectId* pIds = odDbDefaultIds();
    for (int i = 0; i < kOdDbDefaultIdCount; ++i)
        EXPECT_EQ(pIds[i], OdDbObjectId::kNull) << i;
    const OdCmColor* pColors = odDbDefaultColors();
    for (int i = 0; i < kOdDbDefaultColorCount; ++i)
        EXPECT_EQ(pColors[i].colorMethod(), 193) << i;
    // The shared empty block is untouched.
    EXPECT_EQ(g_odEmptyStringData.nRefs.load(), -1);
    EXPECT_EQ(g_odEmptyStringData.nDataLength, 0);
}

TEST(OdDbStatics, StandardArrowheadNames)
{
    // Sized by the constant, so one name too many fails to compile, while one too few leaves a
    // null pointer at the end that std::u16string cannot take.
    const OdChar* const kWant[kOdDbStandardArrowheadCount] = {
        u"_Closed", u"_Dot", u"_ClosedBlank", u"_Oblique", u"_ArchTick", u"_Open", u"_Origin",
        u"_Origin2", u"_Open90", u"_Open30", u"_DotBlank", u"_DotSmall", u"_BoxFilled", u"_BoxBlank",
        u"_DatumFilled", u"_DatumBlank", u"_Integral", u"_Small",
    };
    // The names are reached through a pointer, and a null one has to end the test before the loop
    // reads through it.
    ASSERT_NE(odDbStandardArrowheadNames, nullptr);
    // Wrapped in std::u16string to compare texts; the bare pointers would be compared by address.
    for (int i = 0; i < kOdDbStandardArrowheadCount; ++i)
        EXPECT_EQ(std::u16string(odDbStandardArrowheadNames[i]), std::u16string(kWant[i])) << i;
}

}  // namespace
