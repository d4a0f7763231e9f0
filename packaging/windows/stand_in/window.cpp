// Stands for the real program's window module, which the program loads by
// name, so that the package ships a module its imports do not name.
extern "C" __declspec(dllexport) int VorquelWindowMain() { return 0; }
