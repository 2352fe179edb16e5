// Test support for mutation runs (platform/testing/ArchiveFuzzer.h): what is checked of each
// input that opens, beyond crashes and memory. The read notes what its check of the opened input
// found (a round trip that differed, extents off their vertices); the run's LeftBehind then tells
// it as "opened, then ..." together with the GDI objects the input left behind. Started after one
// sound input has been read and checked, so that what the process keeps from its first read
// (fonts, caches) is no leak; each leak is told by the input that made it.
#pragma once

#include "platform/testing/ArchiveFuzzer.h"

#include <windows.h>

#include <string>
#include <utility>

class OpenedInputWatch {
public:
    // What the check of the input just opened found, "" for nothing.
    void Note(std::string found) { m_found = std::move(found); }
    // Forgets the notes of the sound read and counts the GDI objects from here.
    void Start();
    // The run's LeftBehind: the note and the objects left since the input before, each once.
    LeftBehind Report();

private:
    std::string m_found;
    DWORD m_gdi = 0;
};
