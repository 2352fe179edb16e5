// A reader's outcome as test failures print it: its reason by name.
#pragma once

#include "document/formats/ReadOutcome.h"

#include <ostream>

// Prints a refusal by its enumerator's name, or as a number when the value has none, and an
// outcome as read or as refused with that name. GoogleTest picks up these overloads by argument
// type, so both must stay in the namespace of the types they print.
inline void PrintTo(ReadRefusal reason, std::ostream* os) {
    switch (reason) {
    case ReadRefusal::kNone: *os << "kNone"; return;
    case ReadRefusal::kCannotRead: *os << "kCannotRead"; return;
    case ReadRefusal::kNotThisFormat: *os << "kNotThisFormat"; return;
    case ReadRefusal::kDamaged: *os << "kDamaged"; return;
    case ReadRefusal::kUnfitRecord: *os << "kUnfitRecord"; return;
    case ReadRefusal::kTooLarge: *os << "kTooLarge"; return;
    case ReadRefusal::kUnsupported: *os << "kUnsupported"; return;
    case ReadRefusal::kNoRoom: *os << "kNoRoom"; return;
    }
    *os << "reason " << static_cast<int>(reason);
}

// The reason is asked for only after the early return, so it is printed for refusals alone.
inline void PrintTo(const ReadOutcome& outcome, std::ostream* os) {
    if (outcome.IsRead()) {
        *os << "read";
        return;
    }
    *os << "refused, ";
    PrintTo(outcome.Reason(), os);
}
