// Stands for a DLL the deploy cannot find: it is built apart from the program.
__declspec(dllexport) int Elsewhere() { return 1; }
