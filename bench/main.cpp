#include <cstdio>
int main() {
    std::puts("bench=pending");
    return 0;
}
