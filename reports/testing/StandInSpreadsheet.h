// The tests' side of the stand-in spreadsheet program (server/): it registers the program under
// the spreadsheet's programmatic identifier in the test prefix's classes, sets how
// it is to fail, reads back the record of what it received, and lets it go the way a user
// closing it would, checking that nothing of it is still held.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

// What the program's record says, over every process of it started since the registration.
struct StandInRecord {
    struct Sheet {
        int book = 0;  // the number of its workbook, over all processes, from 1
        int number = 0;
        std::string name;
        std::map<std::string, std::string> names;   // cell name -> address
        std::map<std::string, std::string> values;  // address -> value
        std::map<std::string, std::string> formats;  // address -> number format of the value put last
    };
    struct Sent {
        std::string sheet;
        std::string address;
        std::string format;
        std::string value;
    };

    int starts = 0;
    int workbooks = 0;
    std::vector<Sheet> sheets;
    std::vector<Sent> sent;  // every value put, in order
    bool visibleSet = false;
    bool userControlSet = false;
    int objects = 0;  // alive when the record ends
    bool exited = false;

    const Sheet* FindSheet(const std::string& name) const;
};

class StandInSpreadsheet {
public:
    // Registers the program; the destructor ends a running one and removes the registration.
    StandInSpreadsheet();
    ~StandInSpreadsheet();
    StandInSpreadsheet(const StandInSpreadsheet&) = delete;
    StandInSpreadsheet& operator=(const StandInSpreadsheet&) = delete;

    // False when the registration could not be written or the program is not built.
    bool Registered() const { return m_registered; }
    void Unregister();

    // Settings for the next start of the program.
    void SetCallsBeforeGone(long calls);
    void SetWorkbooksNotADispatch(bool on);

    StandInRecord Record() const;

    // Starts the program as its user would, with no workbook open.
    bool Start();
    // Moves a named cell of the active workbook, as its user can.
    bool MoveNamedCell(const char* sheet, const char* cellName, const char* address);
    // Lets a running program go and waits for it to end; false when it does not end, because an
    // object of it is still held (it is then ended).
    bool QuitAndWaitForExit();

private:
    bool m_registered = false;
    std::string m_recordPath;
};
