// The client program. For now it only reports its name and version.
#include <cstdio>

int main() {
    std::printf("zr_client %s\n", ZR_VERSION);
    return 0;
}
