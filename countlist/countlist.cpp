#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    int count = 10;
    // No options: the first argument is the count, whatever it looks like.
    // strtoll, not atoi, so that digits past the int range saturate instead of wrapping.
    if (argc > 1)
        count = static_cast<int>(std::clamp<long long>(std::strtoll(argv[1], nullptr, 10), INT_MIN, INT_MAX));

    int rv = 0;
    for (int i = 0; rv >= 0 && i < count; i++)
        rv = std::printf("%d ", i);
    if (rv >= 0)
        rv = std::printf("\n");
    // A short line fails only here, when the buffer finally reaches a full or closed output.
    if (rv < 0 || std::fflush(stdout) == EOF) {
        std::fprintf(stderr, "countlist: write error: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
