#include "ui/FontConfigurationRead.h"

namespace tavorin {

FcConfig* readFontConfiguration() {
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    bool cached = false;
    if (FcConfigParseAndLoad(config, nullptr, FcTrue)) {
        if (FcStrList* dirs = FcConfigGetCacheDirs(config)) {
            cached = FcStrListNext(dirs) != nullptr;
            FcStrListDone(dirs);
        }
    }
    if (!cached || !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

void installFontConfiguration() {
    FcConfig* config = readFontConfiguration();
    const bool installed = config && FcConfigSetCurrent(config); // which holds a reference of its own
    if (config) FcConfigDestroy(config);
    if (!installed) FcInit();
}

} // namespace tavorin
