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
    // strtoll, not atoi, so that digits past the int range saturate instead of wrapping;
    // min and max, not std::clamp, whose assertion under _GLIBCXX_ASSERTIONS lives in libstdc++.
    if (argc > 1)
        count = static_cast<int>(
            std::min<long long>(std::max<long long>(std::strtoll(argv[1], nullptr, 10), INT_MIN), INT_MAX));

    // The error indicator, not printf's result: MinGW-w64's printf reports a full count
    // for a write that failed. Stopping at the first failure keeps an endless line short.
    for (int i = 0; i < count && !std::ferror(stdout); i++)
        std::printf("%d ", i);
    if (!std::ferror(stdout))
        std::printf("\n");
    // A short line fails only here, when the buffer finally reaches a full or closed output.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // One write, not perror, which musl and MSVCRT write in pieces that a signal can cut.
        std::fprintf(stderr, "countlist: write error: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
