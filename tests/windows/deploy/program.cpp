// A program that imports MinGW's C++ runtime, for the deploy's test.
#include <iostream>
#include <string>

int main(int argc, char* argv[]) {
    std::cout << std::string(argv[0]).size() + argc << '\n';
    return 0;
}
