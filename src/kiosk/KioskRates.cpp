#include "kiosk/KioskRates.h"

#include "kiosk/KioskText.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <QStringList>

namespace tavorin {

namespace {

// The currencies the page never shows. The query leaves out the codes stored as written; a code
// stored with blanks or in another case is left out once it reads as the page would show it.
const QStringList kNeverShown = {QStringLiteral("NOK"), QStringLiteral("SEK"), QStringLiteral("DKK"),
                                 QStringLiteral("TPE"), QStringLiteral("MAD"), QStringLiteral("GIP")};

// No program values in it, so nothing to bind.
const QString kRatesQuery = QStringLiteral("SELECT Devise, nom_dev, Prix_Achat, Prix_vente "
                                           "FROM Cours WHERE Devise Not in ('") +
                            kNeverShown.join(QStringLiteral("','")) + QStringLiteral("') ORDER BY id");

// Blanks only, as the code is typed; other white space stays part of the code.
QString trimBlanks(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

QString BuildRatesJson(Database& rates, const QHash<QString, QString>* arabic) {
    auto rs = rates.openRecordset(kRatesQuery, {}, RecordsetKind::Snapshot);
    QString json = QStringLiteral("[");
    QString separator;
    for (; !rs->eof(); rs->moveNext()) {
        const QString code = trimBlanks(NzText(rs->value(QStringLiteral("Devise")))).toUpper();
        if (code.isEmpty() || kNeverShown.contains(code)) continue;
        json += separator + QStringLiteral("{\"devise\":\"") + JsonEscape(code) +
                QStringLiteral("\",\"libelle\":\"") +
                JsonEscape(NzText(rs->value(QStringLiteral("nom_dev")))) + QLatin1Char('"');
        if (arabic && arabic->contains(code))
            json += QStringLiteral(",\"libelle_ar\":\"") + JsonEscape(arabic->value(code)) + QLatin1Char('"');
        json += QStringLiteral(",\"achat\":") +
                JsonNumber(rs->value(QStringLiteral("Prix_Achat"))) + QStringLiteral(",\"vente\":") +
                JsonNumber(rs->value(QStringLiteral("Prix_vente"))) + QLatin1Char('}');
        separator = QStringLiteral(",");
    }
    json += QLatin1Char(']');
    rs->close();
    return json;
}

} // namespace tavorin
