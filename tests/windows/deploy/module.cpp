// A module that imports a DLL found in none of the deploy's folders.
int Elsewhere();

extern "C" __declspec(dllexport) int ModuleCall() { return Elsewhere() + 1; }
