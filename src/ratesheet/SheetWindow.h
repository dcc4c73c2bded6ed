#pragma once

namespace tavorin {

// The two rate management windows that share the rate sheet.
enum class SheetWindow { Dirham, Dinar };

} // namespace tavorin
