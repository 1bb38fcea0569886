// The floor of the output path that countlist must use: printf("%d ") in a bare loop.
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    int n = argc > 1 ? std::atoi(argv[1]) : 0;
    for (int i = 0; i < n; i++)
        std::printf("%d ", i);
    std::printf("\n");
    return 0;
}
