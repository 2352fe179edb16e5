// The stand-in spreadsheet program's automation objects: an application with a workbooks
// collection, workbooks with a worksheets collection, worksheets with named cells, and ranges.
// Each answers only the dispatch ids a report's export calls, and fails the ways the program
// can: an exception for a missing worksheet or name, a refused sheet name, the program gone in
// the middle of a call, a collection that comes back as a number. Every object is reference
// counted and deleted by its last Release; the program ends when none is left after Quit.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include <ole2.h>

#include <map>
#include <string>
#include <vector>

// The process's settings, record and counts.
struct StandInProcess {
    std::string recordPath;
    long callsBeforeGone = -1;
    bool workbooksNotADispatch = false;
    int liveObjects = 0;
    int applicationsInTable = 0;  // applications still in the running-object table
    int booksMade = 0;
    DWORD lastCallTick = 0;

    static StandInProcess& Get();
    void ReadSettings();
    // Appends one line to the record; the fields are joined by tabs.
    void Record(std::initializer_list<std::string> fields) const;
    // Ends the message loop once no object is held and no application is listed as running.
    void QuitWhenUnused() const;
};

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
    // The member's answer: S_OK with the result set when there is one, an error status, or
    // DISP_E_EXCEPTION with info filled.
    virtual HRESULT Call(DISPID id, DISPPARAMS& params, VARIANT* result, EXCEPINFO* info) = 0;

private:
    LONG m_refs = 1;
};

class CStandInSheet : public CStandInObject {
public:
    CStandInSheet(int book, int number);

    void SetSheetName(const std::string& name);
    void MoveNamedCell(const std::string& name, const std::string& address);
    void PutName(const std::string& name, const std::string& address);
    void PutFormat(const std::string& address, const std::string& format);
    void PutValue(const std::string& address, const std::string& value);

    int m_book;
    int m_number;
    std::string m_name;
    std::map<std::string, std::string> m_names;    // cell name -> address
    std::map<std::string, std::string> m_values;   // address -> value
    std::map<std::string, std::string> m_formats;  // address -> number format

protected:
    HRESULT Call(DISPID id, DISPPARAMS& params, VARIANT* result, EXCEPINFO* info) override;
};

class CStandInWorkbook : public CStandInObject {
public:
    CStandInWorkbook();
    ~CStandInWorkbook() override;

    CStandInSheet* AddSheet();
    int m_number;
    std::vector<CStandInSheet*> m_sheets;  // one reference each

protected:
    HRESULT Call(DISPID id, DISPPARAMS& params, VARIANT* result, EXCEPINFO* info) override;
};

class CStandInApplication : public CStandInObject {
public:
    CStandInApplication();
    ~CStandInApplication() override;

    // Enters the application in the running-object table, as the program does when it starts.
    void RegisterRunning();

    std::vector<CStandInWorkbook*> m_books;  // one reference each; the last is the active one

protected:
    HRESULT Call(DISPID id, DISPPARAMS& params, VARIANT* result, EXCEPINFO* info) override;

private:
    void RevokeRunning();
    DWORD m_runningCookie = 0;
};
