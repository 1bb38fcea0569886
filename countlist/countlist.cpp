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

    // Some C libraries tell a failed write by printf's result, others only by the error indicator.
    bool ok = true;
    for (int i = 0; ok && i < count; i++)
        ok = std::printf("%d ", i) >= 0 && !std::ferror(stdout);
    // A short line fails only at the flush, when the buffer finally reaches a full or closed output.
    if (!ok || std::printf("\n") < 0 || std::fflush(stdout) == EOF || std::ferror(stdout)) {
        std::fprintf(stderr, "countlist: write error: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
