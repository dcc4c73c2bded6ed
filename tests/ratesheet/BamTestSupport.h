#pragma once

#include "CoursgmTestSupport.h"

#include "support/TestHttpServer.h"

#include <QDir>
#include <QFile>

#include <string>

namespace tavorin::test {

// Bank Al-Maghrib's site, played on 127.0.0.1: answers every export address with the status and body
// set, and remembers the targets asked for.
struct BamServer : TestHttpServer {
    BamServer() : TestHttpServer(R"(/export/blockcsv/.*)", "text/csv") {}
};

inline const QString kBanknoteKey = QStringLiteral("0123456789abcdef0123456789ABCDEF");

// The banknote export of a day as the bank sends it: two headings, rows separated by LF only.
inline const std::string kBanknoteExport = "\"Cours des billets de banque\"\n"
                                           "\"Devise\";\"Achat\";\"Vente\"\n"
                                           "\"1 EURO\";10,8123;10,9125\n"
                                           "\"1 DOLLAR U.S.A.\";9,9012;10,0514\n"
                                           "\"100 COURONNES DANOISES\";145,12;147,3\n";

// A dirham office whose site settings point at the test's bank, with its rate window loaded.
struct BamOffice : CoursgmOffice {
    explicit BamOffice(Edition edition, const QString& site = {}) : CoursgmOffice(edition) {
        office.writeSite(QStringLiteral("bam_url=%1\nbam_banknote_key=%2\nhttp_timeout_s=5\n")
                             .arg(server.url(), kBanknoteKey) +
                         site);
        start();
    }

    // The folder and name of the day's download, as the system names them.
    QString download(const char* day) const {
        const QString folder =
            office.edition == Edition::Velmora ? QStringLiteral("QVAD") : QStringLiteral("tavorin");
        return office.root.file(folder + QStringLiteral("/CBBET") + QLatin1String(day) +
                                QStringLiteral(".csv"));
    }
    // The message boxes shown so far, as "icon|text" (the file shown has no icon).
    QStringList shown() const {
        QStringList lines;
        for (const MessageRequest& m : office.dialogs.messages())
            lines << shownAs(m.icon, m.text);
        return lines;
    }
    // The same, each box but the file shown by its first line: what the loading came to, without the
    // currencies it lists under it.
    QStringList shownHeads() const {
        QStringList lines;
        for (const MessageRequest& m : office.dialogs.messages())
            lines << shownAs(m.icon, m.fileText ? m.text : m.text.section(QLatin1Char('\n'), 0, 0));
        return lines;
    }
    static QString shownAs(MessageIcon icon, const QString& text) {
        static const char* const names[] = {"aucune", "critique", "question", "exclamation", "information"};
        return QLatin1String(names[int(icon)]) + QLatin1Char('|') + text;
    }
    bool asked(const QString& logLine) const { return office.dialogs.log().contains(logLine); }

    BamServer server;
};

inline QString info(const QString& text) {
    return BamOffice::shownAs(MessageIcon::Information, text);
}
inline QString critical(const QString& text) {
    return BamOffice::shownAs(MessageIcon::Critical, text);
}
inline QString exclamation(const QString& text) {
    return BamOffice::shownAs(MessageIcon::Exclamation, text);
}
inline QString plain(const QString& text) {
    return BamOffice::shownAs(MessageIcon::None, text);
}

inline const QString kFallbackQuestion = QStringLiteral(
    "Vous voudrez l'importer manuellement ? \r\n(Evidement si vous l'avez téléchargé déjà via le "
    "site de BAM)");

} // namespace tavorin::test
