#pragma once

#include "platform/DriveMap.h"
#include "startup/Edition.h"

#include <QString>

namespace tavorin {

// `velmora central init|publish|boards --url URL`:
//   init     makes the central schema (tables currencies, prices and boards)
//   publish  publishes the prices of the office folder (--root) in one transaction
//   boards   lists the boards, oldest heartbeat first
// 0 when done; else why on standard error and 1.
int centralCommand(Edition edition, const DriveMap& drives, const QString& what, const QString& url);

} // namespace tavorin
