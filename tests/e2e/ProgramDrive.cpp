/*
 * Runs the built programs as child processes for end-to-end tests and reads what they leave
 * behind. runProcess starts a program on the offscreen platform without TAVORIN_ROOT and waits for
 * it; runCommand adds reading of the JSON dump, which RunResult's accessors then search.
 * DemoOffice copies a per-program template office into a fresh temporary directory. The program's
 * own demo command builds that template once per test run. DemoOffice then edits the copy's ini
 * files or screen setup before run or drive passes --root and --dump.
 */
#include "ProgramDrive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

#include <map>

namespace tavorin::test {

namespace {

// Two minutes per run; on a timeout the result keeps status -1 and empty output.
constexpr int kRunTimeoutMs = 120000;

RunResult runProcess(const QString& path, const QStringList& arguments,
                     const QString& platform = QStringLiteral("offscreen")) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    // Dropped so that only the --root argument decides which office the program uses.
    env.remove(QStringLiteral("TAVORIN_ROOT"));
    process.setProcessEnvironment(env);
    process.start(path, arguments);
    RunResult result;
    if (!process.waitForFinished(kRunTimeoutMs)) {
        process.kill();
        // Waiting after kill reaps the child before the QProcess is destroyed; err then holds only
        // the timeout message.
        process.waitForFinished();
        result.err = QStringLiteral("did not end within %1 ms: %2 %3")
                         .arg(kRunTimeoutMs)
                         .arg(path, arguments.join(QLatin1Char(' ')));
        return result;
    }
    // A crash reports -1 rather than whatever exit code QProcess holds.
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    QDir().mkpath(to);
    while (it.hasNext()) {
        const QString source = it.next();
        // The target is the source path relative to from, appended to to: from "/t/a" and source
        // "/t/a/tavorin/config.ini" give to + "/tavorin/config.ini".
        const QString target = to + source.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(source, target);
    }
}

// One demo office per program, made by the program itself on first use.
QString templateOffice(const Program& program) {
    // Static, so each template directory lives until the test binary ends and every later
    // DemoOffice for the same program name copies it instead of rerunning demo.
    static std::map<QString, std::unique_ptr<QTemporaryDir>> made;
    auto& dir = made[QString::fromLatin1(program.name)];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        const RunResult demo =
            runProcess(program.path, QStringList{QStringLiteral("demo"), QStringLiteral("--root"), dir->path()});
        // EXPECT rather than ASSERT because the function returns a value; a failed demo still
        // yields its path, possibly empty.
        EXPECT_EQ(demo.status, 0) << demo.err.toStdString();
    }
    return dir->path();
}

} // namespace

RunResult runCommand(const QString& path, const QStringList& arguments, const QString& dumpFile,
                     const QString& platform) {
    // Removing the old dump first keeps a run that writes none from reading the previous run's
    // file.
    if (!dumpFile.isEmpty()) QFile::remove(dumpFile);
    RunResult result = runProcess(path, arguments, platform);
    QFile dump(dumpFile);
    // A missing file, or JSON that is not an object, leaves dump as an empty object, so every
    // accessor below returns empty values.
    if (!dumpFile.isEmpty() && dump.open(QIODevice::ReadOnly)) result.dump = QJsonDocument::fromJson(dump.readAll()).object();
    return result;
}

const Program& velmora() {
    static const Program p{"velmora", QStringLiteral(TAVORIN_VELMORA)};
    return p;
}

const Program& quenlo() {
    static const Program p{"quenlo", QStringLiteral(TAVORIN_QUENLO)};
    return p;
}

// Returns the first window whose "name" matches.
QJsonObject RunResult::window(const QString& name) const {
    for (const auto& w : dump.value(QStringLiteral("windows")).toArray())
        if (w.toObject().value(QStringLiteral("name")).toString() == name) return w.toObject();
    return {};
}

QStringList RunResult::windowNames() const {
    QStringList names;
    for (const auto& w : dump.value(QStringLiteral("windows")).toArray())
        names << w.toObject().value(QStringLiteral("name")).toString();
    return names;
}

QJsonObject RunResult::control(const QString& windowName, const QString& name) const {
    for (const auto& c : window(windowName).value(QStringLiteral("controls")).toArray())
        if (c.toObject().value(QStringLiteral("name")).toString() == name) return c.toObject();
    return {};
}

QString RunResult::text(const QString& windowName, const QString& name) const {
    return control(windowName, name).value(QStringLiteral("text")).toString();
}

// Unlike "windows", the top-level "controls" entry is an object keyed by control, so captions come
// in its key order.
QStringList RunResult::boardCaptions() const {
    QStringList captions;
    const QJsonObject controls = dump.value(QStringLiteral("controls")).toObject();
    for (auto it = controls.begin(); it != controls.end(); ++it)
        captions << it.value().toObject().value(QStringLiteral("caption")).toString();
    return captions;
}

QString RunResult::endedBy() const {
    return dump.value(QStringLiteral("run")).toObject().value(QStringLiteral("ended_by")).toString();
}

qint64 RunResult::endedAtMs() const {
    // -1 when the dump has no run time.
    return dump.value(QStringLiteral("run")).toObject().value(QStringLiteral("at_ms")).toInteger(-1);
}

DemoOffice::DemoOffice(const Program& program, int layout)
    : program_(program), dir_(std::make_unique<QTemporaryDir>()), root_(dir_->path()) {
    copyTree(templateOffice(program), root_);
    if (layout != 1) setConfigLine(4, QStringLiteral("Modele %1").arg(layout));
}

void DemoOffice::setConfigLine(int number, const QString& text) const {
    QFile file(this->file(QStringLiteral("tavorin/config.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Lines are split on CRLF and joined back the same way; a file shorter than number is padded
    // with empty lines first.
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    file.close();
    while (lines.size() < number) lines << QString();
    lines[number - 1] = text;
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join(QStringLiteral("\r\n")).toLatin1());
}

void DemoOffice::appendSite(const QString& lines) const {
    QFile file(this->file(QStringLiteral("tavorin/site.ini")));
    ASSERT_TRUE(file.open(QIODevice::Append));
    // The leading newline keeps the appended lines off the end of a last line that has no newline.
    file.write(QByteArray("\n") + lines.toUtf8() + "\n");
}

void DemoOffice::setScreen(QSize size) {
    // The offscreen platform takes its screens from a configuration file.
    const QString config = root_ + QStringLiteral("/screen.json");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral(R"({"screens":[{"name":"test","x":0,"y":0,"width":%1,"height":%2,)"
                              R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                   .arg(size.width())
                   .arg(size.height())
                   .toUtf8());
    // Stored so that every later run of this office passes the config file to the offscreen
    // platform.
    platform_ = QStringLiteral("offscreen:configfile=") + config;
}

QString DemoOffice::journal() const {
    QFile file(this->file(QStringLiteral("tavorin/journal.log")));
    // An office without a journal yields an empty string.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

RunResult DemoOffice::run(const QStringList& arguments) const {
    // The dump lives in the office root and is replaced on each run.
    const QString dumpFile = root_ + QStringLiteral("/dump.json");
    return runCommand(program_.path,
                      QStringList{QStringLiteral("--root"), root_, QStringLiteral("--dump"), dumpFile} + arguments,
                      dumpFile, platform_);
}

RunResult DemoOffice::drive(const QString& keys, qint64 afterMs, const QStringList& answers,
                            const QStringList& files) const {
    // --after is always passed; the other options are added only when non-empty. For example, keys
    // "500:F6" with afterMs 1500 gives "--after 1500 --keys 500:F6".
    QStringList arguments{QStringLiteral("--after"), QString::number(afterMs)};
    if (!keys.isEmpty()) arguments << QStringLiteral("--keys") << keys;
    if (!answers.isEmpty()) arguments << QStringLiteral("--answers") << answers.join(QLatin1Char(','));
    if (!files.isEmpty()) arguments << QStringLiteral("--files") << files.join(QLatin1Char(','));
    return run(arguments);
}

} // namespace tavorin::test
