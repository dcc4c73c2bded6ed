/*
 * Turns the arguments of either program into a CommandLine, and writes the French help and version
 * texts. parseCommandLine gives QCommandLineParser the two tables (the command words, and the
 * options with the commands each belongs to), then checks the result in steps: help or version end
 * early, then the command word and its place, options foreign to the command, empty values,
 * virtual moments, the layout number, the days, and finally the operands. The first failing step
 * sets `error` and returns at once, leaving the later fields unset and the root empty. usageText
 * reads the same tables, so an entry added there also appears in the help.
 */
#include "startup/CommandLine.h"

#include <QCommandLineParser>
#include <QDate>
#include <QRegularExpression>

#include "TavorinVersion.h"

#include <array>

namespace tavorin {

namespace {

// One command word, the Command it selects and its summary line in the help.
struct CommandWord {
    const char* word;
    CommandLine::Command command;
    const char* summary;
};

// The help lists the commands in this order; a first argument that is none of these words is
// refused.
constexpr std::array<CommandWord, 8> kCommands = {{
    {"init", CommandLine::Command::Init, "crée le dossier du programme C:\\tavorin sous la racine (sans rien écraser)"},
    {"demo", CommandLine::Command::Demo, "un bureau de démonstration complet sous la racine, pour --layout N (1 par défaut)"},
    {"migrate", CommandLine::Command::Migrate,
     "convertit les bases de paramètres Jet de l'ancien programme (originaux gardés en .jet)"},
    {"load", CommandLine::Command::Load,
     "load bam|bam-ref|bct|market [--date jj/mm/aaaa] : le chargement des cours, sans fenêtre"},
    {"history", CommandLine::Command::History,
     "history [--from jj/mm/aaaa] [--to jj/mm/aaaa] [--csv FICHIER] : les prix affichés au fil du temps"},
    {"print", CommandLine::Command::Print, "print --date jj/mm/aaaa : la feuille des cours d'un jour, en PDF"},
    {"central", CommandLine::Command::Central,
     "central init|publish|boards --url URL [--json] : les cours centraux de la chaîne"},
    {"names", CommandLine::Command::Names,
     "names [CODE TEXTE] : les noms français et arabes des devises, ou le nom arabe de CODE"},
}};

// The options, each with the commands it belongs to (empty: every command).
struct OptionEntry {
    const char* name;
    const char* valueName;
    const char* description;
    std::vector<CommandLine::Command> commands;
};

using C = CommandLine::Command;

// Help and version are ours rather than the parser's own, whose texts are English only.
const std::vector<OptionEntry>& optionEntries() {
    // Built once, on the first call. An empty valueName makes the option a flag that takes no
    // value, as `json` is.
    static const std::vector<OptionEntry> entries = {
        {"root", "DOSSIER", "le dossier qui tient lieu du lecteur C: (sinon $TAVORIN_ROOT, sinon le dossier de données de l'utilisateur)", {}},
        {"after", "MS", "fait tourner le tableau en temps virtuel MS millisecondes après le chargement, puis termine", {C::Run}},
        {"dump", "FICHIER", "écrit le modèle du tableau et les fenêtres ouvertes en JSON", {C::Run}},
        {"screenshot", "FICHIER", "dessine l'écran tel que la personne le voit (tableau et fenêtres ouvertes) dans un PNG", {C::Run}},
        {"screenshot-at", "MS:FICHIER", "de même à un moment de la course (répétable)", {C::Run}},
        {"keys", "LISTE",
         "ce que fait la personne en temps virtuel : MS:TOUCHE, MS:\"texte\", MS:click:NOM, séparés par des virgules",
         {C::Run}},
        {"answers", "LISTE", "les réponses des boîtes de message dans l'ordre (Yes,No,Ok,Cancel,Retry)", {C::Run}},
        {"files", "LISTE", "les chemins que prennent les choix de fichier dans l'ordre, séparés par des virgules", {C::Run}},
        {"layout", "N", "le tableau pour lequel le bureau de démonstration est fait", {C::Demo}},
        {"date", "jj/mm/aaaa", "le jour d'un chargement ou d'une feuille des cours imprimée", {C::Load, C::Print}},
        {"from", "jj/mm/aaaa", "le premier jour de l'historique", {C::History}},
        {"to", "jj/mm/aaaa", "le dernier jour de l'historique", {C::History}},
        {"csv", "FICHIER", "exporte l'historique en CSV", {C::History}},
        {"url", "URL", "la base centrale (postgresql://...)", {C::Central}},
        {"json", "", "central boards : un seul document JSON, pour la surveillance", {C::Central}},
    };
    return entries;
}

// Help and version, each with a one-letter and a long name; they are added to the parser before
// the other options and are tested first in parseCommandLine.
struct HelpOption {
    QStringList names;
    const char* description;
};

const std::array<HelpOption, 2>& helpOptions() {
    static const std::array<HelpOption, 2> options = {{
        {{QStringLiteral("h"), QStringLiteral("help")},
         "affiche cette aide : les commandes, les options et le dossier du programme"},
        {{QStringLiteral("v"), QStringLiteral("version")}, "affiche la version"},
    }};
    return options;
}

void addOptions(QCommandLineParser& parser) {
    // In this mode a single dash before a word reads as a long option, so -root means --root
    // rather than a run of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const HelpOption& o : helpOptions())
        parser.addOption(QCommandLineOption(o.names, QString::fromUtf8(o.description)));
    for (const OptionEntry& o : optionEntries())
        parser.addOption(QCommandLineOption(QString::fromLatin1(o.name), QString::fromUtf8(o.description),
                                            QString::fromLatin1(o.valueName)));
}

// The parser's refusals are English; the program speaks French.
QString parseError(const QCommandLineParser& parser) {
    // The parser returns unknown names without their dashes; a one-letter name gets one and a
    // longer name two, so `-x` and `--foo` appear as typed.
    QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        for (QString& name : unknown) name.prepend(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"));
        return QStringLiteral("option inconnue : ") + unknown.join(QStringLiteral(", "));
    }
    const QString text = parser.errorText();
    // These patterns match the parser's English texts; any other refusal is passed on in English
    // after a French head.
    static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'\\.$"));
    static const QRegularExpression unexpected(QStringLiteral("^Unexpected value after '(.*)'\\.$"));
    if (const auto m = missing.match(text); m.hasMatch()) return QStringLiteral("valeur attendue après ") + m.captured(1);
    if (const auto m = unexpected.match(text); m.hasMatch())
        return QStringLiteral("valeur inattendue après ") + m.captured(1);
    return QStringLiteral("ligne de commande illisible : ") + text;
}

// One entry of the help: the option's names in a column, its description wrapped beside them.
QString helpEntry(const QString& names, const QString& description) {
    // The names fill the first 28 columns, after a two-space indent; description words are added
    // to a line while it stays within 100 columns.
    constexpr int kNamesWidth = 28, kLineWidth = 100;
    QString entry = QStringLiteral("  ") + names.leftJustified(kNamesWidth - 2);
    // A name longer than 25 characters would run into the description, so the description starts
    // on the next line under its column. For example, `--screenshot-at <MS:FICHIER>` is 28
    // characters and stands alone on its line.
    if (names.size() > kNamesWidth - 3) entry += QLatin1Char('\n') + QString(kNamesWidth, QLatin1Char(' '));
    int column = kNamesWidth;
    bool first = true;
    for (const QString& word : description.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The first word of a line is always written, so a single word wider than the room left
        // overruns the line instead of being held back.
        if (!first && column + 1 + word.size() > kLineWidth) {
            entry += QLatin1Char('\n') + QString(kNamesWidth, QLatin1Char(' '));
            column = kNamesWidth;
            first = true;
        }
        if (!first) {
            entry += QLatin1Char(' ');
            ++column;
        }
        entry += word;
        column += int(word.size());
        first = false;
    }
    return entry + QLatin1Char('\n');
}

// An option with an empty command list is accepted with any command, Run included.
bool appliesTo(const OptionEntry& o, CommandLine::Command command) {
    if (o.commands.empty()) return true;
    for (C c : o.commands)
        if (c == command) return true;
    return false;
}

// fromString rejects days that do not exist, so 31/02/2024 is refused just as a wrongly written
// day is.
bool validDay(const QString& text) {
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy")).isValid();
}

// MS:FILE, the file name may itself hold colons.
std::optional<TimedScreenshot> timedScreenshot(const QString& value) {
    // The text is split at its first colon: `500:a:b.png` gives 500 ms and `a:b.png`. No colon, a
    // leading colon (empty MS) or nothing after the colon is refused.
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    if (colon <= 0 || colon + 1 >= value.size()) return std::nullopt;
    const std::optional<qint64> ms = virtualMoment(value.left(colon));
    if (!ms) return std::nullopt;
    return TimedScreenshot{*ms, value.mid(colon + 1)};
}

// Returns the refusal of the command's operands, or empty when they fit. load takes one word;
// central takes one word plus --url; names takes none or two; print takes none but needs --date;
// every other command takes none.
QString checkOperands(CommandLine& cl) {
    // Exactly one operand, and it must be one of `allowed`; none, or two or more, get the same
    // message listing the accepted words.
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
    // load and central have already returned above, so this check covers print, history and the
    // commands that take no operands.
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
    // parse treats the first element of its list as the program's name and skips it, so a name is
    // put in front; without it the first real argument would be lost.
    if (!parser.parse(QStringList{QStringLiteral("program")} + arguments)) {
        cl.error = parseError(parser);
        return cl;
    }
    // When both are given, help takes precedence over version.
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
            // The word counts only as the very first argument. In `--root X load`, `load` is
            // positional but not first, so it is refused. When help or version is already chosen,
            // the command stays as it is and the word is only checked.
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
    // The root is set only on success or for help and version, so a refused line leaves it empty.
    // --root comes before $TAVORIN_ROOT, which comes before the default folder.
    const auto chooseRoot = [&] {
        cl.root = parser.value(QStringLiteral("root"));
        if (cl.root.isEmpty()) cl.root = environmentRoot.isEmpty() ? defaultRoot : environmentRoot;
    };
    // Help and version skip all later checks, so `--help --layout 0` still prints the help.
    if (cl.command == C::Help || cl.command == C::Version) {
        chooseRoot();
        return cl;
    }

    for (const OptionEntry& o : optionEntries()) {
        const QString name = QString::fromLatin1(o.name);
        // An option that belongs to another command is refused rather than ignored; for example,
        // --date given with history stops the parse.
        if (parser.isSet(name) && !appliesTo(o, cl.command)) {
            cl.error = QStringLiteral("--%1 ne s'applique pas à cette commande").arg(name);
            return cl;
        }
        // Every occurrence of a repeated option is checked; an empty value, as from `--date=`, is
        // refused.
        for (const QString& v : parser.values(name))
            if (v.isEmpty()) {
                cl.error = QStringLiteral("--%1 attend une valeur").arg(name);
                return cl;
            }
    }
    cl.dumpFile = parser.value(QStringLiteral("dump"));
    cl.screenshotFile = parser.value(QStringLiteral("screenshot"));
    cl.keys = parser.value(QStringLiteral("keys"));
    // answers and files are split only when the option is given, so an absent option leaves an
    // empty list rather than one empty word.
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
    // Each --screenshot-at adds one moment, in the order given. The error quotes the part before
    // the first colon as MS.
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
        // toInt fails on text such as `2a`, and `ok` catches that before the range test.
        const int layout = parser.value(QStringLiteral("layout")).toInt(&ok);
        if (!ok || layout < 1 || layout > 9) {
            cl.error = QStringLiteral("--layout attend un numéro de tableau de 1 à 9");
            return cl;
        }
        cl.layout = layout;
    }
    // Only the days that were given are checked; the first bad one, in the order date, from, to,
    // is named.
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

// Spaces around the number are allowed. The upper bound is the number of milliseconds from `now`
// to the last millisecond of 9999, so it shrinks as time passes.
std::optional<qint64> virtualMoment(const QString& text, const QDateTime& now) {
    bool ok = false;
    const qlonglong ms = text.trimmed().toLongLong(&ok);
    if (!ok || ms < 0) return std::nullopt;
    const qint64 reach = now.msecsTo(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
    if (ms > reach) return std::nullopt;
    return ms;
}

QString virtualMomentError(const QString& option, const QString& text) {
    // The bound shown is worked out from the current time, the same moment virtualMoment uses by
    // default.
    return QStringLiteral("%1 attend un nombre de millisecondes de 0 à %2 (la fin de l'an 9999) : %3")
        .arg(option)
        .arg(QDateTime::currentDateTime().msecsTo(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999))))
        .arg(text);
}

// Each double quote switches quoting and stays in the word. For example, `a,"b,c",d` gives `a`,
// `"b,c"` and `d`. An empty text gives one empty word, and a trailing comma gives an empty last
// word.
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
    QString text = QStringLiteral("Utilisation : %1 [commande] [options]\n"
                                  "Le tableau des cours d'un bureau de change. Sans commande : le tableau.\n\n"
                                  "Options :\n")
                       .arg(program);
    for (const HelpOption& o : helpOptions())
        text += helpEntry(QStringLiteral("-%1, --%2").arg(o.names[0], o.names[1]), QString::fromUtf8(o.description));
    for (const OptionEntry& o : optionEntries()) {
        QString names = QStringLiteral("--") + QString::fromLatin1(o.name);
        // A flag, whose valueName is empty, is shown without a `<value>`.
        if (*o.valueName) names += QStringLiteral(" <%1>").arg(QString::fromLatin1(o.valueName));
        text += helpEntry(names, QString::fromUtf8(o.description));
    }
    text += QStringLiteral("\nCommandes :\n");
    for (const CommandWord& w : kCommands) {
        QString summary = QString::fromUtf8(w.summary);
        // The market's rates are the full build's.
        if (edition != Edition::Velmora) summary.replace(QLatin1String("|market"), QString());
        text += QStringLiteral("  %1%2\n").arg(QString::fromLatin1(w.word).leftJustified(10), summary);
    }
    // The program-folder line is left out when no root is given.
    if (!root.isEmpty()) text += QStringLiteral("\nDossier du programme (C:) : ") + root + QLatin1Char('\n');
    return text;
}

QString versionText(const QString& program) {
    // The version is the build's TAVORIN_VERSION macro, placed after the program's name.
    return program + QLatin1Char(' ') + QStringLiteral(TAVORIN_VERSION);
}

} // namespace tavorin
