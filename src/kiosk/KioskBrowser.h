#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tavorin {

struct AppContext;

enum class LaunchPlatform {
    Windows, // the browser's usual folders and the shell's "open" verb
    Desktop, // elsewhere: also a browser on the PATH, and xdg-open
};

// What the launcher looks at on this machine; a test stands in for it.
struct BrowserHost {
    LaunchPlatform platform = LaunchPlatform::Desktop;
    std::function<QString(const QString& name)> environment;   // the empty text when unset
    std::function<QString(const QString& systemPath)> resolve; // a system path on this machine
    std::function<QString(const QString& program)> findOnPath; // the empty text when not found
    QString siteBrowser; // site key kiosk_browser: another browser, or "none" to start nothing
};

// This machine's environment, PATH and drive map, and the site's choice of browser.
BrowserHost browserHost(const AppContext& ctx);

// The browser executable: the site's own choice; else Edge under "ProgramFiles(x86)", then under
// "ProgramFiles"; elsewhere than on Windows then the first of microsoft-edge, chromium and
// google-chrome on the PATH. The empty text when there is none.
QString FindBrowser(const BrowserHost& host);

// What starting the kiosk comes to, as data.
struct KioskLaunch {
    enum class Kind {
        Nothing,   // the site asked for no browser
        Browser,   // the browser in kiosk mode, full screen, not waited for
        ShellOpen, // no browser: the page itself handed to the desktop's "open"
    };
    Kind kind = Kind::Nothing;
    QString browser;       // the browser as found or named, in the system's words
    QString program;       // the file to start (Browser; ShellOpen elsewhere than on Windows)
    QStringList arguments; // its arguments, one by one
    QString commandLine;   // on Windows, the whole command line as it is passed
    QString document;      // ShellOpen: the page path handed to "open"
};

KioskLaunch planKioskLaunch(const QString& pageSystemPath, const BrowserHost& host);

// Opens the written page full screen. Throws KioskError when the browser cannot be started; a failed
// "open" reports nothing.
void LaunchKiosk(const AppContext& ctx, const QString& pageSystemPath);

} // namespace tavorin
