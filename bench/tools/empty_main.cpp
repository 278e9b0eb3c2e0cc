// The reference for a program's start and exit: an empty main.
int main()
{
    return 0;
}
