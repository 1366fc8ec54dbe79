// An add-on module as this platform builds them: the entry is exported under its plain name.
extern "C" __attribute__((visibility("default"))) int RequestMenuItem(void*, int entry)
{
    return entry * 10 + 1;
}
