// File-type registration under HKEY_CLASSES_ROOT and the command line's file list.
#include "app/CommandLineInfoEx.h"
#include "app/ShellRegistration.h"
#include "app/testing/TestKestraneApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"

#include <string>

namespace {

// The marker for a failed read differs from an empty string, so a failing comparison shows which
// of the two happened.
std::string ReadDefault(const std::string& key) {
    char value[1024] = {};
    LONG size = sizeof(value);
    if (::RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), value, &size) != ERROR_SUCCESS) return "<missing>";
    return value;
}

// Looks for the key alone, whatever values it has; a key that was made only as the parent of
// another counts too.
bool KeyExists(const std::string& key) {
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) return false;
    ::RegCloseKey(hKey);
    return true;
}

// Each type id and extension that a test here writes must be in this list, or its keys outlive the
// test. The results are ignored because most keys are usually missing.
void DeleteTypes() {
    for (const char* key : {"Kestrane.Drawing", "Kestrane.XDrawing", "Kestrane.Stationery", "Kestrane.SymLib",
                            "Kestrane.TestType", ".kd4", ".bvx", ".kst", ".ksl", ".ktt"}) {
        ::RegDeleteTreeA(HKEY_CLASSES_ROOT, key);
    }
}

// The tests write to the real HKEY_CLASSES_ROOT of the account they run under. The keys are
// deleted before each test as well as after it, since a leftover .kd4 entry from a broken-off run
// would change whether the extension counts as free.
class ShellRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override { DeleteTypes(); }
    void TearDown() override { DeleteTypes(); }

    // windowTitle stays empty, which selects the DDE form of the commands.
    static DocTypeStrings DrawingStrings() {
        DocTypeStrings s;
        s.filterExt = ".kd4";
        s.fileTypeId = "Kestrane.Drawing";
        s.fileTypeName = "Kestrane v.4.x Drawing";
        return s;
    }
};

TEST_F(ShellRegistrationTest, DrawingGetsOpenAndPrintByDde) {
    RegisterShellDocumentType(DrawingStrings(), 1, kVerbOpen | kVerbPrint, "Kestrane");
    const std::string path(RegisteredProgramPath().GetString());
    // Two characters are the least that can hold both quotes; the assertion also keeps front and
    // back from being called on an empty string.
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path.front(), '"');
    EXPECT_EQ(path.back(), '"');

    struct Entry {
        const char* key;
        std::string value;
    };
    // The full set of entries for a DDE type with open and print: print brings printto along, and
    // all three commands are the same text because the file and printer names travel in the
    // ddeexec strings.
    const Entry entries[] = {
        {"Kestrane.Drawing", "Kestrane v.4.x Drawing"},
        {"Kestrane.Drawing\\DefaultIcon", path + ",1"},
        {"Kestrane.Drawing\\shell\\open\\ddeexec", "[open(\"%1\")]"},
        {"Kestrane.Drawing\\shell\\open\\ddeexec\\Application", "Kestrane"},
        {"Kestrane.Drawing\\shell\\print\\ddeexec", "[print(\"%1\")]"},
        {"Kestrane.Drawing\\shell\\print\\ddeexec\\Application", "Kestrane"},
        {"Kestrane.Drawing\\shell\\printto\\ddeexec", "[printto(\"%1\",\"%2\",\"%3\",\"%4\")]"},
        {"Kestrane.Drawing\\shell\\printto\\ddeexec\\Application", "Kestrane"},
        {"Kestrane.Drawing\\shell\\open\\command", path + " /dde"},
        {"Kestrane.Drawing\\shell\\print\\command", path + " /dde"},
        {"Kestrane.Drawing\\shell\\printto\\command", path + " /dde"},
        {".kd4", "Kestrane.Drawing"},
    };
    for (const Entry& e : entries) {
        // Names the key in the failure message, as the comparison itself shows only the two
        // values.
        SCOPED_TRACE(e.key);
        EXPECT_EQ(ReadDefault(e.key), e.value);
    }
    // kVerbNewFile was not passed, so the extension gets its association but no new-file entry.
    EXPECT_FALSE(KeyExists(".kd4\\ShellNew"));
}

TEST_F(ShellRegistrationTest, OpenOnlyTypeHasNoPrintVerbs) {
    DocTypeStrings s;
    s.filterExt = ".ksl";
    s.fileTypeId = "Kestrane.SymLib";
    s.fileTypeName = "Kestrane Symbol Library";
    RegisterShellDocumentType(s, 2, kVerbOpen, "Kestrane");
    EXPECT_EQ(ReadDefault("Kestrane.SymLib\\shell\\open\\ddeexec"), "[open(\"%1\")]");
    EXPECT_TRUE(KeyExists("Kestrane.SymLib\\shell\\open\\command"));
    // The verb's own key is tested, not its command: were a ddeexec or a command written below it,
    // this parent would exist as well.
    EXPECT_FALSE(KeyExists("Kestrane.SymLib\\shell\\print"));
    EXPECT_FALSE(KeyExists("Kestrane.SymLib\\shell\\printto"));
    EXPECT_EQ(ReadDefault("Kestrane.SymLib\\DefaultIcon"), std::string(RegisteredProgramPath().GetString()) + ",2");
}

TEST_F(ShellRegistrationTest, ExtensionOfAnotherProgramIsLeftAlone) {
    // Takes the extension before the registration runs. The type's own keys are still written
    // afterwards; only the association is held back.
    ASSERT_TRUE(SetClassesRootKey(".kd4", "Other.Program"));
    RegisterShellDocumentType(DrawingStrings(), 1, kVerbOpen | kVerbPrint, "Kestrane");
    EXPECT_EQ(ReadDefault("Kestrane.Drawing"), "Kestrane v.4.x Drawing");
    EXPECT_EQ(ReadDefault(".kd4"), "Other.Program");
}

TEST_F(ShellRegistrationTest, NoTypeIdRegistersNothing) {
    DocTypeStrings s;
    // Only the extension is set. The empty type id ends the registration before its first write,
    // so even the extension key must be missing.
    s.filterExt = ".ktt";
    RegisterShellDocumentType(s, 1, kVerbOpen, "Kestrane");
    EXPECT_FALSE(KeyExists(".ktt"));
}

TEST_F(ShellRegistrationTest, NewFileVerbWritesAnEmptyNullFileValue) {
    DocTypeStrings s;
    s.filterExt = ".ktt";
    s.fileTypeId = "Kestrane.TestType";
    // Three cases in one call: no type name, no DDE application, and the new-file verb.
    RegisterShellDocumentType(s, 0, kVerbOpen | kVerbNewFile, nullptr);
    EXPECT_EQ(ReadDefault("Kestrane.TestType"), "Kestrane.TestType");  // the id stands in for the name
    EXPECT_FALSE(KeyExists("Kestrane.TestType\\shell\\open\\ddeexec\\Application"));
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CLASSES_ROOT, ".ktt\\ShellNew", 0, KEY_READ, &hKey), ERROR_SUCCESS);
    // Starts with a letter so that a query which writes nothing cannot pass for an empty text.
    char value[8] = {'x'};
    DWORD size = sizeof(value);
    DWORD type = 0;
    EXPECT_EQ(::RegQueryValueExA(hKey, "NullFile", nullptr, &type, reinterpret_cast<BYTE*>(value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // The one byte is the terminating zero, which SetClassesRootKey counts in the length of a
    // named value.
    EXPECT_EQ(size, 1u);
    EXPECT_STREQ(value, "");
    ::RegCloseKey(hKey);
}

TEST_F(ShellRegistrationTest, ExtraTypesComeFromTheirDocumentStrings) {
    TestKestraneApp app;
    // The ids, names and extensions expected below come from the program's string resources, so a
    // changed resource text fails here.
    app.RegisterExtraDocumentType(IDS_XDRAWING_TYPE, ICON_INDEX_DRAWING, kVerbOpen | kVerbPrint, "Kestrane");
    app.RegisterExtraDocumentType(IDS_STATIONERY_TYPE, ICON_INDEX_STATIONERY, kVerbOpen | kVerbPrint, "Kestrane");
    // The sibling drawing's name keeps its two blanks.
    EXPECT_EQ(ReadDefault("Kestrane.XDrawing"), "Kestrane/Brevane  Drawing");
    EXPECT_EQ(ReadDefault(".bvx"), "Kestrane.XDrawing");
    EXPECT_EQ(ReadDefault("Kestrane.Stationery\\DefaultIcon"),
              std::string(RegisteredProgramPath().GetString()) + ",3");
    EXPECT_EQ(ReadDefault(".kst"), "Kestrane.Stationery");
    EXPECT_TRUE(KeyExists("Kestrane.Stationery\\shell\\printto\\ddeexec\\Application"));
}

// One command line with the shell command and the files expected from it, the files in the order
// they were typed.
struct CommandLineCase {
    const char* name;
    const char* line;
    int command;
    std::vector<std::string> files;
};

TEST(CommandLineInfoEx, CollectsEveryFileInOrder) {
    // The quoted name with a blank must arrive as one file without its quotes, and /p must turn
    // the open command into a print command while keeping the file.
    const CommandLineCase cases[] = {
        {"none", "", CCommandLineInfo::FileNew, {}},
        {"two files", "a.kd4 \"b c.k55\"", CCommandLineInfo::FileOpen, {"a.kd4", "b c.k55"}},
        {"dde", "/dde", CCommandLineInfo::FileDDE, {}},
        {"print", "/p x.kd4", CCommandLineInfo::FilePrint, {"x.kd4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestKestraneApp app;
        // The field is a non-const pointer, hence the cast; a string literal must not be written
        // through it.
        app.m_lpCmdLine = const_cast<LPSTR>(c.line);
        CCommandLineInfoEx info;
        app.ParseCommandLine(info);
        EXPECT_EQ(static_cast<int>(info.m_nShellCommand), c.command);
        // Must hold before the loop, which indexes both lists by the expected count.
        ASSERT_EQ(static_cast<size_t>(info.m_fileNames.GetSize()), c.files.size());
        for (size_t i = 0; i < c.files.size(); ++i) {
            EXPECT_EQ(std::string(info.m_fileNames[static_cast<INT_PTR>(i)].GetString()), c.files[i]);
        }
        // m_strFileName holds a single name, so with several files it is compared with the first
        // one only.
        if (!c.files.empty()) {
            EXPECT_EQ(std::string(info.m_strFileName.GetString()), c.files[0]);
        }
    }
}

// The words after /pt are taken by position: file, printer, driver, port. The file must not
// swallow the others, and they must not end up as further files.
TEST(CommandLineInfoEx, PrintToKeepsPrinterDriverAndPort) {
    TestKestraneApp app;
    app.m_lpCmdLine = const_cast<LPSTR>("/pt x.kd4 Printer Driver Port");
    CCommandLineInfoEx info;
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FilePrintTo);
    EXPECT_STREQ(info.m_strFileName.GetString(), "x.kd4");
    EXPECT_STREQ(info.m_strPrinterName.GetString(), "Printer");
    EXPECT_STREQ(info.m_strDriverName.GetString(), "Driver");
    EXPECT_STREQ(info.m_strPortName.GetString(), "Port");
}

}  // namespace
