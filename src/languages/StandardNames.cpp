/*
 * Keeps a built-in table of Arabic currency names by three-letter code and uses it to fill
 * cours_noms. Only currencies of cours with no Arabic row yet are filled. fillStandardArabicNames
 * first gathers the unnamed codes and closes that recordset. It then writes each known name
 * through currency_names::write inside one transaction.
 */
#include "languages/StandardNames.h"

#include "languages/CurrencyNames.h"
#include "languages/Language.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/Schema.h"

#include <utility>

namespace tavorin {

namespace {

const std::pair<const char*, const char*> kArabic[] = {
    {"EUR", "يورو"},
    {"USD", "دولار أمريكي"},
    {"GBP", "جنيه إسترليني"},
    {"CHF", "فرنك سويسري"},
    {"CAD", "دولار كندي"},
    {"JPY", "ين ياباني"},
    {"SAR", "ريال سعودي"},
    {"AED", "درهم إماراتي"},
    {"KWD", "دينار كويتي"},
    {"QAR", "ريال قطري"},
    {"BHD", "دينار بحريني"},
    {"OMR", "ريال عماني"},
    {"DKK", "كرونة دنماركية"},
    {"SEK", "كرونة سويدية"},
    {"NOK", "كرونة نرويجية"},
    {"GIP", "جنيه جبل طارق"},
    {"TND", "دينار تونسي"},
    {"MAD", "درهم مغربي"},
    {"LYD", "دينار ليبي"},
    {"DZD", "دينار جزائري"},
    {"CNY", "يوان صيني"},
    {"TRY", "ليرة تركية"},
    {"AUD", "دولار أسترالي"},
    {"EGP", "جنيه مصري"},
    {"JOD", "دينار أردني"},
};

} // namespace

QString standardArabicName(QStringView devise) {
    const QString code = devise.trimmed().toString().toUpper();
    // A linear search of the table. An unknown code falls through to an empty string.
    for (const auto& [iso, name] : kArabic)
        if (code == QLatin1String(iso)) return QString::fromUtf8(name);
    return {};
}

QStringList fillStandardArabicNames(Database& param) {
    // Commit is reached only after every write has run, so the fill's rows go in together.
    Transaction transaction(param);
    schema::ensureCurrencyNames(param);
    // A code with a row, even an empty name, was named by the staff or by an earlier fill.
    QStringList codes;
    auto rs = param.openRecordset(QStringLiteral("SELECT devise FROM cours WHERE devise NOT IN "
                                                 "(SELECT devise FROM cours_noms WHERE langue=?)"),
                                  {language::arabic}, RecordsetKind::Snapshot);
    for (; !rs->eof(); rs->moveNext()) codes << rs->value(0).toText().trimmed().toUpper();
    rs->close();
    QStringList filled;
    for (const QString& code : codes) {
        const QString name = standardArabicName(code);
        // A code the table lacks gets no row, so each later fill considers it again.
        if (name.isEmpty()) continue;
        currency_names::write(param, code, language::arabic, name);
        filled << code;
    }
    transaction.commit();
    // Holds only the codes actually written, trimmed and upper-cased. It is empty when every
    // currency already had a row or none was in the table.
    return filled;
}

} // namespace tavorin
