/*
 * Checks createFile against a real temporary file: one request that succeeds, then requests that
 * each break one condition and must give eInvalidInput.
 */
#include "runtime/OdRxSystemServices.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

TEST(SystemServicesFiles, OnlyExistingFilesAreOpenedForReading)
{
    FakeSystemServices scope;
    OdRxSystemServices& services = scope.services();
    const std::string path = testing::TempDir() + "services-file.bin";
    // The explicit length keeps the zero byte inside the text. The temporary stream closes at the
    // end of this statement, so the file is complete before it is opened.
    std::ofstream(path, std::ios::binary) << std::string("a\0b", 3);
    const OdString widePath(path.c_str());
    // The share mode 0x40 has no effect on the result.
    const OdStreamBufPtr pStream = services.createFile(widePath, OdRxSystemServices::kFileRead, 0x40,
                                                       OdRxSystemServices::kOpenExisting);
    ASSERT_TRUE(pStream);
    EXPECT_EQ(pStream->length(), 3u);
    EXPECT_EQ(pStream->tell(), 0u);
    // Wrong access here, wrong disposition next, then a missing file.
    EXPECT_EQ(odErrorCodeOf([&] { services.createFile(widePath, 0x40000000, 0, 3); }), eInvalidInput);
    EXPECT_EQ(odErrorCodeOf([&] { services.createFile(widePath, OdRxSystemServices::kFileRead, 0, 2); }),
              eInvalidInput);
    EXPECT_EQ(odErrorCodeOf([&] { services.createFile(u"/nonexistent/x", OdRxSystemServices::kFileRead, 0, 3); }),
              eInvalidInput);
    std::remove(path.c_str());
}

}  // namespace
