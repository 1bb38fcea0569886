// The floor of sumthree's start-up: the stdio calls that it has to make (the
// prompt, its flush, one formatted read, the sum line), the checks of their
// error indicator and the report of a failure, and nothing else. Bound at
// start-up (BIND_NOW), each function costs whether it is called or not. The
// messages are the programs' own, from tests/messages.cmake.
#include <cerrno>
#include <cstdio>
#include <cstring>

int main()
{
    long long x = 0;
    long long y = 0;
    long long z = 0;
    std::printf(MESSAGE_PROMPT "\n");
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) {
        int rv = std::scanf("%lld%lld%lld", &x, &y, &z);
        // Unsigned, so that no input can overflow.
        auto sum = static_cast<unsigned long long>(x) + static_cast<unsigned long long>(y) +
                   static_cast<unsigned long long>(z);
        std::printf(MESSAGE_SUM "\n", static_cast<int>(sum), rv);
        if (std::fflush(stdout) == 0 && !std::ferror(stdout))
            return 0;
    }
    std::fprintf(stderr, MESSAGE_WRITE_ERROR "\n", "stdio_calls", std::strerror(errno));
    return 1;
}
