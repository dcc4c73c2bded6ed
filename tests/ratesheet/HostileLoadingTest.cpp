// What a hostile surrounding sends the central banks' loadings: files of noise, pages of bad rows,
// servers that talk too much. Each loading journals a bounded count of lines (the first rows named, the
// others counted, as the rate file's reader does) and every text from outside is cut to a sane length
// before it is shown or journaled.
#include "BamTestSupport.h"
#include "CoursgtndTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QRandomGenerator>

#include <atomic>
#include <functional>

namespace tavorin::test {
namespace {

// A server that answers every request with a status line whose reason phrase is `reasonBytes` long:
// cpp-httplib writes the standard phrases only.
class TalkativeServer {
public:
    explicit TalkativeServer(std::size_t reasonBytes) : reason_(reasonBytes, 'x') {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~TalkativeServer() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

private:
    void serve() {
        while (!stopping_) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            std::string request;
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::read(client, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, std::size_t(n));
            }
            const std::string answer =
                "HTTP/1.1 500 " + reason_ + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            for (std::size_t sent = 0; sent < answer.size();) {
                const ssize_t n = ::write(client, answer.data() + sent, answer.size() - sent);
                if (n <= 0) break;
                sent += std::size_t(n);
            }
            ::close(client);
        }
    }

    std::string reason_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

// Rows of noise in the shape of an export: names of random letters, numbers among the fields, rows
// without a name, as many as fill `bytes`.
QByteArray noiseExport(qsizetype bytes) {
    QRandomGenerator random(32);
    QByteArray file = "h\nh\n";
    while (file.size() < bytes) {
        QByteArray name;
        for (int i = 0, n = 3 + int(random.bounded(40)); i < n; ++i)
            name += char('A' + random.bounded(26));
        file += '"' + name + "\";" + QByteArray::number(random.bounded(1000)) + ',' +
                QByteArray::number(random.bounded(10000)) + ";" + name.toLower() + "\n";
        if (random.bounded(3) == 0) file += ";" + QByteArray::number(random.bounded(99)) + ";" + name + "\n";
    }
    return file;
}

// A page of the bank of rows that give no rate: a code, then cells without the rate's division.
std::string badRowsPage(std::size_t bytes) {
    std::string page = "<html><body><table>\r\n" + bctRow("GBP", "9,9999 ");
    const std::string row =
        "<tr><td>1</td><td>NOM</td><td>1</td><td>XYZ</td><td>10</td><td>n/a</td></tr>\r\n";
    while (page.size() < bytes)
        page += row;
    return page + bctRow("CHF", "8,8888 ") + "</table></body></html>\r\n";
}

// What the staff were shown and what the journal got.
struct Observed {
    QStringList messages;
    QStringList journal;
};

struct Attack {
    const char* name;
    const char* observedBefore; // what the attack got before the bounds
    std::function<Observed()> run;
    const char* told; // a part of what the staff must be told
};

void PrintTo(const Attack& a, std::ostream* out) {
    *out << a.name;
}

// Lines a loading may journal: the download's and outcome's own, ten details named, one that counts.
constexpr int kMostJournalLines = 16;
// What a journal line or a message may hold of text from outside, with the program's own words.
constexpr qsizetype kLongestLine = 1500;
constexpr qsizetype kLongestMessage = 12000;

class HostileLoading : public ::testing::TestWithParam<Attack> {};

TEST_P(HostileLoading, JournalsABoundedCountOfLinesAndCutsWhatItShows) {
    const Attack& attack = GetParam();
    const Observed observed = attack.run();
    EXPECT_LE(observed.journal.size(), kMostJournalLines)
        << observed.journal.join(QLatin1Char('\n')).left(4000).toStdString();
    for (const QString& line : observed.journal)
        EXPECT_LE(line.size(), kLongestLine) << line.left(300).toStdString();
    for (const QString& message : observed.messages)
        EXPECT_LE(message.size(), kLongestMessage) << message.left(300).toStdString();
    EXPECT_TRUE(observed.messages.join(QLatin1Char('\n')).contains(QString::fromUtf8(attack.told)))
        << observed.messages.join(QLatin1Char('\n')).left(2000).toStdString();
}

Observed observe(const OfficeFixture& office) {
    Observed seen;
    for (const MessageRequest& m : office.dialogs.messages())
        seen.messages << m.text;
    seen.journal = office.journalLines();
    return seen;
}

const Attack kAttacks[] = {
    {"BamImportOfTenMegabytesOfNoise", "153,458 journal lines (40 MB) and 283 MB of memory",
     [] {
         BamOffice o(Edition::Velmora);
         o.office.root.write(QStringLiteral("bruit.csv"), noiseExport(10 * 1024 * 1024));
         o.office.dialogs.queueFile(QStringLiteral("C:\\bruit.csv"));
         o.w().importBam();
         return observe(o.office);
     },
     "ne contient le cours d'aucune devise du bureau"},
    {"BamDownloadOfNoise", "one journal line per row",
     [] {
         BamOffice o(Edition::Quenlo);
         o.server.answer(200, noiseExport(2 * 1024 * 1024).toStdString());
         o.office.dialogs.queueInput(QStringLiteral("15/03/2024"));
         o.w().loadBam();
         return observe(o.office);
     },
     "Aucun cours n'a été mis à jour"},
    {"BctPageOfFourMegabytesOfBadRows", "53,334 journal lines per loading",
     [] {
         CoursgtndOffice o;
         BctServer bank;
         o.office.writeSite(QStringLiteral("bct_url=") + bank.url() +
                            QStringLiteral("\nhttp_timeout_s=20\n"));
         o.start();
         bank.answer(200, badRowsPage(4 * 1000 * 1000)); // under the download's bound of 4 MiB
         o.office.dialogs.queueInput(QStringLiteral("15/03/2024"));
         o.w().loadBct();
         return observe(o.office);
     },
     "Aucun cours n'a été mis à jour"},
    {"AHundredKilobyteReasonPhrase", "shown whole and a 100,051-character journal line",
     [] {
         TalkativeServer bank(100'000);
         BamOffice o(Edition::Velmora, QStringLiteral("bam_url=") + bank.url() + QLatin1Char('\n'));
         o.office.dialogs.queueInput(QStringLiteral("15/03/2024"));
         o.office.dialogs.queueAnswer(Answer::Ok);
         o.office.dialogs.queueAnswer(Answer::No);
         o.w().loadBam();
         return observe(o.office);
     },
     "Le serveur a répondu 500 xxxx"},
    {"AHundredKilobyteReasonPhraseToTheDinarWindow", "shown whole",
     [] {
         TalkativeServer bank(100'000);
         CoursgtndOffice o;
         o.office.writeSite(QStringLiteral("bct_url=") + bank.url() + QStringLiteral("\nhttp_timeout_s=5\n"));
         o.start();
         o.office.dialogs.queueInput(QStringLiteral("15/03/2024"));
         o.w().loadBct();
         return observe(o.office);
     },
     "caractères de plus"},
};

INSTANTIATE_TEST_SUITE_P(Attacks, HostileLoading, ::testing::ValuesIn(kAttacks),
                         [](const ::testing::TestParamInfo<Attack>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace tavorin::test
