#pragma once
// Basic types shared by every part of the toolkit.
// Text is UTF-16: one OdChar is one UTF-16 code unit. Narrow (8-bit) text is a
// sequence of bytes in a code page named by an OdCodePageId.

#include <cstddef>
#include <cstdint>

typedef char16_t OdChar;

typedef std::int8_t OdInt8;
typedef std::int16_t OdInt16;
typedef std::int32_t OdInt32;
typedef std::int64_t OdInt64;
typedef std::uint8_t OdUInt8;
typedef std::uint16_t OdUInt16;
typedef std::uint32_t OdUInt32;
typedef std::uint64_t OdUInt64;

// Code-page ids of the character mapper: 0 to 44 name its code pages; 45 and up
// behave as 0 (the thread's ANSI code page).
typedef int OdCodePageId;
