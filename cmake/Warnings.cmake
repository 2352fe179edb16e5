# Warnings are errors in our own code; third-party sources (GoogleTest) are built without them.
set(KESTRANE_WARNINGS -Wall -Wextra -Werror)
