// A stand-in for the full program: writes the arguments it was given,
// argv[0] first, then its environment, one to a line, to the file that
// FRONT_TEST_RECORD names.
#include <cstdio>
#include <cstdlib>

extern char** environ;

int main(int argc, char* argv[])
{
    const char* record = std::getenv("FRONT_TEST_RECORD");
    std::FILE* file = record ? std::fopen(record, "w") : nullptr;
    if (!file)
        return 1;
    for (int i = 0; i < argc; ++i)
        std::fprintf(file, "%s\n", argv[i]);
    std::fputs("--\n", file);
    for (char** variable = environ; *variable; ++variable)
        std::fprintf(file, "%s\n", *variable);
    return std::fclose(file) == 0 ? 0 : 1;
}
