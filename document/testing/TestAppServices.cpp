/*
 * Answers a document under test in place of the application. Default data makes a round trip:
 * StoreDocumentDefault turns the document into bytes under a category name, and
 * LoadDocumentDefault feeds those bytes back through the serializer it is given. Both directions
 * go through StoreToBytes and LoadFromBytes, which run the serializer on an in-memory archive. The
 * other answers come from public fields, so a test sets them before the document asks.
 */
#include "document/testing/TestAppServices.h"

#include "document/KestraneDoc.h"
#include "platform/testing/ArchiveTesting.h"

const DefaultCategory kDefaultCategories[9] = {
    {"ScaleAndLayerSetup", &SerializeScaleAndLayerSetupDefaults},
    {"FieldNames", &SerializeFieldNamesDefaults},
    {"DimStandards", &SerializeDimStandardsDefaults},
    {"DimFormats", &SerializeDimFormatsDefaults},
    {"DimEndMarks", &SerializeDimEndMarksDefaults},
    {"FillPatternsColors", &SerializeFillPatternsColorsDefaults},
    {"LineSettings", &SerializeLineSettingsDefaults},
    {"DrawAndPageSetup", &SerializeDrawAndPageSetupDefaults},
    {"TextSettings", &SerializeTextSettingsDefaults},
};

CTestAppServices::CTestAppServices() : m_previous(Installed()) {
    Install(this);
}

CTestAppServices::~CTestAppServices() {
    // Services installed later and still in place are left alone.
    if (Installed() == this) Install(m_previous);
}

bool CTestAppServices::CheckMemory() {
    return memoryOk;
}

CString CTestAppServices::GetNextUntitledName() {
    CString name;
    name.Format("Untitled-%d", ++untitledCount);
    return name;
}

bool CTestAppServices::IsDocumentDefaultSet(LPCSTR valueName) {
    const auto it = flags.find(valueName);
    // An entry in flags wins even when it is false, so a test can switch SnapToObject off.
    if (it == flags.end()) return std::string(valueName) == "SnapToObject";
    return it->second;
}

bool CTestAppServices::LoadDocumentDefault(LPCSTR category, CKestraneDoc* doc, DocumentDefaultSerializer serializer) {
    // Noted before the lookup, so a category without a block is listed too.
    loaded.emplace_back(category);
    const auto it = blocks.find(category);
    if (it == blocks.end()) return false;
    LoadFromBytes(*doc, serializer, it->second);
    return true;
}

bool CTestAppServices::RunSaveAsDialog(CString& path, int& type, LPCSTR filter, LPCSTR) {
    saveAsProposed.emplace_back(path.GetString());
    saveAsFilters.emplace_back(filter != nullptr ? filter : "");
    // A cancelled dialog leaves path and type as the caller passed them, but the proposal is
    // already noted.
    if (saveAsPath.empty()) return false;
    path = saveAsPath.c_str();
    type = saveAsType;
    return true;
}

void CTestAppServices::StoreDocumentDefault(LPCSTR category, CKestraneDoc* doc, DocumentDefaultSerializer serializer) {
    blocks[category] = StoreToBytes(*doc, serializer);
}

std::vector<BYTE> StoreToBytes(CKestraneDoc& doc, DocumentDefaultSerializer serializer) {
    return StoreBytes([&](CArchive& ar) { serializer(doc, ar); });
}

void LoadFromBytes(CKestraneDoc& doc, DocumentDefaultSerializer serializer, const std::vector<BYTE>& bytes) {
    LoadBytes(bytes, [&](CArchive& ar) { serializer(doc, ar); });
}
