#include "ui/FontConfigurationRead.h"

#include "support/ChildRun.h"
#include "support/ScopedEnvironment.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

using namespace tavorin;
using tavorin::test::runInChild;
using tavorin::test::ScopedEnvironment;

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

// The files a configuration lists: those it loaded, and (FcInit's) those it only parsed to name them.
struct ListedFiles {
    std::set<std::string> loaded, notLoaded;
};

ListedFiles listedFiles(FcConfig* config) {
    ListedFiles files;
    FcConfigFileInfoIter it;
    FcConfigFileInfoIterInit(config, &it);
    do {
        FcChar8 *name = nullptr, *description = nullptr;
        FcBool enabled = FcFalse;
        if (!FcConfigFileInfoIterGet(config, &it, &name, &description, &enabled)) break;
        (enabled ? files.loaded : files.notLoaded).insert(reinterpret_cast<const char*>(name));
        FcStrFree(name);
        FcStrFree(description);
    } while (FcConfigFileInfoIterNext(config, &it));
    return files;
}

// What a request gets under a configuration: the face and every rendering property of the match, as
// Qt asks for a face's engine (substituted, defaults filled in, matched).
std::string matchOf(FcConfig* config, const char* family, int weight, double pixelSize) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return "no match";
    FcChar8* text = FcNameUnparse(match);
    std::string described = text ? reinterpret_cast<const char*>(text) : "unprintable";
    FcStrFree(text);
    FcPatternDestroy(match);
    return described;
}

class FontConfigurationFile : public ::testing::Test {
protected:
    void useFile(const QByteArray& content) {
        ASSERT_TRUE(dir_.isValid());
        const QString path = dir_.filePath(QStringLiteral("fonts.conf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        environment_.set("FONTCONFIG_FILE", QFile::encodeName(path));
    }

private:
    ScopedEnvironment environment_;
    QTemporaryDir dir_;
};

} // namespace

// The system's configuration, less the listing of files it never loads: the same rules, so every
// request gets the same face with the same hinting, smoothing and subpixel order as under FcInit's.
TEST(FontConfiguration, GivesWhatTheSystemsConfigurationGivesWithoutParsingTheUnusedTemplates) {
    const Config own(readFontConfiguration());
    const Config system(FcInitLoadConfigAndFonts());
    ASSERT_TRUE(own);
    ASSERT_TRUE(system);

    const ListedFiles ownFiles = listedFiles(own.get());
    const ListedFiles systemFiles = listedFiles(system.get());
    EXPECT_FALSE(ownFiles.loaded.empty());
    EXPECT_EQ(ownFiles.loaded, systemFiles.loaded);
    EXPECT_TRUE(ownFiles.notLoaded.empty()) << *ownFiles.notLoaded.begin() << " parsed and not loaded";

    const struct {
        const char* family;
        int weight;
        double pixelSize;
    } requests[] = {{"Arial", FC_WEIGHT_REGULAR, 13},          {"Arial", FC_WEIGHT_BOLD, 33},
                    {"Times New Roman", FC_WEIGHT_BOLD, 67},   {"DejaVu Serif", FC_WEIGHT_BOLD, 40},
                    {"DejaVu Sans", FC_WEIGHT_REGULAR, 8},     {"DejaVu Sans Mono", FC_WEIGHT_REGULAR, 11},
                    {"sans-serif", FC_WEIGHT_REGULAR, 20},     {"serif", FC_WEIGHT_BOLD, 120},
                    {"monospace", FC_WEIGHT_REGULAR, 16},      {"Calibri", FC_WEIGHT_REGULAR, 24},
                    {"No Such Family", FC_WEIGHT_REGULAR, 30}, {"Courier New", FC_WEIGHT_BOLD, 9}};
    for (const auto& r : requests) {
        SCOPED_TRACE(std::string(r.family) + " " + std::to_string(r.weight) + " " +
                     std::to_string(r.pixelSize));
        EXPECT_EQ(matchOf(own.get(), r.family, r.weight, r.pixelSize),
                  matchOf(system.get(), r.family, r.weight, r.pixelSize));
    }
}

// A configuration that does not read, or that names no cache directory (FcInit would add the user's
// own, with a warning), is left to FcInit and its fallbacks.
TEST_F(FontConfigurationFile, ThatCannotBeReadOrNamesNoCacheIsLeftToFcInit) {
    const struct {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"not XML", "fonts, please\n"},
        {"XML, not a configuration", "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts</dir>"},
        {"no cache directory", "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts</dir></fontconfig>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useFile(c.content);
        const Config config(readFontConfiguration());
        EXPECT_FALSE(config);
    }
    useFile("<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts</dir>"
            "<cachedir>/var/cache/fontconfig</cachedir></fontconfig>");
    const Config minimal(readFontConfiguration());
    ASSERT_TRUE(minimal);
    EXPECT_NE(matchOf(minimal.get(), "DejaVu Sans", FC_WEIGHT_REGULAR, 12), "no match");
}

// A FONTCONFIG_FILE that is a pipe, named as fontconfig names it (a path, a link, a name found in
// FONTCONFIG_PATH's folders), is taken out of the environment; any other is left as it is, a file, a
// folder, a device fontconfig reads to an error, a name found nowhere.
TEST(FontConfigurationPipe, IsSetAsideAndEveryOtherNameLeft) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(::mkfifo(folder + "/pipe.conf", 0600), 0);
    ASSERT_EQ(::symlink(folder + "/pipe.conf", folder + "/link.conf"), 0);
    QFile file(dir.filePath(QStringLiteral("fonts.conf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ScopedEnvironment environment;

    const struct {
        const char* what;
        std::optional<QByteArray> file; // FONTCONFIG_FILE; none: unset
        QByteArray path;                // FONTCONFIG_PATH
        bool setAside;
    } cases[] = {
        {"a pipe", folder + "/pipe.conf", {}, true},
        {"a link to a pipe", folder + "/link.conf", {}, true},
        {"a pipe's name in FONTCONFIG_PATH", QByteArray("pipe.conf"), "/nowhere:" + folder, true},
        {"a file", folder + "/fonts.conf", {}, false},
        {"a folder", folder, {}, false},
        {"a device", QByteArray("/dev/null"), {}, false},
        {"a name found nowhere", QByteArray("pipe.conf"), "/nowhere", false},
        {"a file missing", folder + "/missing.conf", {}, false},
        {"empty", QByteArray(), {}, false},
        {"unset", std::nullopt, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file)
            environment.set("FONTCONFIG_FILE", *c.file);
        else
            environment.unset("FONTCONFIG_FILE");
        environment.set("FONTCONFIG_PATH", c.path);
        const std::string setAside = setAsideFontConfigurationPipe();
        EXPECT_EQ(setAside, c.setAside ? c.file->toStdString() : std::string());
        EXPECT_EQ(qEnvironmentVariableIsSet("FONTCONFIG_FILE"), c.file && !c.setAside);
        if (c.file && !c.setAside) {
            EXPECT_EQ(qgetenv("FONTCONFIG_FILE"), *c.file);
        }
    }
}

// Installed as the process's configuration before anything asks for a font: looked at in a process of
// its own, since the configuration is the process's once made.
TEST(FontConfiguration, IsTheProcesssOwnOnceInstalled) {
    if (!qEnvironmentVariableIsSet("TAVORIN_FONT_CONFIGURATION_CHILD")) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAVORIN_FONT_CONFIGURATION_CHILD"), QStringLiteral("1"));
        runInChild(QStringLiteral("FontConfiguration.IsTheProcesssOwnOnceInstalled"), env);
        return;
    }
    installFontConfiguration();
    FcConfig* current = FcConfigGetCurrent();
    ASSERT_NE(current, nullptr);
    const ListedFiles files = listedFiles(current);
    EXPECT_FALSE(files.loaded.empty());
    EXPECT_TRUE(files.notLoaded.empty());
    EXPECT_TRUE(FcInit()); // nothing left for it to do
    EXPECT_EQ(FcConfigGetCurrent(), current);
}
