#include "central/OfficeCodes.h"

#include "store/Database.h"
#include "store/Recordset.h"

namespace tavorin {

QStringList officeCodes(Database& param, const QString& nationalCode) {
    QStringList codes;
    auto rs = param.openRecordset(QStringLiteral("select devise from cours where devise<>?"), {nationalCode},
                                  RecordsetKind::Snapshot);
    for (; !rs->eof(); rs->moveNext())
        codes << rs->value(0).toText();
    rs->close();
    return codes;
}

} // namespace tavorin
