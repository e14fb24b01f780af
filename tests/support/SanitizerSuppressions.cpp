// What the sanitizers leave unreported in the test programs. This file is compiled into each
// program that links the test support, not into the test support library (whose members a
// program takes only for symbols it uses), and into no program a user runs.

// fontconfig keeps font patterns it never frees; under LeakSanitizer they would fail every
// program that draws text, so its allocations are not reported. The display library's session
// bus connection (screen-saver calls of a long run) keeps a message buffer past the program's
// end in the same way. No effect without the sanitizer.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

// cairo hands freed objects (patterns, polygons) from one thread to another through lists it
// guards with atomic operations ThreadSanitizer cannot see, as it is not built for it; the
// memory calls cairo makes itself are therefore not tracked. The same holds for the glyph memory
// of freetype, which cairo calls under its own font locks when bands draw text at once. No effect
// without the sanitizer.
extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libcairo.so\ncalled_from_lib:libfreetype.so\n";
}
