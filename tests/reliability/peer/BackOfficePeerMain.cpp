// The other program on the back-office file, as the back-office application is: it rewrites prices
// and, now and then, holds the file for itself. Driven one line at a time on standard input, it
// answers each line with one line:
//   lock                        -> "locked"    takes the file exclusively until "unlock"
//   lockfor MS                  -> "locked"    the same, let go by itself MS milliseconds after answering
//   unlock                      -> "unlocked"
//   prices CODE BUY SELL ...    -> "written"   Prix_Achat and Prix_Vente of each code, in one transaction
// A failure answers "error NUMBER TEXT". The end of the input ends the program.
#include "reliability/support/CheapKeys.h"
#include "store/Database.h"
#include "store/DbError.h"

#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

using namespace tavorin;

namespace {

class Peer {
public:
    Peer(QString path, QString connect) : path_(std::move(path)), connect_(std::move(connect)) {}

    std::string handle(const std::string& line) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "lock" || command == "lockfor") {
            held_.reset();
            held_ = openDatabase(path_, {.exclusive = true, .connect = connect_, .busyTimeoutMs = 5000});
            if (command == "lockfor") words >> releaseAfterMs_;
            return "locked";
        }
        if (command == "unlock") {
            held_.reset();
            return "unlocked";
        }
        if (command == "prices") return writePrices(words);
        return "error 0 unknown command " + command;
    }

    // A "lockfor" lets go once its answer is out.
    void afterAnswer() {
        if (releaseAfterMs_ <= 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(releaseAfterMs_));
        releaseAfterMs_ = 0;
        held_.reset();
    }

private:
    // On the connection that holds the file, else on one of its own: the file may have been replaced
    // since the last write.
    std::string writePrices(std::istringstream& words) {
        std::unique_ptr<Database> own;
        if (!held_) own = openDatabase(path_, {.connect = connect_, .busyTimeoutMs = 5000});
        Database& db = held_ ? *held_ : *own;
        Transaction transaction(db);
        std::string code, buy, sell;
        while (words >> code >> buy >> sell) {
            const auto b = Money::parse(QString::fromStdString(buy), QLatin1Char('.'));
            const auto s = Money::parse(QString::fromStdString(sell), QLatin1Char('.'));
            if (!b || !s) return "error 0 not a price";
            db.execute(QStringLiteral("update cours set Prix_Achat=?, Prix_Vente=? where devise=?"),
                       {*b, *s, QString::fromStdString(code)});
        }
        transaction.commit();
        return "written";
    }

    QString path_, connect_;
    std::unique_ptr<Database> held_;
    int releaseAfterMs_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: backoffice_peer FILE CONNECT [--cheap-keys]\n";
        return 2;
    }
    if (argc > 3 && std::strcmp(argv[3], "--cheap-keys") == 0) test::useCheapKeyDerivation();
    Peer peer(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    for (std::string line; std::getline(std::cin, line);) {
        std::string answer;
        try {
            answer = peer.handle(line);
        } catch (const DbError& e) {
            answer = "error " + std::to_string(e.number()) + ' ' + e.description().toStdString();
        }
        std::cout << answer << std::endl;
        peer.afterAnswer();
    }
    return 0;
}
