// Stands for Qt's GUI library and its plugins in the deploy's test.
extern "C" __declspec(dllexport) int QtGuiCall() { return 0; }
