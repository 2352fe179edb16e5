#include "document/testing/TestAppServices.h"

#include "document/KestraneDoc.h"

#include <cstdlib>

const DefaultCategory kDefaultCategories[9] = {
    {"ScaleAndLayerSetup", &CKestraneDoc::SerializeScaleAndLayerSetupDefaults},
    {"FieldNames", &CKestraneDoc::SerializeFieldNamesDefaults},
    {"DimStandards", &CKestraneDoc::SerializeDimStandardsDefaults},
    {"DimFormats", &CKestraneDoc::SerializeDimFormatsDefaults},
    {"DimEndMarks", &CKestraneDoc::SerializeDimEndMarksDefaults},
    {"FillPatternsColors", &CKestraneDoc::SerializeFillPatternsColorsDefaults},
    {"LineSettings", &CKestraneDoc::SerializeLineSettingsDefaults},
    {"DrawAndPageSetup", &CKestraneDoc::SerializeDrawAndPageSetupDefaults},
    {"TextSettings", &CKestraneDoc::SerializeTextSettingsDefaults},
};

CTestAppServices::CTestAppServices() {
    Install(this);
}

CTestAppServices::~CTestAppServices() {
    Install(nullptr);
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
    if (it == flags.end()) return std::string(valueName) == "SnapToObject";
    return it->second;
}

bool CTestAppServices::LoadDocumentDefault(LPCSTR category, CKestraneDoc* doc, DocumentDefaultSerializer serializer) {
    loaded.emplace_back(category);
    const auto it = blocks.find(category);
    if (it == blocks.end()) return false;
    LoadFromBytes(*doc, serializer, it->second);
    return true;
}

void CTestAppServices::StoreDocumentDefault(LPCSTR category, CKestraneDoc* doc, DocumentDefaultSerializer serializer) {
    blocks[category] = StoreToBytes(*doc, serializer);
}

std::vector<BYTE> StoreToBytes(CKestraneDoc& doc, DocumentDefaultSerializer serializer) {
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store, 4096);
        (doc.*serializer)(ar);
        ar.Close();
    }
    const auto size = static_cast<size_t>(file.GetLength());
    BYTE* bytes = file.Detach();
    std::vector<BYTE> result(bytes, bytes + size);
    std::free(bytes);
    return result;
}

void LoadFromBytes(CKestraneDoc& doc, DocumentDefaultSerializer serializer, const std::vector<BYTE>& bytes) {
    std::vector<BYTE> copy = bytes;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load, 4096);
    (doc.*serializer)(ar);
    ar.Close();
}
