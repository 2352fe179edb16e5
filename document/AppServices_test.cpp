/*
 * Checks the installed-services pointer and the test double that stands in for the application.
 * The double installs itself while it lives, keeps stored category blocks as bytes in memory and
 * answers flags from a map with defaults. Default blocks are stored from one document and loaded
 * into another through the same serializer.
 */
#include "document/AppServices.h"
#include "document/testing/DocumentValueEdits.h"
#include "document/KestraneDoc.h"
#include "document/testing/TestAppServices.h"

#include "platform/testing/gtest_wine.h"

namespace {

TEST(AppServicesTest, InstalledForTheLifetimeOfTheDouble) {
    EXPECT_EQ(CAppServices::Installed(), nullptr);
    {
        CTestAppServices services;
        EXPECT_EQ(CAppServices::Installed(), &services);
    }
    EXPECT_EQ(CAppServices::Installed(), nullptr);
}

TEST(AppServicesTest, AMissingBlockLoadsNothing) {
    CTestAppServices services;
    CKestraneDoc doc;
    EXPECT_FALSE(services.LoadDocumentDefault("DimEndMarks", &doc, &SerializeDimEndMarksDefaults));
    // The request is recorded even though no block was found, so tests can see what was asked for.
    EXPECT_EQ(services.loaded, std::vector<std::string>{"DimEndMarks"});
}

TEST(AppServicesTest, AStoredBlockIsRunThroughTheSerializer) {
    CTestAppServices services;
    CKestraneDoc source;
    EditAttributes(source, [&](CurrentAttributes& a) { a.m_dimEndMarks[0] = 2; });
    EditAttributes(source, [&](CurrentAttributes& a) { a.m_dimEndMarks[1] = 9; });
    services.StoreDocumentDefault("DimEndMarks", &source, &SerializeDimEndMarksDefaults);
    // One byte per end mark, in index order, with nothing before or after.
    EXPECT_EQ(services.blocks["DimEndMarks"], (std::vector<BYTE>{2, 9}));

    // A second document, so the values checked below can only have come through the stored block.
    CKestraneDoc doc;
    EXPECT_TRUE(services.LoadDocumentDefault("DimEndMarks", &doc, &SerializeDimEndMarksDefaults));
    EXPECT_EQ(doc.GetAttributes().m_dimEndMarks[0], 2);
    EXPECT_EQ(doc.GetAttributes().m_dimEndMarks[1], 9);
}

TEST(AppServicesTest, FlagsOfAnEmptyProfile) {
    CTestAppServices services;
    EXPECT_TRUE(services.IsDocumentDefaultSet("SnapToObject"));
    EXPECT_FALSE(services.IsDocumentDefaultSet("ShowRulers"));
    EXPECT_FALSE(services.IsDocumentDefaultSet("LineSettings"));
    // An explicit entry wins over the default, even for the switch that reads as set when absent.
    services.flags["SnapToObject"] = false;
    EXPECT_FALSE(services.IsDocumentDefaultSet("SnapToObject"));
}

}  // namespace
