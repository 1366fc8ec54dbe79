// A library that is no module: it exports no entry, only something else.

extern "C" __attribute__((visibility("default"))) int SomethingElse(int value)
{
    return value + 1;
}
