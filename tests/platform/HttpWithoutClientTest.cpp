// A machine without a working libcurl: a request fails as a value that says why, nothing stops. The
// library is looked for once per process, so the case runs in a child run of this test program whose
// library path finds, under libcurl's name, a file that is no library.
#include "platform/Http.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavorin {
namespace {

constexpr char kChildMark[] = "TAVORIN_HTTP_WITHOUT_CLIENT";

TEST(HttpWithoutClient, ARequestFailsWithTheReason) {
    if (qEnvironmentVariableIsSet(kChildMark)) {
        const HttpResponse response = httpGet(QStringLiteral("http://127.0.0.1:9/"));
        EXPECT_FALSE(response.ok);
        EXPECT_EQ(response.failure, HttpFailure::Unavailable);
        EXPECT_TRUE(response.error.startsWith(QStringLiteral("client HTTP indisponible : ")))
            << response.error.toStdString();
        return;
    }
    QTemporaryDir libraries;
    QFile fake(libraries.filePath(QStringLiteral("libcurl.so.4")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("no library\n");
    fake.close();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildMark), QStringLiteral("1"));
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), libraries.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                {QStringLiteral("--gtest_filter=HttpWithoutClient.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
} // namespace tavorin
