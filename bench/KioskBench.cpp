// The kiosk page written from its template, with many currencies and with many media files, beside a
// bare read of the template, one statement over the rates, a bare listing of the media and a bare write.
#include "BenchOffice.h"
#include "PairedBenchmarks.h"
#include "SqliteFloor.h"

#include "kiosk/KioskFiles.h"
#include "kiosk/KioskPage.h"
#include "kiosk/KioskPaths.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"

#include <QDir>
#include <QFile>

#include <dirent.h>

#include <map>
#include <memory>
#include <stdexcept>

using namespace tavorin;
using namespace tavorin::bench;

namespace {

// The size held fixed while the other one grows; it is also the first step of both series, so the
// office with 20 currencies and 20 media files is shared.
constexpr int kFew = 20;

// Construction throws on any setup failure, so a broken office stops the run instead of timing an
// empty folder.
struct KioskOffice {
    KioskOffice(int currencies, int media) : office(currencies, QStringLiteral("L")) {
        const SetupReport kiosk = installKioskFiles(office.drives);
        if (!kiosk.error.isEmpty()) throw std::runtime_error(kiosk.error.toStdString());
        const QString folder = office.local(paths::kioskMedia);
        for (int i = 1; i <= media; ++i) {
            // For example, i = 7 gives "affiche00007.jpg" and i = 10 gives "affiche00010.mp4". The
            // files are left empty: only their names are listed.
            QFile file(folder + QStringLiteral("/affiche%1.%2")
                                    .arg(i, 5, 10, QLatin1Char('0'))
                                    .arg(QLatin1String(i % 5 ? "jpg" : "mp4")));
            if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("media file");
        }
    }
    BenchOffice office;
};

// Cached per size pair because each office writes whole folders and a body may be called several
// times. The work body and its floor share one office, so both read the same files.
KioskOffice& office(int currencies, int media) {
    static std::map<std::pair<int, int>, std::unique_ptr<KioskOffice>> offices;
    auto& slot = offices[{currencies, media}];
    if (!slot) slot = std::make_unique<KioskOffice>(currencies, media);
    return *slot;
}

// The program is started and given the back-office database outside the loop, so each iteration
// times page generation alone.
void generatePage(benchmark::State& state, KioskOffice& kiosk) {
    StartedProgram program(kiosk.office);
    OpenOptions options;
    options.connect = paths::backOfficeConnect;
    program.ctx.handles.replaceBackOffice(openDatabase(kiosk.office.local(paths::backOfficeLocal), options));
    for (auto _ : state)
        GenerateKioskPage(program.ctx);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("read");
    return file.readAll();
}

// The floor reads the same template, rates and media folder and writes the same page, only
// concatenating text with no formatting.
void barePage(benchmark::State& state, KioskOffice& kiosk) {
    const BenchOffice& o = kiosk.office;
    SqliteFloor db(o.local(paths::backOfficeLocal));
    db.run("PRAGMA key = 'mirtez'");
    db.run("SELECT count(*) FROM sqlite_master"); // the key is derived here, once, as the program's is
    const QByteArray media = QFile::encodeName(o.local(paths::kioskMedia));
    for (auto _ : state) {
        QByteArray page = readAll(o.local(paths::kioskTemplate));
        Statement rates(db, "SELECT Devise, nom_dev, Prix_Achat, Prix_vente FROM Cours WHERE Devise NOT IN "
                            "('NOK','SEK','DKK','TPE','MAD','GIP') ORDER BY id");
        while (rates.step())
            for (int column = 0; column < 4; ++column)
                page += reinterpret_cast<const char*>(sqlite3_column_text(rates.get(), column));
        // When the folder cannot be opened the listing is simply empty. On success readdir also
        // returns "." and "..".
        DIR* folder = opendir(media.constData());
        while (const dirent* entry = folder ? readdir(folder) : nullptr)
            page += entry->d_name;
        if (folder) closedir(folder);
        QFile out(o.local(paths::kioskPage));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(page) < 0)
            throw std::runtime_error("write");
    }
}

// The sizes go 20, 1000, 10000 in increasing order, so runAndPrint checks per-item growth from 20
// to 1000 and from 1000 to 10000 within each group.
const bool registered = [] {
    for (const int currencies : {kFew, 1000, 10000})
        add(Scaled{"kiosk page (20 media files)", currencies, "currencies",
                   [=](benchmark::State& s) { generatePage(s, office(currencies, kFew)); },
                   [=](benchmark::State& s) { barePage(s, office(currencies, kFew)); }});
    for (const int media : {kFew, 1000, 10000})
        add(Scaled{"kiosk page (20 currencies)", media, "media files",
                   [=](benchmark::State& s) { generatePage(s, office(kFew, media)); },
                   [=](benchmark::State& s) { barePage(s, office(kFew, media)); }});
    return true;
}();

} // namespace
