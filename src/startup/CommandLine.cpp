#include "startup/CommandLine.h"

#include <QCommandLineParser>
#include <QDate>

#include "TavorinVersion.h"

#include <array>

namespace tavorin {

namespace {

struct CommandWord {
    const char* word;
    CommandLine::Command command;
    const char* summary;
};

constexpr std::array<CommandWord, 8> kCommands = {{
    {"init", CommandLine::Command::Init, "create the program folder C:\\tavorin under the root (never overwrites)"},
    {"demo", CommandLine::Command::Demo, "a complete demo office under the root, suited to --layout N (default 1)"},
    {"migrate", CommandLine::Command::Migrate,
     "convert the old program's Jet parameter databases (originals kept as .jet)"},
    {"load", CommandLine::Command::Load,
     "load bam|bam-ref|bct|market [--date dd/MM/yyyy]: the staff's loading, without a window"},
    {"history", CommandLine::Command::History,
     "history [--from dd/MM/yyyy] [--to dd/MM/yyyy] [--csv FILE]: the prices shown over time"},
    {"print", CommandLine::Command::Print, "print --date dd/MM/yyyy: the customers' rate sheet of a day, as PDF"},
    {"central", CommandLine::Command::Central, "central init|publish|boards --url URL [--json]: the chain's central rates"},
    {"names", CommandLine::Command::Names,
     "names [CODE TEXT]: the currencies' French and Arabic names, or set the Arabic name of CODE"},
}};

// The options, each with the commands it belongs to (empty: every command).
struct OptionSpec {
    const char* name;
    const char* valueName;
    const char* description;
    std::vector<CommandLine::Command> commands;
};

using C = CommandLine::Command;

const std::vector<OptionSpec>& optionSpecs() {
    static const std::vector<OptionSpec> specs = {
        {"root", "DIR", "the folder that stands for drive C: (else $TAVORIN_ROOT, else the per-user data folder)", {}},
        {"after", "MS", "run the board in virtual time for MS milliseconds after load, then exit", {C::Run}},
        {"dump", "FILE", "write the board's form model and the open windows as JSON", {C::Run}},
        {"screenshot", "FILE", "draw the screen as the person sees it (board and open windows) to a PNG", {C::Run}},
        {"screenshot-at", "MS:FILE", "the same at a moment of the run (repeatable)", {C::Run}},
        {"keys", "LIST",
         "the person's input in virtual time: MS:KEY, MS:\"text\", MS:click:NAME, separated by commas",
         {C::Run}},
        {"answers", "LIST", "the answers of the message boxes in order (Yes,No,Ok,Cancel,Retry)", {C::Run}},
        {"files", "LIST", "the paths the file dialogs take in order, separated by commas", {C::Run}},
        {"layout", "N", "the layout the demo office is made for", {C::Demo}},
        {"date", "dd/MM/yyyy", "the day of a loading or of a printed rate sheet", {C::Load, C::Print}},
        {"from", "dd/MM/yyyy", "the first day of the history", {C::History}},
        {"to", "dd/MM/yyyy", "the last day of the history", {C::History}},
        {"csv", "FILE", "export the history as CSV", {C::History}},
        {"url", "URL", "the central database (postgresql://...)", {C::Central}},
        {"json", "", "central boards: one JSON document, for monitoring", {C::Central}},
    };
    return specs;
}

void addOptions(QCommandLineParser& parser) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    for (const OptionSpec& o : optionSpecs())
        parser.addOption(QCommandLineOption(QString::fromLatin1(o.name), QString::fromUtf8(o.description),
                                            QString::fromLatin1(o.valueName)));
}

bool appliesTo(const OptionSpec& o, CommandLine::Command command) {
    if (o.commands.empty()) return true;
    for (C c : o.commands)
        if (c == command) return true;
    return false;
}

bool validDay(const QString& text) {
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy")).isValid();
}

// MS:FILE, the file name may itself hold colons.
std::optional<TimedScreenshot> timedScreenshot(const QString& value) {
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    if (colon <= 0 || colon + 1 >= value.size()) return std::nullopt;
    const std::optional<qint64> ms = virtualMoment(value.left(colon));
    if (!ms) return std::nullopt;
    return TimedScreenshot{*ms, value.mid(colon + 1)};
}

QString checkOperands(CommandLine& cl) {
    const auto oneOf = [&](std::initializer_list<const char*> allowed, const char* command) -> QString {
        if (cl.operands.size() == 1)
            for (const char* a : allowed)
                if (cl.operands.front() == QLatin1String(a)) return {};
        QStringList names;
        for (const char* a : allowed) names << QString::fromLatin1(a);
        return QStringLiteral("%1 attend un seul mot parmi : %2").arg(QLatin1String(command), names.join(u'|'));
    };
    switch (cl.command) {
    case C::Load: return oneOf({"bam", "bam-ref", "bct", "market"}, "load");
    case C::Central:
        if (cl.url.isEmpty()) return QStringLiteral("central attend --url");
        return oneOf({"init", "publish", "boards"}, "central");
    case C::Print:
        if (cl.date.isEmpty()) return QStringLiteral("print attend --date jj/mm/aaaa");
        break;
    case C::Names:
        if (cl.operands.size() != 0 && cl.operands.size() != 2)
            return QStringLiteral("names attend rien (la liste) ou une devise et son nom arabe");
        return {};
    default: break;
    }
    if (cl.command != C::Load && cl.command != C::Central && !cl.operands.isEmpty())
        return QStringLiteral("argument inattendu : ") + cl.operands.front();
    return {};
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments, const QString& environmentRoot,
                             const QString& defaultRoot) {
    CommandLine cl;
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(QStringList{QStringLiteral("program")} + arguments)) {
        cl.error = parser.errorText();
        return cl;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        cl.command = C::Help;
    } else if (parser.isSet(QStringLiteral("version"))) {
        cl.command = C::Version;
    }
    QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty()) {
        // The command comes first, before any option.
        bool known = false;
        for (const CommandWord& w : kCommands) {
            if (positional.front() == QLatin1String(w.word) && arguments.front() == positional.front()) {
                if (cl.command == C::Run) cl.command = w.command;
                known = true;
            }
        }
        if (!known) {
            cl.error = QStringLiteral("commande inconnue ou mal placée : ") + positional.front();
            return cl;
        }
        cl.operands = positional.mid(1);
    }
    const auto chooseRoot = [&] {
        cl.root = parser.value(QStringLiteral("root"));
        if (cl.root.isEmpty()) cl.root = environmentRoot.isEmpty() ? defaultRoot : environmentRoot;
    };
    if (cl.command == C::Help || cl.command == C::Version) {
        chooseRoot();
        return cl;
    }

    for (const OptionSpec& o : optionSpecs()) {
        const QString name = QString::fromLatin1(o.name);
        if (parser.isSet(name) && !appliesTo(o, cl.command)) {
            cl.error = QStringLiteral("--%1 ne s'applique pas à cette commande").arg(name);
            return cl;
        }
        for (const QString& v : parser.values(name))
            if (v.isEmpty()) {
                cl.error = QStringLiteral("--%1 attend une valeur").arg(name);
                return cl;
            }
    }
    cl.dumpFile = parser.value(QStringLiteral("dump"));
    cl.screenshotFile = parser.value(QStringLiteral("screenshot"));
    cl.keys = parser.value(QStringLiteral("keys"));
    if (parser.isSet(QStringLiteral("answers"))) cl.answers = splitCommaList(parser.value(QStringLiteral("answers")));
    if (parser.isSet(QStringLiteral("files"))) cl.files = splitCommaList(parser.value(QStringLiteral("files")));
    cl.date = parser.value(QStringLiteral("date"));
    cl.from = parser.value(QStringLiteral("from"));
    cl.to = parser.value(QStringLiteral("to"));
    cl.csvFile = parser.value(QStringLiteral("csv"));
    cl.url = parser.value(QStringLiteral("url"));
    cl.json = parser.isSet(QStringLiteral("json"));
    if (parser.isSet(QStringLiteral("after"))) {
        const QString value = parser.value(QStringLiteral("after"));
        const std::optional<qint64> ms = virtualMoment(value);
        if (!ms) {
            cl.error = virtualMomentError(QStringLiteral("--after"), value);
            return cl;
        }
        cl.afterMs = *ms;
    }
    for (const QString& value : parser.values(QStringLiteral("screenshot-at"))) {
        const std::optional<TimedScreenshot> shot = timedScreenshot(value);
        if (!shot) {
            cl.error = QStringLiteral("--screenshot-at attend MS:FICHIER : ") + value + QStringLiteral(" (") +
                       virtualMomentError(QStringLiteral("MS"), value.section(QLatin1Char(':'), 0, 0)) +
                       QLatin1Char(')');
            return cl;
        }
        cl.screenshotsAt.push_back(*shot);
    }
    if (parser.isSet(QStringLiteral("layout"))) {
        bool ok = false;
        const int layout = parser.value(QStringLiteral("layout")).toInt(&ok);
        if (!ok || layout < 1 || layout > 9) {
            cl.error = QStringLiteral("--layout attend un numéro de tableau de 1 à 9");
            return cl;
        }
        cl.layout = layout;
    }
    for (const QString* day : {&cl.date, &cl.from, &cl.to})
        if (!day->isEmpty() && !validDay(*day)) {
            cl.error = QStringLiteral("date attendue au format jj/mm/aaaa : ") + *day;
            return cl;
        }
    cl.error = checkOperands(cl);
    if (!cl.error.isEmpty()) return cl;
    chooseRoot();
    return cl;
}

std::optional<qint64> virtualMoment(const QString& text, const QDateTime& now) {
    bool ok = false;
    const qlonglong ms = text.trimmed().toLongLong(&ok);
    if (!ok || ms < 0) return std::nullopt;
    const qint64 reach = now.msecsTo(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
    if (ms > reach) return std::nullopt;
    return ms;
}

QString virtualMomentError(const QString& option, const QString& text) {
    return QStringLiteral("%1 attend un nombre de millisecondes de 0 à %2 (la fin de l'an 9999) : %3")
        .arg(option)
        .arg(QDateTime::currentDateTime().msecsTo(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999))))
        .arg(text);
}

QStringList splitCommaList(const QString& text) {
    QStringList words;
    QString word;
    bool quoted = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"')) quoted = !quoted;
        if (c == QLatin1Char(',') && !quoted) {
            words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    words << word;
    return words;
}

QString usageText(Edition edition, const QString& root) {
    const QString program = editionName(edition).toLower();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The customer rate board of a currency exchange office. Without a command: the board."));
    addOptions(parser);
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("one of the commands below"),
                                 QStringLiteral("[command]"));
    QString text = parser.helpText();
    text.replace(QLatin1String("<executable_name>"), program);
    text += QStringLiteral("\nCommands:\n");
    for (const CommandWord& w : kCommands) {
        QString summary = QString::fromUtf8(w.summary);
        // The market's rates are the full build's.
        if (edition != Edition::Velmora) summary.replace(QLatin1String("|market"), QString());
        text += QStringLiteral("  %1%2\n").arg(QString::fromLatin1(w.word).leftJustified(10), summary);
    }
    if (!root.isEmpty()) text += QStringLiteral("\nProgram folder (C:): ") + root + QLatin1Char('\n');
    return text;
}

QString versionText(const QString& program) {
    return program + QLatin1Char(' ') + QStringLiteral(TAVORIN_VERSION);
}

} // namespace tavorin
