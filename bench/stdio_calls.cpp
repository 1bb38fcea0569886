// The floor of sumthree's start-up: the stdio calls that it has to make (the
// prompt, its flush, one formatted read, the sum line) and nothing else.
#include <cstdio>

int main()
{
    long long x = 0;
    long long y = 0;
    long long z = 0;
    std::printf("Please enter three integers:\n");
    std::fflush(stdout);
    int rv = std::scanf("%lld%lld%lld", &x, &y, &z);
    // Unsigned, so that no input can overflow.
    auto sum =
        static_cast<unsigned long long>(x) + static_cast<unsigned long long>(y) + static_cast<unsigned long long>(z);
    std::printf("Their sum is = %d (rv = %d)\n", static_cast<int>(sum), rv);
    return 0;
}
