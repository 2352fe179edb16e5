// A stand-in for the spreadsheet program's automation objects, for tests: an application with a
// workbooks collection, workbooks with a worksheets collection, worksheets with named cells, and
// ranges. It answers only the dispatch ids that a report's export calls (a dispatch for each
// collection, workbook, worksheet and range, a count, and an exception for a missing worksheet
// or name), records what it received, and can be told to fail the way the program can: a
// refused sheet name, the program gone in the middle of a send, a collection that comes back as
// a number.
//
// Register makes the class answer the program's identifier in this process: CoCreateInstance
// makes a new application, which enters itself in the running-object table as the program does.
#pragma once

#include <afx.h>

#include <oaidl.h>
#include <ole2.h>

#include <map>
#include <string>
#include <vector>

class CStandInSheet;
class CStandInWorkbook;

// One automation object; deleted by its last Release.
class CStandInObject : public IDispatch {
public:
    CStandInObject();
    virtual ~CStandInObject();
    CStandInObject(const CStandInObject&) = delete;
    CStandInObject& operator=(const CStandInObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* info, UINT* argError) override;

protected:
    // The member's answer: S_OK (with the result set when there is one), an error status, or
    // Refuse's DISP_E_EXCEPTION.
    virtual HRESULT Call(DISPID id, DISPPARAMS& params, VARIANT* result, EXCEPINFO* info) = 0;

private:
    LONG m_refs = 1;
};

// What the stand-in was told and how it is to fail; one for the process.
struct StandInSpreadsheet {
    struct SentCell {
        std::string sheet;
        std::string address;
        std::string value;
        std::string format;
    };

    // The calls that succeed from now on before the program is gone; -1 for ever.
    int callsBeforeGone = -1;
    bool workbooksNotADispatch = false;
    bool visible = false;
    bool userControl = false;
    int applicationsMade = 0;
    int liveObjects = 0;
    std::vector<SentCell> sent;  // every value put, in order, with its format then

    // The process's stand-in state, reset by Register.
    static StandInSpreadsheet& State();

    // Registers the class under the program's identifier for the current user and its factory
    // in this process; false when either fails. Unregister removes both and the running entry.
    static bool Register();
    static void Unregister();
    // The running application (no reference of the caller's), or null.
    static IDispatch* Running();
    // The running application's workbooks (not references).
    static std::vector<CStandInWorkbook*> Workbooks();
    // Ends the running application as the user closing the program would.
    static void Quit();
};

class CStandInSheet : public CStandInObject {
public:
    explicit CStandInSheet(std::string name) : m_name(std::move(name)) {}

    // Moves a named cell to another address, as a user of the program can.
    void MoveNamedCell(const std::string& name, const std::string& address);

    std::string m_name;
    std::map<std::string, std::string> m_names;  // cell name -> address
    std::map<std::string, std::string> m_values;  // address -> value
    std::map<std::string, std::string> m_formats;  // address -> number format

protected:
    HRESULT Call(DISPID id, DISPPARAMS& params, VARIANT* result, EXCEPINFO* info) override;
};

class CStandInWorkbook : public CStandInObject {
public:
    CStandInWorkbook();
    ~CStandInWorkbook() override;

    CStandInSheet* AddSheet();
    std::vector<CStandInSheet*> m_sheets;  // one reference each

protected:
    HRESULT Call(DISPID id, DISPPARAMS& params, VARIANT* result, EXCEPINFO* info) override;
};
