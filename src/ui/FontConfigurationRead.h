#pragma once

#include <fontconfig/fontconfig.h>

#include <string>

namespace tavorin {

// The system's font configuration, read as FcInit reads it (FONTCONFIG_FILE or the system's file, with
// everything it includes) but for one step: FcInit also parses every file of fontconfig's template
// directory, enabled or not, only so that a configuration-listing tool can name them. On a stock system
// that is some forty XML files, two thirds of the parsing, on every start of every program.
//
// Null when the configuration cannot be read or names no cache directory: FcInit then has fallbacks
// of its own (a built-in configuration, the user's cache), which are left to it. The caller owns the
// result.
FcConfig* readFontConfiguration();

// Makes that configuration the process's own, before anything asks for fonts; falls back to FcInit.
void installFontConfiguration();

// A FONTCONFIG_FILE that names a pipe (or a link to one) would keep fontconfig, and so the first frame
// of any program, waiting for a writer for ever. Such a name is taken out of the environment, so that
// the system's own configuration is read; found as fontconfig finds it (a path, ~/..., or a name in
// FONTCONFIG_PATH's folders, then the system's). Returns the name set aside, empty when none was. To be
// called before any other thread reads the environment.
std::string setAsideFontConfigurationPipe();

} // namespace tavorin
