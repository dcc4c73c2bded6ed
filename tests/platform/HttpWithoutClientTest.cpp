// A machine without a working libcurl: a request fails as a value that says why, nothing stops.
#include "platform/Http.h"
#include "support/WithoutLibrary.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

TEST(HttpWithoutClient, ARequestFailsWithTheReason) {
    if (!test::inRunWithoutLibrary()) {
        test::runWithoutLibrary(QStringLiteral("libcurl.so.4"), QStringLiteral("HttpWithoutClient.*"));
        return;
    }
    const HttpResponse response = httpGet(QStringLiteral("http://127.0.0.1:9/"));
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.failure, HttpFailure::Unavailable);
    EXPECT_TRUE(response.error.startsWith(QStringLiteral("client HTTP indisponible : "))) << response.error.toStdString();
}

} // namespace
} // namespace tavorin
