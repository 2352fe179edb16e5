// What the stand-in spreadsheet program (server/) and the tests that drive it agree on: its
// class identifier, the programmatic identifier it answers, the program's dispatch ids it
// knows, the ids of its few test-only members, where it reads its settings and the lines of the
// record it keeps. Plain constants only: both sides include it.
//
// The record is a text file the stand-in appends to, one event a line, fields split by tabs:
//   start <process id>                       the program started
//   workbook <book>                          a workbook was added (books numbered from 1 per process)
//   sheet <book> <sheet> <name>              a worksheet was added or renamed
//   name <book> <sheet> <cell name> <address>  a range was given a name
//   value <book> <sheet> <address> <format> <text>  a value was put (with the cell's format then)
//   visible <0|1>, usercontrol <0|1>         the application's properties were set
//   objects <count>                          the number of its automation objects alive
//   exit                                     the program ends
#pragma once

#include <windows.h>

namespace standin {

inline constexpr CLSID kClsid = {0x6b3c1f2a, 0x84d1, 0x4c0e, {0x9a, 0x57, 0x2e, 0x61, 0x0d, 0x4b, 0x93, 0x7c}};
inline constexpr const char* kClsidText = "{6B3C1F2A-84D1-4C0E-9A57-2E610D4B937C}";
inline constexpr const char* kProgId = "Excel.Application";

// The program's dispatch ids that a report's export calls.
enum : DISPID {
    kValue = 6,
    kName = 110,
    kCount = 118,
    kItem = 170,
    kAdd = 181,
    kNumberFormat = 193,
    kRange = 197,
    kActiveWorkbook = 308,
    kWorksheets = 494,
    kVisible = 558,
    kWorkbooks = 572,
    kUserControl = 1210,
};

// Test-only members of the application. Quit: leaves the running-object table as a user
// closing the program would, and answers the process id; the program ends once no object of
// it is held. MoveNamedCell (sheet name, cell name, new address): moves a named cell of the
// active workbook, as a user can.
enum : DISPID {
    kTestQuit = 9001,
    kTestMoveNamedCell = 9002,
};

// Settings, read when the program starts, under HKEY_CURRENT_USER:
//   "Record" (string): the record file's path; none, no record
//   "CallsBeforeGone" (number): the calls answered before the program ends in the middle of
//     the next one; absent, never
//   "WorkbooksNotADispatch" (number): non-zero, the workbooks collection comes back as a number
inline constexpr const char* kSettingsKey = "Software\\Kestrane Tests\\Stand-in spreadsheet";

// The description of the stand-in's refusal of a worksheet name.
inline constexpr const char* kRefusedSheetName = "The stand-in spreadsheet cannot use that name for a sheet.";

}  // namespace standin
