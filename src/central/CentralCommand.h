#pragma once

#include "platform/DriveMap.h"
#include "startup/Edition.h"

#include <QString>

namespace tavorin {

// `velmora central init|publish|boards --url URL`:
//   init     makes the central schema (tables currencies, prices and boards)
//   publish  publishes the prices of the office folder (--root) in one transaction
//   boards   lists the boards, oldest heartbeat first, with their state judged from their heartbeats,
//            after removing those silent for longer than central_forget_after_days (site.ini of the
//            office folder); `json`: one JSON document for monitoring
// 0 when done; else why on standard error and 1.
int centralCommand(Edition edition, const DriveMap& drives, const QString& what, const QString& url,
                   bool json = false);

// What `velmora load` exits with when the office's rates were written but their publish failed.
inline constexpr int kLoadedNotPublished = 4;

// The head office's publish after a loading that wrote its rates, so that the boards of the chain get
// them without a person: to central_url, where site.ini says central_publish_after_load=yes. 0 when
// published or not asked for; else why on standard error and kLoadedNotPublished.
int publishAfterLoad(Edition edition, const DriveMap& drives);

} // namespace tavorin
