// Which browser opens the kiosk page, and the command line it is given.
#include "kiosk/KioskBrowser.h"

#include "KioskTestSupport.h"
#include "kiosk/KioskError.h"
#include "kiosk/KioskPaths.h"
#include "platform/DriveMap.h"
#include "support/OfficeFixture.h"
#include "support/TempRoot.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QUrl>

namespace tavorin::test {
namespace {

const QString kX86 = QStringLiteral("C:\\Program Files (x86)");
const QString kPlain = QStringLiteral("C:\\Program Files");
const QString kEdge = QStringLiteral("\\Microsoft\\Edge\\Application\\msedge.exe");

// A machine whose drive C: is a temporary folder, with the environment and PATH a case gives.
struct Machine {
    // Each Machine maps drive C: onto its own temporary folder. root is declared before drives, so
    // the folder exists when drives is built from root.path(); swapping the two fields would hand
    // DriveMap a TempRoot that is not yet constructed.
    explicit Machine(LaunchPlatform platform) : drives(root.path()) { host.platform = platform; }

    void installEdge(const QString& programFiles) {
        // mid(3) drops the leading "C:\", so "C:\Program Files" + kEdge becomes "Program
        // Files\Microsoft\Edge\Application\msedge.exe". replace then turns it into the slash form
        // root.write takes, which is why relative is not const.
        QString relative = (programFiles + kEdge).mid(3); // below C:\ .
        root.write(relative.replace(QLatin1Char('\\'), QLatin1Char('/')), "exe");
    }
    // The lambdas capture this, so the host reads environment and onPath as they stand when
    // FindBrowser runs, not when this is called. A name absent from either hash yields an empty
    // QString, which stands for an unset variable or a program not found. The returned host is
    // only usable while this Machine lives.
    BrowserHost& withSurroundings() {
        host.environment = [this](const QString& name) { return environment.value(name); };
        host.resolve = [this](const QString& path) { return drives.resolve(path); };
        host.findOnPath = [this](const QString& program) { return onPath.value(program); };
        return host;
    }

    TempRoot root;
    DriveMap drives;
    QHash<QString, QString> environment;
    QHash<QString, QString> onPath; // program -> where it was found
    BrowserHost host;
};

TEST(FindBrowser, TheProgramFoldersInTheirOrder) {
    struct Case {
        const char* what;
        bool underX86;
        bool underPlain;
        bool variablesSet;
        QString expected;
    };
    // In the last case Edge sits under both program folders, but with no variables only the bare
    // kEdge is left to try. That resolves to the root of the temporary drive, where nothing was
    // written, so the result is empty.
    const Case cases[] = {
        {"under both: the 32-bit folder", true, true, true, kX86 + kEdge},
        {"only under ProgramFiles", false, true, true, kPlain + kEdge},
        {"only under ProgramFiles(x86)", true, false, true, kX86 + kEdge},
        {"nowhere", false, false, true, QString()},
        {"variables unset: nothing found below the bare path", true, true, false, QString()},
    };
    // A fresh Machine per case keeps one case's installed files and variables out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(LaunchPlatform::Windows);
        if (c.underX86) m.installEdge(kX86);
        if (c.underPlain) m.installEdge(kPlain);
        if (c.variablesSet) {
            m.environment[QStringLiteral("ProgramFiles(x86)")] = kX86;
            m.environment[QStringLiteral("ProgramFiles")] = kPlain;
        }
        // The chromium entry proves the PATH is ignored on Windows: the "nowhere" case still
        // expects an empty result with it present.
        m.onPath[QStringLiteral("chromium")] =
            QStringLiteral("/usr/bin/chromium"); // not looked at on Windows
        EXPECT_EQ(FindBrowser(m.withSurroundings()), c.expected);
    }
}

// With no variables set, FindBrowser still tries kEdge as a path from the drive root. The drive
// map resolves it below root, where this test writes the file, so the bare path comes back.
TEST(FindBrowser, AnUnsetVariableLeavesThePathFromTheRootOfTheDrive) {
    Machine m(LaunchPlatform::Windows);
    m.root.write(QStringLiteral("Microsoft/Edge/Application/msedge.exe"), "exe");
    EXPECT_EQ(FindBrowser(m.withSurroundings()), kEdge);
}

// On Desktop the program folder is checked first, then the PATH in a fixed order: microsoft-edge,
// chromium, google-chrome. That order holds whatever order the cases insert the names.
TEST(FindBrowser, ElsewhereThePathAfterTheProgramFolders) {
    struct Case {
        const char* what;
        QStringList onPath;
        bool edgeInProgramFiles;
        QString expected;
    };
    const Case cases[] = {
        {"all three: Edge first",
         {"microsoft-edge", "chromium", "google-chrome"},
         false,
         "/bin/microsoft-edge"},
        {"chromium before chrome", {"google-chrome", "chromium"}, false, "/bin/chromium"},
        {"chrome alone", {"google-chrome"}, false, "/bin/google-chrome"},
        {"the program folder before the PATH", {"chromium"}, true, kPlain + kEdge},
        {"none", {}, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(LaunchPlatform::Desktop);
        m.environment[QStringLiteral("ProgramFiles")] = kPlain;
        if (c.edgeInProgramFiles) m.installEdge(kPlain);
        for (const QString& program : c.onPath)
            m.onPath[program] = QStringLiteral("/bin/") + program;
        EXPECT_EQ(FindBrowser(m.withSurroundings()), c.expected);
    }
}

// commandLine quotes both the browser path and the page address. The page appears as a file URL
// built from the system path paths::kioskPage.
TEST(PlanKioskLaunch, OnWindowsTheCommandLineAsTheSystemWritesIt) {
    Machine m(LaunchPlatform::Windows);
    m.installEdge(kX86);
    m.environment[QStringLiteral("ProgramFiles(x86)")] = kX86;
    const KioskLaunch launch = planKioskLaunch(paths::kioskPage, m.withSurroundings());
    EXPECT_EQ(launch.kind, KioskLaunch::Kind::Browser);
    EXPECT_EQ(launch.commandLine,
              QStringLiteral("\"C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe\" "
                             "--kiosk \"file:///C:/tavorin/AffichageCours/index.html\" "
                             "--edge-kiosk-type=fullscreen"));
    EXPECT_EQ(launch.arguments, (QStringList{QStringLiteral("--kiosk"),
                                             QStringLiteral("file:///C:/tavorin/AffichageCours/index.html"),
                                             QStringLiteral("--edge-kiosk-type=fullscreen")}));
    // The command line keeps the system path, while program is the same file resolved through the
    // drive map to its place in the temporary folder.
    EXPECT_EQ(launch.program, m.drives.resolve(kX86 + kEdge)) << "the browser's file on this machine";
}

// With no browser found the launch falls back to ShellOpen with no arguments. The kiosk options
// only make sense for a browser, so they are left out.
TEST(PlanKioskLaunch, WithoutBrowserThePageGoesToTheShellWithoutKioskOptions) {
    {
        Machine m(LaunchPlatform::Windows);
        const KioskLaunch launch = planKioskLaunch(paths::kioskPage, m.withSurroundings());
        EXPECT_EQ(launch.kind, KioskLaunch::Kind::ShellOpen);
        // On Windows the document handed to the shell is the system path itself, not a file URL.
        EXPECT_EQ(launch.document, paths::kioskPage) << "the path itself, not the address";
        EXPECT_FALSE(launch.commandLine.contains(QStringLiteral("--kiosk")));
        EXPECT_TRUE(launch.arguments.isEmpty());
    }
    {
        Machine m(LaunchPlatform::Desktop);
        // On Desktop the shell opener is xdg-open, taken from the PATH. Its one argument is the
        // page resolved to its local file, not the system path.
        m.onPath[QStringLiteral("xdg-open")] = QStringLiteral("/usr/bin/xdg-open");
        const KioskLaunch launch = planKioskLaunch(paths::kioskPage, m.withSurroundings());
        EXPECT_EQ(launch.kind, KioskLaunch::Kind::ShellOpen);
        EXPECT_EQ(launch.program, QStringLiteral("/usr/bin/xdg-open"));
        EXPECT_EQ(launch.arguments, QStringList{m.drives.resolve(paths::kioskPage)});
    }
}

TEST(PlanKioskLaunch, ElsewhereTheSameOptionsWithThePageOfThisMachine) {
    Machine m(LaunchPlatform::Desktop);
    m.onPath[QStringLiteral("chromium")] = QStringLiteral("/usr/bin/chromium");
    const KioskLaunch launch = planKioskLaunch(paths::kioskPage, m.withSurroundings());
    EXPECT_EQ(launch.kind, KioskLaunch::Kind::Browser);
    EXPECT_EQ(launch.program, QStringLiteral("/usr/bin/chromium"));
    ASSERT_EQ(launch.arguments.size(), 3);
    EXPECT_EQ(launch.arguments[0], QStringLiteral("--kiosk"));
    // The address is checked by turning it back into a local file, so the test does not depend on
    // how the URL text is spelled.
    EXPECT_EQ(QUrl(launch.arguments[1]).toLocalFile(), m.drives.resolve(paths::kioskPage));
    EXPECT_EQ(launch.arguments[2], QStringLiteral("--edge-kiosk-type=fullscreen"));
}

// siteBrowser overrides the search, and its value is matched case-insensitively for "none". A name
// is looked up on the PATH and kept as written when absent. A system path is resolved through the
// drive map.
TEST(PlanKioskLaunch, TheSiteNamesItsOwnBrowserOrNone) {
    struct Case {
        const char* what;
        QString site;
        KioskLaunch::Kind kind;
        QString program;
    };
    const Case cases[] = {
        {"none starts nothing", QStringLiteral("none"), KioskLaunch::Kind::Nothing, QString()},
        {"NONE likewise", QStringLiteral("NONE"), KioskLaunch::Kind::Nothing, QString()},
        {"a name on the PATH", QStringLiteral("firefox"), KioskLaunch::Kind::Browser,
         QStringLiteral("/opt/firefox")},
        {"a name not found is tried as it is", QStringLiteral("midori"), KioskLaunch::Kind::Browser,
         QStringLiteral("midori")},
        {"a system path through the drive map", QStringLiteral("C:\\Navigateur\\nav.exe"),
         KioskLaunch::Kind::Browser, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(LaunchPlatform::Desktop);
        m.onPath[QStringLiteral("chromium")] = QStringLiteral("/usr/bin/chromium");
        m.onPath[QStringLiteral("firefox")] = QStringLiteral("/opt/firefox");
        m.host.siteBrowser = c.site;
        const KioskLaunch launch = planKioskLaunch(paths::kioskPage, m.withSurroundings());
        EXPECT_EQ(launch.kind, c.kind);
        // For the system-path case the table leaves program empty, and the expected value is
        // computed here as drives.resolve(site). It depends on the temporary folder, so it cannot
        // be written in the table.
        const QString program = c.program.isEmpty() && c.kind == KioskLaunch::Kind::Browser
                                    ? m.drives.resolve(c.site)
                                    : c.program;
        EXPECT_EQ(launch.program, program);
        if (c.kind == KioskLaunch::Kind::Browser) {
            EXPECT_EQ(launch.arguments.value(0), QStringLiteral("--kiosk"));
        }
    }
}

TEST(LaunchKiosk, ABrowserThatCannotStartIsAnError) {
    OfficeFixture office;
    // This Windows path names a file that does not exist, so the browser cannot start.
    office.writeSite(QStringLiteral("kiosk_browser=C:\\absent\\navigateur\n"));
    AppContext& ctx = office.newContext();
    try {
        LaunchKiosk(ctx, paths::kioskPage);
        FAIL() << "no error";
    } catch (const KioskError& e) {
        EXPECT_EQ(e.number(), kioskerr::FileNotFound);
        // The message quotes the browser path as the site wrote it, not its resolved local form.
        EXPECT_EQ(e.description(), QStringLiteral("Fichier introuvable : C:\\absent\\navigateur"));
    }
}

TEST(LaunchKiosk, NoneStartsNothing) {
    OfficeFixture office;
    office.writeSite(QStringLiteral("kiosk_browser=none\n"));
    // "none" yields Kind::Nothing, and LaunchKiosk then throws nothing.
    EXPECT_NO_THROW(LaunchKiosk(office.newContext(), paths::kioskPage));
}

} // namespace
} // namespace tavorin::test
