#pragma once

#include "ratesheet/CoursgmColumns.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tavorin {

class Journal;
class Recordset;

// Stores the texts of a rate window's fields into the row being edited, one column at a time: a text
// column takes the text as it stands, a money column the amount the text reads as with the office
// separator. A field that is empty or holds no number stores nothing and its column keeps its value
// (an empty field over an empty column is no loss). Each failure is journaled as "`window` : colonne
// ..."; returns the fields that stored nothing, once each, for the staff's message.
QStringList storeSheetFields(Recordset& row, const std::vector<FieldColumn>& columns,
                             const std::function<QString(const QString& field)>& textOf,
                             const OfficeFormats& formats, const Journal& journal, const QString& window);

} // namespace tavorin
