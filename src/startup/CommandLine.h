#pragma once

#include "startup/Edition.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace tavorin {

// A picture of the screen at a moment of a run in virtual time.
struct TimedScreenshot {
    std::int64_t atMs = 0;
    QString file;
};

// What both programs are asked to do: a command (the first argument) with its operands, then options.
struct CommandLine {
    enum class Command { Run, Init, Demo, Migrate, Load, History, Print, Central, Names, Help, Version };
    Command command = Command::Run;
    QStringList operands; // the words after the command: `load bam`, `central publish`
    QString root;         // the folder that stands for C:

    // A run in virtual time.
    std::optional<std::int64_t> afterMs;
    QString dumpFile;
    QString screenshotFile;
    std::vector<TimedScreenshot> screenshotsAt;
    QString keys;        // the person's keys, as `--keys` gives them (ui/ScriptedInput parses them)
    QStringList answers; // the answers of the message boxes, in order
    QStringList files;   // the paths the file dialogs take, in order

    // Options of the other commands.
    std::optional<int> layout; // demo
    QString date;              // load, print: dd/MM/yyyy
    QString from, to;          // history: dd/MM/yyyy
    QString csvFile;           // history
    QString url;               // central
    bool json = false;         // central boards

    QString error; // set when the arguments make no sense

    // A run in virtual time, windows drawn offscreen unless a display is asked for.
    bool headless() const {
        return afterMs || !dumpFile.isEmpty() || !screenshotFile.isEmpty() || !screenshotsAt.empty() ||
               !keys.isEmpty();
    }
};

// `arguments` without the program name. `environmentRoot` is $TAVORIN_ROOT, `defaultRoot` the per-user
// data folder; they apply in that order when --root is not given.
CommandLine parseCommandLine(const QStringList& arguments, const QString& environmentRoot,
                             const QString& defaultRoot);

// The words of a comma list (`--keys`, `--answers`, `--files`); a comma inside double quotes belongs to
// its word.
// A moment of a run in virtual time, in milliseconds from its start: a whole number from 0 to what the
// clock can reach, the end of the year 9999 seen from `now` (past it no date can be written). None for
// anything else.
std::optional<qint64> virtualMoment(const QString& text, const QDateTime& now = QDateTime::currentDateTime());
// The refusal of such a text, for the option `option`.
QString virtualMomentError(const QString& option, const QString& text);

QStringList splitCommaList(const QString& text);

// What --help prints: the commands, the options and the program folder that a run would use.
QString usageText(Edition edition, const QString& root = QString());

// What --version prints.
QString versionText(const QString& program);

} // namespace tavorin
