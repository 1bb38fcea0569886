// The floor of start-up: a program that does nothing, built and linked like the others.
int main()
{
    return 0;
}
