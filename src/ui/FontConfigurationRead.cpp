/*
 * Reads fontconfig's configuration by its own steps, falls back to FcInit when that fails, and can
 * drop a FONTCONFIG_FILE that names a pipe. The pipe check resolves the name the way the header
 * describes: absolute, home-relative, or found in FONTCONFIG_PATH's folders and then /etc/fonts.
 */
#include "ui/FontConfigurationRead.h"

#include <sys/stat.h>

#include <cstdlib>
#include <sstream>
#include <vector>

namespace tavorin {

FcConfig* readFontConfiguration() {
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    bool cached = false;
    if (FcConfigParseAndLoad(config, nullptr, FcTrue)) {
        if (FcStrList* dirs = FcConfigGetCacheDirs(config)) {
            // Only whether at least one cache directory is listed matters.
            cached = FcStrListNext(dirs) != nullptr;
            FcStrListDone(dirs);
        }
    }
    // A configuration that parsed but names no cache directory is discarded like one whose fonts
    // fail to build.
    if (!cached || !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

void installFontConfiguration() {
    FcConfig* config = readFontConfiguration();
    const bool installed = config && FcConfigSetCurrent(config); // which holds a reference of its own
    // Our own reference is released whether or not it was installed.
    if (config) FcConfigDestroy(config);
    if (!installed) FcInit();
}

namespace {

bool isPipe(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode); // through links
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Where fontconfig would read `name` from: the first of the places it tries that exists.
std::string configurationPath(const std::string& name) {
    // The name must be non-empty; the caller only passes a non-empty one.
    if (name.front() == '/') return name;
    if (name.rfind("~/", 0) == 0) {
        const char* home = std::getenv("HOME");
        // "~/x" with HOME /home/u gives /home/u/x; without HOME the empty result counts as not
        // found.
        return home ? std::string(home) + name.substr(1) : std::string();
    }
    std::vector<std::string> folders;
    if (const char* path = std::getenv("FONTCONFIG_PATH")) {
        std::istringstream list(path);
        // Colon-separated, with empty entries skipped: "a::b" gives a and b, then /etc/fonts.
        for (std::string folder; std::getline(list, folder, ':');)
            if (!folder.empty()) folders.push_back(folder);
    }
    folders.emplace_back("/etc/fonts");
    for (const std::string& folder : folders)
        if (exists(folder + '/' + name)) return folder + '/' + name;
    return {};
}

} // namespace

std::string setAsideFontConfigurationPipe() {
    const char* named = std::getenv("FONTCONFIG_FILE");
    if (!named || !*named) return {};
    const std::string name = named;
    const std::string path = configurationPath(name);
    if (path.empty() || !isPipe(path)) return {};
    ::unsetenv("FONTCONFIG_FILE");
    return name;
}

} // namespace tavorin
