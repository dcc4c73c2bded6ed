#pragma once

#include "store/FieldValue.h"
#include "store/JetSql.h"
#include "store/JetTable.h"
#include "store/Recordset.h"

#include <memory>
#include <vector>

namespace tavorin {

// Runs a parsed select over a table's rows as the desktop engine would: rows in the table's order
// unless ordered (ties keep that order); conditions in three-valued logic, so a Null matches neither
// a comparison nor its opposite; a text column meets a number as text. The recordset is read-only.
// Throws DbError: 3061 for an unknown column, 3000 for a wrong number of parameters, 3464 for values
// that cannot be compared.
std::unique_ptr<Recordset> runJetSelect(const JetSelect& select, const JetTable& table,
                                        const std::vector<FieldValue>& params);

} // namespace tavorin
