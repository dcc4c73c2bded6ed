/*
 * Lists or sets the Arabic currency names held in the office's parameter database. runNamesCommand
 * checks the operand count before any office is started. list prints each currency of `cours` in
 * nombreTC order, with its French name and its Arabic name taken from a hash read beforehand. name
 * first makes sure the code is one of the office's currencies and only then writes.
 */
#include "ui/NamesCommand.h"

#include "ui/OfficeCommand.h"

#include "languages/CurrencyNames.h"
#include "languages/Language.h"
#include "startup/AppContext.h"
#include "startup/CommandLine.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <cstdio>

namespace tavorin {

namespace {

void print(std::FILE* to, const QString& text) {
    std::fputs(text.toUtf8().constData(), to);
    std::fputc('\n', to);
}

int list(Database& param) {
    const QHash<QString, QString> arabic = currency_names::read(param, language::arabic);
    auto rs = param.openRecordset(QStringLiteral("SELECT devise, nom_dev FROM cours ORDER BY nombreTC"), {},
                                  RecordsetKind::Snapshot);
    for (; !rs->eof(); rs->moveNext()) {
        // The code is trimmed and upper-cased before the Arabic name is looked up; a code with no
        // Arabic name prints an empty third column.
        const QString code = rs->value(0).toText().trimmed().toUpper();
        print(stdout, code + QLatin1Char('\t') + rs->value(1).toText() + QLatin1Char('\t') + arabic.value(code));
    }
    rs->close();
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int name(Database& param, const QString& devise, const QString& text) {
    auto rs = param.openRecordset(QStringLiteral("SELECT count(*) FROM cours WHERE devise=?"),
                                  {devise.trimmed()}, RecordsetKind::Snapshot);
    // A count that does not read as an integer is taken as zero, so the code counts as unknown.
    const bool known = rs->value(0).toInteger().value_or(0) > 0;
    rs->close();
    // Nothing is written for an unknown code, and the status is 1.
    if (!known) {
        print(stderr, QStringLiteral("devise inconnue du bureau : %1 (rien d'écrit)").arg(devise));
        return 1;
    }
    currency_names::write(param, devise, language::arabic, text);
    // Blank text is reported as no Arabic name shown, and any other text is reported trimmed.
    print(stdout, text.trimmed().isEmpty()
                      ? QStringLiteral("%1 : aucun nom arabe affiché").arg(devise.trimmed().toUpper())
                      : QStringLiteral("%1 : %2").arg(devise.trimmed().toUpper(), text.trimmed()));
    return 0;
}

} // namespace

int runNamesCommand(Edition edition, const CommandLine& cl, const DriveMap& drives) {
    // One operand, or more than two, is a bad command line and gives status 2 without opening the
    // office.
    if (cl.operands.size() != 0 && cl.operands.size() != 2) {
        print(stderr, QStringLiteral("names attend rien (la liste) ou une devise et son nom arabe"));
        return 2;
    }
    return runOnStartedOffice(edition, drives, [&cl](AppContext& ctx) {
        Database& param = *ctx.handles.param;
        return cl.operands.isEmpty() ? list(param) : name(param, cl.operands[0], cl.operands[1]);
    });
}

} // namespace tavorin
