#include "document/formats/DrawingFileDispatch.h"

#include "document/KestraneDoc.h"
#include "document/formats/DrawingFileContainer.h"

#include <cstring>

bool ReadDrawingFile(CKestraneDoc& doc, LPCSTR path) {
    uint8_t header[kMappedHeaderSize] = {};
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return false;
    if (file.Read(header, sizeof(header)) != sizeof(header)) return false;
    SwapFileHeader(header);
    uint32_t signature = 0;
    uint16_t versions[2] = {};
    std::memcpy(&signature, header, sizeof(signature));
    std::memcpy(versions, header + 4, sizeof(versions));
    if (!IsContainerSignature(signature)) return false;
    if (versions[0] != kContainerVersion || versions[1] != kSiblingVersion) {
        file.Close();
        return doc.ReadNativeDrawing(path);
    }
    return doc.ReadSiblingFile(file);
}
