// A movie player library whose entry gives no interface, for the start-up
// failure tests.
extern "C" void* CreateAviInterface() { return nullptr; }
