// Font and rendering libraries keep caches until the process ends; the leak checker of sanitised
// builds must not count them.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libpango\nleak:libglib\nleak:libgobject\nleak:libharfbuzz\n"
           "leak:librsvg\nleak:libcairo\nleak:libgio\nleak:libpixman\n";
}
