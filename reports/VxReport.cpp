#include "reports/VxReport.h"

#include "platform/time/Clock.h"

#include <windows.h>

IMPLEMENT_SERIAL(CVxReportRow, CObject, 1)
IMPLEMENT_SERIAL(CVxReport, CObject, VERSIONABLE_SCHEMA | 2)

namespace {

// Every report made in this process counts, so that two reports made within one tick differ.
uint32_t g_reportsMade = 0;

[[noreturn]] void RefuseReportValue() {
    AfxThrowArchiveException(CArchiveException::badIndex);
}

}  // namespace

// -- Rows ---------------------------------------------------------------------------------------

CVxReportRow::CVxReportRow() = default;

CVxReportRow::~CVxReportRow() = default;

void CVxReportRow::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nKind << m_nFunction;
        if (m_nKind == kCriteriaRow) {
            for (int16_t code : m_criteria) ar << code;
            return;
        }
        for (int i = 0; i < kColumns; ++i) ar << m_cells[i] << m_justify[i];
        return;
    }
    int16_t kind = 0, function = 0;
    ar >> kind >> function;
    if (!IsValidKind(kind)) RefuseReportValue();
    m_nKind = kind;
    m_nFunction = function;
    if (kind == kCriteriaRow) {
        for (int16_t& code : m_criteria) {
            ar >> code;
            if (!IsValidCriterion(code)) RefuseReportValue();
        }
        // Only the codes of a criteria row are kept.
        for (int i = 0; i < kColumns; ++i) {
            m_cells[i].Empty();
            m_justify[i] = kLeft;
        }
        return;
    }
    for (int i = 0; i < kColumns; ++i) {
        uint8_t justify = 0;
        ar >> m_cells[i] >> justify;
        if (!IsValidJustification(justify)) RefuseReportValue();
        m_justify[i] = justify;
    }
}

// -- Reports ------------------------------------------------------------------------------------

CVxReport::CVxReport() : CVxReport(TRUE) {}

CVxReport::CVxReport(BOOL withRows) {
    for (int32_t& width : m_columnWidths) width = kDefaultColumnWidth;
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(m_logFont), &m_logFont);
    m_logFont.lfHeight -= 2;
    m_nId = static_cast<uint32_t>(NowMilliseconds()) + g_reportsMade;
    ++g_reportsMade;
    if (withRows) {
        for (int i = 0; i < kColumns; ++i) AddRow(new CVxReportRow);
    }
}

CVxReport::~CVxReport() {
    DeleteAllRows();
}

void CVxReport::DeleteAllRows() {
    for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) delete m_rows[i];
    m_rows.RemoveAll();
}

void CVxReport::ClearExportLink() {
    m_strLink.Empty();
    m_nLinkMode = kNotLinked;
    m_nLinkValue = 0;
}

void CVxReport::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_strLink << m_nLinkMode << m_nLinkValue << m_strName;
        for (int32_t width : m_columnWidths) ar << width;
        ar.Write(&m_logFont, sizeof(m_logFont));
        ar << m_nId;
        ar.WriteCount(static_cast<DWORD_PTR>(m_rows.GetSize()));
        for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) ar.WriteObject(m_rows[i]);
        return;
    }
    // Any stored schema is read: 1 has no identity, everything above 1 is read as 2.
    const UINT schema = ar.GetObjectSchema();
    ar >> m_strLink >> m_nLinkMode >> m_nLinkValue >> m_strName;
    for (int32_t& width : m_columnWidths) {
        ar >> width;
        if (width < 0) RefuseReportValue();
    }
    ar.EnsureRead(&m_logFont, sizeof(m_logFont));
    m_logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    if (schema > 1 && schema != static_cast<UINT>(-1)) ar >> m_nId;
    LoadRows(ar);
}

void CVxReport::LoadRows(CArchive& ar) {
    DeleteAllRows();
    // Rows arrive one by one: a count larger than the data meets its end before any allocation
    // follows it.
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        const size_t mark = ar.GetLoadMark();
        CObject* read = ar.ReadObject(RUNTIME_CLASS(CVxReportRow));
        // A reference back to a row read before belongs to its first holder: it would be
        // deleted twice.
        if (read == nullptr || !ar.IsLoadedSince(mark, read)) RefuseReportValue();
        m_rows.Add(read);
    }
}
