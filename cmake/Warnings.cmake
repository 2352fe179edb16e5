# Warnings are errors in our own code; third-party sources (GoogleTest) are built without them.
set(KESTRANE_WARNINGS -Wall -Wextra -Werror)

# Test code and sanitizer builds are compiled for a fast build rather than fast code: at -O1 a
# test file compiles in well under half the time of -O2, and line tables (-g1) are all a failure's
# stack trace needs. The program and the plain libraries keep the build type's -O2 -g.
set(KESTRANE_TEST_CODE_FLAGS -O1 -g1)
