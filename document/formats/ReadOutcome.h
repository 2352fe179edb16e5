// What a reader of this folder did with its input: every reader, from one record's case up to a
// whole file, returns this as itself. An outcome is either read or refused, and a refusal carries
// its reason. Readers show no message: the caller that asked for the file turns a refusal into
// the one message it gives for that file.
#pragma once

#include <cstdint>

enum class ReadRefusal : uint8_t {
    kNone,           // not refused
    kCannotRead,     // the file would not open, or its bytes would not come
    kNotThisFormat,  // it does not begin as the format does
    kDamaged,        // a stored length, offset, count or number out of range, a chain that comes back
    kUnfitRecord,    // one record too short for its kind, or holding what its kind does not know
    kTooLarge,       // more than the program holds
    kUnsupported,    // sound, but in a form this reader does not decode
    kNoRoom,         // sound, but with no room where the caller is to put it
};

class [[nodiscard]] ReadOutcome {
public:
    static constexpr ReadOutcome Read() { return ReadOutcome(ReadRefusal::kNone); }
    // A refusal always has a reason: one asked for without any is a damaged input, never a read.
    static constexpr ReadOutcome Refused(ReadRefusal reason) {
        return ReadOutcome(reason == ReadRefusal::kNone ? ReadRefusal::kDamaged : reason);
    }

    constexpr bool IsRead() const { return m_reason == ReadRefusal::kNone; }
    constexpr ReadRefusal Reason() const { return m_reason; }

    friend constexpr bool operator==(ReadOutcome, ReadOutcome) = default;

private:
    explicit constexpr ReadOutcome(ReadRefusal reason) : m_reason(reason) {}

    ReadRefusal m_reason;
};
