#include <iostream>

int main() {
    std::cerr << "q4-teacher: no commands yet\n";
    return 2;
}
