#pragma once

#include "platform/Http.h"

#include <QString>

namespace tavorin {

struct DownloadResult {
    bool ok = false;
    int status = 0; // the final HTTP status, 0 when no response came
    QString reason; // why it failed, in French, fit for the staff
};

// Stores the body of a GET of `url` in the file `localPath` (a local path). Redirects are followed and
// certificates verified; options.timeoutSeconds bounds both the connection and the whole transfer.
// The body goes into a temporary file beside the target, which replaces the target only when the
// whole body arrived with a 2xx status; on any failure the temporary file is removed and the target
// is left as it was.
DownloadResult downloadToFile(const QString& url, const QString& localPath, const HttpOptions& options = {});

} // namespace tavorin
