#pragma once

#include <QGuiApplication>

// Included by exactly one source file of a fuzz target that draws text.

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Metafile text needs fonts, and fonts need the GUI application; it lives for the whole run.
    new QGuiApplication(*argc, *argv);
    return 0;
}

// Fontconfig keeps what it matched for a font name for the rest of the process; each new name
// an input asks for is kept, which the leak checker would otherwise blame on that input.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
