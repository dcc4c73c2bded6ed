#pragma once

#include "store/FieldValue.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace tavorin {

class Database;
enum class ColumnType;

// The rows of a select, walked in the DAO manner: eof, moveFirst, moveNext; fields by name (without
// regard to case) or by position; edit/addNew, set values, update; remove. The rows are read when the
// recordset opens; a Dynaset writes changes back by rowid.
class Recordset {
public:
    struct Column {
        QString name;
        QString declaredType; // upper case, e.g. "CURRENCY", "INTEGER", "TEXT"
    };

    // The columns of a result and what their declared types mean. `rowidAlias` is the position of the
    // column that is the rowid itself (an INTEGER PRIMARY KEY), -1 when there is none: writing that
    // column moves the row to a new rowid. An engine keeps one per statement and shares it with every
    // recordset the statement opens, since working it out again costs more than a lookup by key.
    struct Fields {
        explicit Fields(std::vector<Column> columns, int rowidAlias = -1);
        std::vector<Column> columns;
        std::vector<ColumnType> types;
        int rowidAlias;
    };

    // `table` empty or `db` null makes the recordset read-only.
    Recordset(std::vector<Column> columns, std::vector<std::vector<FieldValue>> rows,
              std::vector<std::int64_t> rowids, Database* db, QString table, int rowidAlias = -1);
    Recordset(std::shared_ptr<const Fields> fields, std::vector<std::vector<FieldValue>> rows,
              std::vector<std::int64_t> rowids, Database* db, QString table);

    bool eof() const;
    bool empty() const { return rows_.empty(); }
    std::size_t recordCount() const { return rows_.size(); }
    void moveFirst();
    void moveNext();

    int fieldCount() const { return int(fields_->columns.size()); }
    const Column& column(int position) const { return fields_->columns.at(position); }
    // -1 when the recordset has no such column.
    int position(const QString& name) const;

    // Throws DbError 3265 for an unknown name, 3021 with no current row.
    const FieldValue& value(const QString& name) const;
    const FieldValue& value(int position) const;

    void edit();
    void addNew();
    void setValue(const QString& name, const FieldValue& value);
    void setValue(int position, const FieldValue& value);
    void update();
    void remove();
    void close();

private:
    void checkOpen() const;
    void checkUpdatable() const;
    int checkedPosition(const QString& name) const;
    const std::vector<FieldValue>& currentRow() const;

    std::shared_ptr<const Fields> fields_;
    std::vector<std::vector<FieldValue>> rows_;
    std::vector<std::int64_t> rowids_;
    Database* db_;
    QString table_;
    bool closed_ = false;
    std::size_t current_ = 0;

    enum class EditMode { None, Edit, AddNew } mode_ = EditMode::None;
    std::vector<FieldValue> buffer_;
    std::vector<bool> changed_;
};

} // namespace tavorin
