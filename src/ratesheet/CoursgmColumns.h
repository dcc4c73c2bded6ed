#pragma once

#include "platform/OfficeFormats.h"
#include "startup/Edition.h"
#include "store/FieldValue.h"

#include <QString>

#include <optional>
#include <vector>

namespace tavorin {

// A field of the window and the rate row column it is read from or stored to.
struct FieldColumn {
    QString field;
    QString column;
    bool text = false; // stored as typed; the others are amounts
};

// What a selection reads into the fields, both builds.
const std::vector<FieldColumn>& selectedColumns();

// What a save stores, in order. The full build stores the client prices and the margins, and sets the
// reference price and its previous value to the new buying price, so the boards' trend marker shows no
// change; the compact build stores every field of the sheet and the picture's path.
const std::vector<FieldColumn>& savedColumns(Edition edition);

// What a rate-row value shows as in a field or a grid cell: its plain text form; none for an empty
// column.
std::optional<QString> plainTextOf(const FieldValue& value, const OfficeFormats& formats);

} // namespace tavorin
