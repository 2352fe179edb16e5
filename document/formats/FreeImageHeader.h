// FreeImage's header, read the one way it can be: the winelib compiler announces a Windows
// target, for which FreeImage's header declares its functions with the Windows calling
// convention; the library on this system is built for the native one, so the header is read as
// on any other Unix. Its types clash with windows.h: a file that includes this includes no
// Windows header.
#pragma once

#undef _WIN32
#undef _WIN64
#undef __WIN32__
#undef __WIN32
#undef __stdcall
#undef __cdecl

#include <FreeImage.h>
