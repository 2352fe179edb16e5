// GoogleTest for winelib tests. Wine's compiler defines _WIN32 and friends, but the
// GoogleTest we link is built as the POSIX variant; it must see the same platform here.
#pragma once

#pragma push_macro("_WIN32")
#pragma push_macro("_WIN64")
#pragma push_macro("__WIN32__")
#pragma push_macro("__WIN64")
#pragma push_macro("__WINNT")
#pragma push_macro("__WINNT__")
#pragma push_macro("WIN32")
#pragma push_macro("WIN64")
#undef _WIN32
#undef _WIN64
#undef __WIN32__
#undef __WIN64
#undef __WINNT
#undef __WINNT__
#undef WIN32
#undef WIN64

#include <gtest/gtest.h>

#pragma pop_macro("WIN64")
#pragma pop_macro("WIN32")
#pragma pop_macro("__WINNT__")
#pragma pop_macro("__WINNT")
#pragma pop_macro("__WIN64")
#pragma pop_macro("__WIN32__")
#pragma pop_macro("_WIN64")
#pragma pop_macro("_WIN32")
