#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

int main()
{
    // Wider than int so that digits past the int range saturate instead of wrapping;
    // zero so that a short read sums only what it converted.
    long long x = 0;
    long long y = 0;
    long long z = 0;

    // Flushed so that a reader on a pipe sees the prompt before the read waits for it. The
    // error indicator, not printf's result: MinGW-w64's printf reports a full count for a
    // write that failed.
    std::printf("Please enter three integers:\n");
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) {
        int rv = std::scanf("%lld%lld%lld", &x, &y, &z);
        // min and max, not std::clamp, whose assertion under _GLIBCXX_ASSERTIONS lives in libstdc++.
        x = std::min<long long>(std::max<long long>(x, INT_MIN), INT_MAX);
        y = std::min<long long>(std::max<long long>(y, INT_MIN), INT_MAX);
        z = std::min<long long>(std::max<long long>(z, INT_MIN), INT_MAX);
        // The sum cannot overflow long long; narrowing it to int wraps modulo 2^32.
        std::printf("Their sum is = %d (rv = %d)\n", static_cast<int>(x + y + z), rv);
        if (std::fflush(stdout) == 0 && !std::ferror(stdout))
            return 0;
    }
    // One write, not perror, which musl and MSVCRT write in pieces that a signal can cut.
    std::fprintf(stderr, "sumthree: write error: %s\n", std::strerror(errno));
    return 1;
}
