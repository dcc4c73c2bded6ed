/*
 * Reads Jet files through mdbtools, reached by mdbLibrary(). open checks the path, opens the file
 * and reads its catalog, and the handle then stays in the JetFile until that object is destroyed.
 * readTable finds a catalog entry by name, reads its column definitions, maps each mdbtools column
 * type to a JetType, then fetches every row and turns each cell of the page buffer into a
 * FieldValue through readCell. Texts that mdbtools hands back are copied and freed by takeText.
 */
#include "store/JetFile.h"

#include "store/DatabaseFile.h"
#include "store/JetValues.h"
#include "store/MdbLibrary.h"

#include <QFile>

namespace tavorin {

namespace {

// A text holds at most 255 characters, 765 bytes in UTF-8; a memo may be long.
constexpr std::size_t kTextBuffer = 1024;
// Memos are converted with a bind size of 2^20 bytes, texts with kTextBuffer.
constexpr std::size_t kMemoBuffer = std::size_t(1) << 20;

// Lets a unique_ptr free a table definition through the loaded library, so each way out of
// readTable, a throw included, releases it.
struct TableDefDelete {
    void operator()(MdbTableDef* table) const { mdbLibrary().freeTabledef(table); }
};
using TableDef = std::unique_ptr<MdbTableDef, TableDefDelete>;

QString takeText(char* text) {
    // A null pointer reads as an empty text; the string is freed in either case, so callers must
    // not use it afterwards.
    const QString value = QString::fromUtf8(text ? text : "");
    g_free(text);
    return value;
}

// Any mdbtools type not listed here becomes Binary, which readCell gives as Null and the migration
// refuses.
JetType typeOf(const MdbColumn& column) {
    switch (column.col_type) {
    case MDB_BOOL:
        return JetType::Boolean;
    case MDB_BYTE:
        return JetType::Byte;
    case MDB_INT:
        return JetType::Integer;
    case MDB_LONGINT:
        return JetType::Long;
    case MDB_MONEY:
        return JetType::Currency;
    case MDB_FLOAT:
        return JetType::Single;
    case MDB_DOUBLE:
        return JetType::Double;
    case MDB_DATETIME:
        return JetType::DateTime;
    case MDB_TEXT:
        return JetType::Text;
    case MDB_MEMO:
        return JetType::Memo;
    case MDB_NUMERIC:
        return JetType::Decimal;
    case MDB_REPID:
        return JetType::Guid;
    default:
        return JetType::Binary;
    }
}

MdbColumn& columnAt(MdbTableDef* table, unsigned i) {
    // The columns array holds pointers to MdbColumn; i must be below the table's num_cols.
    return *static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
}

// The value of one column in the row that mdb_fetch_row has just read, which lies in mdb->pg_buf.
FieldValue readCell(MdbHandle* mdb, const MdbColumn& column, JetType type) {
    // A yes/no value lives in the row's null bit; mdbtools reports it through the length (0: true).
    if (type == JetType::Boolean) return FieldValue(std::int64_t(column.cur_value_len ? 0 : -1));
    const int start = column.cur_value_start;
    const int size = column.cur_value_len;
    // mdbtools gives a Null and an empty text the same zero length: both read as Null.
    if (size <= 0 || start < 0 || start + size > int(mdb->fmt->pg_size)) return FieldValue();
    switch (type) {
    case JetType::Text:
    case JetType::Memo:
        // Set before each conversion, since the one handle serves both texts and memos.
        mdbLibrary().setBindSize(mdb, type == JetType::Text ? kTextBuffer : kMemoBuffer);
        return FieldValue(takeText(mdbLibrary().colToString(mdb, mdb->pg_buf, start, column.col_type, size)));
    case JetType::Decimal: {
        // A decimal goes through mdbtools' text form and is read back as a real; a text that does
        // not parse gives Null.
        const auto number =
            FieldValue(takeText(mdbLibrary().numericToString(mdb, start, column.col_scale, column.col_prec)))
                .toDouble();
        return number ? FieldValue(*number) : FieldValue();
    }
    case JetType::Guid:
        // A GUID takes 16 bytes; a shorter cell gives Null rather than reading past it.
        if (size < 16) return FieldValue();
        return FieldValue(takeText(mdbLibrary().uuidToString(mdb->pg_buf, start)));
    case JetType::Binary:
        return FieldValue();
    default:
        // The remaining fixed-size types are decoded from the raw cell bytes.
        return decodeJetFixed(type, QByteArrayView(reinterpret_cast<const char*>(mdb->pg_buf) + start, size));
    }
}

std::vector<MdbCatalogEntry*> tableEntries(MdbHandle* mdb) {
    std::vector<MdbCatalogEntry*> entries;
    // A handle with no catalog read yields no entries.
    for (unsigned i = 0; mdb->catalog && i < mdb->catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE) entries.push_back(entry);
    }
    return entries;
}

} // namespace

DbError unreadableJetFile(const QString& localPath) {
    return DbError(dberr::Other, QStringLiteral("Fichier Jet illisible : '%1'.").arg(localPath));
}

struct JetFile::Handle {
    explicit Handle(MdbHandle* handle) : mdb(handle) {}
    ~Handle() { mdbLibrary().close(mdb); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    MdbHandle* mdb;
};

JetFile::JetFile(QString path, std::unique_ptr<Handle> handle)
    : path_(std::move(path)), handle_(std::move(handle)) {}

JetFile::~JetFile() = default;

std::unique_ptr<JetFile> JetFile::open(const QString& localPath) {
    requireDatabaseFile(localPath); // mdbtools opens by name, and would wait on a pipe
    const MdbLibrary& library = mdbLibrary();
    // The library is loaded at run time; when it is not, the error carries the loader's message.
    if (!library.loaded())
        throw DbError(dberr::Other, QStringLiteral("Fichier Jet illisible : '%1' (mdbtools indisponible : %2).")
                                        .arg(localPath, library.error));
    MdbHandle* mdb = library.open(QFile::encodeName(localPath).constData(), MDB_NOFLAGS);
    if (!mdb) throw unreadableJetFile(localPath);
    // Wrapped before the catalog read, so the handle is closed when that read fails and open
    // throws.
    auto handle = std::make_unique<Handle>(mdb);
    if (!library.readCatalog(mdb, MDB_TABLE)) throw unreadableJetFile(localPath);
    return std::unique_ptr<JetFile>(new JetFile(localPath, std::move(handle)));
}

QStringList JetFile::tableNames() const {
    QStringList names;
    for (MdbCatalogEntry* entry : tableEntries(handle_->mdb))
        if (!mdbLibrary().isSystemTable(entry)) names << QString::fromUtf8(entry->object_name);
    return names;
}

std::optional<JetTable> JetFile::readTable(const QString& name) const {
    MdbHandle* mdb = handle_->mdb;
    MdbCatalogEntry* found = nullptr;
    for (MdbCatalogEntry* entry : tableEntries(mdb)) {
        // The first table whose name matches without regard to case is taken; the result keeps the
        // name as the file stores it, not as asked.
        if (QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) == 0) {
            found = entry;
            break;
        }
    }
    if (!found) return std::nullopt;

    const MdbLibrary& library = mdbLibrary();
    const TableDef table(library.readTable(found));
    // TableDef frees the definition even when this throws.
    if (!table || !library.readColumns(table.get())) throw unreadableJetFile(path_);

    JetTable result;
    result.name = QString::fromUtf8(found->object_name);
    for (unsigned i = 0; i < table->num_cols; ++i) {
        const MdbColumn& column = columnAt(table.get(), i);
        result.columns.push_back({QString::fromUtf8(column.name), typeOf(column), column.is_long_auto != 0});
    }
    // Rewound so the walk starts at the first row; each fetched row gets one cell per column, in
    // column order, matching result.columns.
    library.rewindTable(table.get());
    while (library.fetchRow(table.get())) {
        std::vector<FieldValue>& row = result.rows.emplace_back();
        row.reserve(result.columns.size());
        for (unsigned i = 0; i < table->num_cols; ++i)
            row.push_back(readCell(mdb, columnAt(table.get(), i), result.columns[i].type));
    }
    return result;
}

} // namespace tavorin
