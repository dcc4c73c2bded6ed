/*
 * Turns the site's browser choice and what this machine offers into a launch plan, then carries it
 * out. browserHost gathers the environment, the drive map, the PATH lookup and the kiosk_browser
 * key into a BrowserHost. FindBrowser picks an executable from it, and planKioskLaunch turns that
 * into a KioskLaunch of kind Nothing, Browser or ShellOpen without starting anything. LaunchKiosk
 * plans from the real host, then starts the browser detached or hands the page to the desktop's
 * "open". The planner reads the machine only through the BrowserHost functions.
 */
#include "kiosk/KioskBrowser.h"

#include "kiosk/KioskError.h"
#include "startup/AppContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#include <string>
#endif

namespace tavorin {

namespace {

const QString kEdgeBelowProgramFiles = QStringLiteral("\\Microsoft\\Edge\\Application\\msedge.exe");
const QString kKiosk = QStringLiteral("--kiosk");
const QString kFullScreen = QStringLiteral("--edge-kiosk-type=fullscreen");

// Case-insensitive, so "None" also starts nothing; an empty value is not "none".
bool isNone(const QString& siteBrowser) {
    return siteBrowser.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0;
}

// A backslash, slash or drive colon marks a path, which is never looked up on the PATH: "msedge"
// is looked up, "D:\Edge\msedge.exe" is not.
bool looksLikePath(const QString& program) {
    return program.contains(QLatin1Char('\\')) || program.contains(QLatin1Char('/')) ||
           program.contains(QLatin1Char(':'));
}

// The page as the browser is given it. On Windows the system's path with forward slashes and no other
// encoding; elsewhere the file of this machine, encoded as a URL must be.
QString pageAddress(const QString& pageSystemPath, const BrowserHost& host) {
    if (host.platform == LaunchPlatform::Windows) {
        QString slashed = pageSystemPath;
        slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return QStringLiteral("file:///") + slashed;
    }
    // Elsewhere the system path is first mapped to this machine's file, then percent-encoded by
    // QUrl.
    return QUrl::fromLocalFile(host.resolve(pageSystemPath)).toString(QUrl::FullyEncoded);
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

BrowserHost browserHost(const AppContext& ctx) {
    BrowserHost host;
#ifdef Q_OS_WIN
    host.platform = LaunchPlatform::Windows;
#else
    host.platform = LaunchPlatform::Desktop;
#endif
    host.environment = [](const QString& name) { return qEnvironmentVariable(name.toUtf8().constData()); };
    // The init-capture gives the lambda its own copy of the drive map.
    host.resolve = [drives = ctx.drives](const QString& systemPath) { return drives.resolve(systemPath); };
    host.findOnPath = [](const QString& program) { return QStandardPaths::findExecutable(program); };
    host.siteBrowser = ctx.site.value(QStringLiteral("kiosk_browser"));
    return host;
}

QString FindBrowser(const BrowserHost& host) {
    if (!host.siteBrowser.isEmpty() && !isNone(host.siteBrowser)) {
        if (looksLikePath(host.siteBrowser)) return host.siteBrowser;
        const QString found = host.findOnPath(host.siteBrowser);
        return found.isEmpty() ? host.siteBrowser : found; // not found: starting it reports the name
    }
    // An unset variable leaves the path from the root of the current drive, as the system reads it.
    for (const char* variable : {"ProgramFiles(x86)", "ProgramFiles"}) {
        const QString candidate = host.environment(QString::fromLatin1(variable)) + kEdgeBelowProgramFiles;
        // The existence check uses the resolved path, but the system form is returned, and
        // planKioskLaunch resolves it again.
        if (QFileInfo(host.resolve(candidate)).isFile()) return candidate;
    }
    // No PATH search on Windows: an Edge outside both Program Files folders is not found, and the
    // page goes to the shell's "open".
    if (host.platform == LaunchPlatform::Windows) return {};
    for (const char* name : {"microsoft-edge", "chromium", "google-chrome"}) {
        const QString found = host.findOnPath(QString::fromLatin1(name));
        if (!found.isEmpty()) return found;
    }
    return {};
}

KioskLaunch planKioskLaunch(const QString& pageSystemPath, const BrowserHost& host) {
    KioskLaunch launch;
    // Checked before FindBrowser, which on "none" skips the site choice but would still search for
    // Edge.
    if (isNone(host.siteBrowser)) return launch;
    const QString browser = FindBrowser(host);
    if (browser.isEmpty()) {
        launch.kind = KioskLaunch::Kind::ShellOpen;
        if (host.platform == LaunchPlatform::Windows) {
            // The shell gets the system path as it is; elsewhere xdg-open gets the resolved local
            // file.
            launch.document = pageSystemPath;
        } else {
            launch.document = host.resolve(pageSystemPath);
            const QString opener = host.findOnPath(QStringLiteral("xdg-open"));
            // Without xdg-open on the PATH the bare name is kept; starting it then fails, and that
            // failure is not reported.
            launch.program = opener.isEmpty() ? QStringLiteral("xdg-open") : opener;
            launch.arguments = {launch.document};
        }
        return launch;
    }
    const QString address = pageAddress(pageSystemPath, host);
    launch.kind = KioskLaunch::Kind::Browser;
    launch.browser = browser;
    // A browser the site names by a path of this machine is its own word: taken as it is.
    launch.program =
        looksLikePath(browser) && !browser.startsWith(QLatin1Char('/')) ? host.resolve(browser) : browser;
    launch.arguments = {kKiosk, address, kFullScreen};
    launch.commandLine = quoted(browser) + QLatin1Char(' ') + kKiosk + QLatin1Char(' ') + quoted(address) +
                         QLatin1Char(' ') + kFullScreen;
    return launch;
}

void LaunchKiosk(const AppContext& ctx, const QString& pageSystemPath) {
    const KioskLaunch launch = planKioskLaunch(pageSystemPath, browserHost(ctx));
    switch (launch.kind) {
    case KioskLaunch::Kind::Nothing:
        return;
    case KioskLaunch::Kind::Browser: {
        QProcess process;
        process.setProgram(launch.program);
        process.setArguments(launch.arguments);
#ifdef Q_OS_WIN
        // The command line exactly as written, and the window maximized and given the focus.
        std::wstring line = launch.commandLine.toStdWString();
        // The lambda holds line by reference; line lives until the end of this case, after
        // startDetached has used it.
        process.setCreateProcessArgumentsModifier([&line](QProcess::CreateProcessArguments* args) {
            // Replaces the command line QProcess would build from setArguments.
            args->arguments = line.data();
            args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
            args->startupInfo->wShowWindow = SW_SHOWMAXIMIZED;
        });
#endif
        // Any failure to start is reported as FileNotFound, with the browser as found or named.
        if (!process.startDetached())
            throw KioskError(kioskerr::FileNotFound,
                             QStringLiteral("Fichier introuvable : ") + launch.browser);
        return;
    }
    case KioskLaunch::Kind::ShellOpen: {
        // Whatever opens HTML files, in a normal window; a failure here is not reported.
        const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
#ifdef Q_OS_WIN
        ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(launch.document.utf16()), nullptr,
                      reinterpret_cast<const wchar_t*>(folder.utf16()), SW_SHOWNORMAL);
#else
        QProcess::startDetached(launch.program, launch.arguments, folder);
#endif
        return;
    }
    }
}

} // namespace tavorin
