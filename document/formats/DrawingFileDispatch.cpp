#include "document/formats/DrawingFileDispatch.h"

#include "document/KestraneDoc.h"
#include "document/formats/DrawingFileContainer.h"

#include <cstring>

ReadOutcome ReadDrawingFile(CKestraneDoc& doc, LPCSTR path) {
    uint8_t header[kMappedHeaderSize] = {};
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        return ReadOutcome::Refused(ReadRefusal::kCannotRead);
    }
    // Too short for a container's header is no container.
    if (file.Read(header, sizeof(header)) != sizeof(header)) return ReadOutcome::Refused(ReadRefusal::kNotThisFormat);
    SwapFileHeader(header);
    uint32_t signature = 0;
    uint16_t versions[2] = {};
    std::memcpy(&signature, header, sizeof(signature));
    std::memcpy(versions, header + 4, sizeof(versions));
    if (!IsContainerSignature(signature)) return ReadOutcome::Refused(ReadRefusal::kNotThisFormat);
    if (versions[0] != kContainerVersion || versions[1] != kSiblingVersion) {
        file.Close();
        return doc.ReadNativeDrawing(path);
    }
    return doc.ReadSiblingFile(file);
}
