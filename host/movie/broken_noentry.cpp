// A movie player library without its entry, for the start-up failure tests.
extern "C" int MoviePlayerVersion() { return 1; }
