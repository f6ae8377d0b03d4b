// The one source of the programs that compile the test programs' shared
// precompiled headers (cmake/precompiledheaders.cmake).
int main() { return 0; }
