// SISL's error report. Every SISL routine that fails calls s6err before it returns its
// negative status; the library's own version prints to the standard error stream and is built
// without position-independent code, so it cannot go into the program's shared object. The
// NURBS curve reads the statuses it needs and leaves the others alone by design, so the report
// has nothing to add: this definition takes the library's place and stays quiet.
extern "C" void s6err(char*, int, int) {}
