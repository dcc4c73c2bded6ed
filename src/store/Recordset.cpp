/*
 * Keeps the rows of a select in memory with a cursor over them, and writes changes back through
 * db_ by the rowid kept beside each row. The column shape lives in a shared Fields that is never
 * null, and each row lines up with its columns by position. Changes go edit or addNew, then
 * setValue, then update; moveFirst, moveNext and remove drop a pending edit. After close, the
 * calls that go through checkOpen throw invalidObject.
 */
#include "store/Recordset.h"

#include "store/ColumnType.h"
#include "store/Database.h"
#include "store/DbError.h"

namespace tavorin {

namespace {

// One empty shape is shared by every recordset built without fields and by every closed one, so
// fields_ is never null and fieldCount reads 0.
const std::shared_ptr<const Recordset::Fields>& noFields() {
    static const auto none = std::make_shared<const Recordset::Fields>(std::vector<Recordset::Column>());
    return none;
}

} // namespace

Recordset::Fields::Fields(std::vector<Column> resultColumns, int rowidColumn)
    : columns(std::move(resultColumns)), rowidAlias(rowidColumn) {
    types.reserve(columns.size());
    for (const Column& c : columns)
        types.push_back(columnType(c.declaredType));
}

Recordset::Recordset(std::vector<Column> columns, std::vector<std::vector<FieldValue>> rows,
                     std::vector<std::int64_t> rowids, Database* db, QString table, int rowidAlias)
    : Recordset(std::make_shared<const Fields>(std::move(columns), rowidAlias), std::move(rows),
                std::move(rowids), db, std::move(table)) {}

Recordset::Recordset(std::shared_ptr<const Fields> fields, std::vector<std::vector<FieldValue>> rows,
                     std::vector<std::int64_t> rowids, Database* db, QString table)
    : fields_(fields ? std::move(fields) : noFields()), rows_(std::move(rows)), rowids_(std::move(rowids)),
      db_(db), table_(std::move(table)) {
    // Example: three rows with no rowids leave db_ null, so edit, addNew and remove throw
    // readOnly.
    if (rowids_.size() != rows_.size()) db_ = nullptr; // rows that cannot be found again cannot be written
}

void Recordset::checkOpen() const {
    if (closed_) throw dberr::invalidObject();
}

void Recordset::checkUpdatable() const {
    checkOpen();
    if (!db_ || table_.isEmpty()) throw dberr::readOnly();
}

bool Recordset::eof() const {
    checkOpen();
    // current_ equal to the row count is the end; removing the last row and stepping past it both
    // leave it there.
    return current_ >= rows_.size();
}

void Recordset::moveFirst() {
    checkOpen();
    mode_ = EditMode::None; // moving away drops a pending edit, as DAO does
    current_ = 0;
}

void Recordset::moveNext() {
    if (eof()) throw dberr::noCurrentRow();
    mode_ = EditMode::None;
    ++current_;
}

// Looks up without checkOpen: a closed recordset has no columns, so it answers -1. The length test
// skips most names before the case-blind compare, and the first match wins.
int Recordset::position(const QString& name) const {
    const std::vector<Column>& columns = fields_->columns;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.size() == name.size() && columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int Recordset::checkedPosition(const QString& name) const {
    checkOpen();
    const int p = position(name);
    if (p < 0) throw dberr::itemNotFound();
    return p;
}

// While editing, the fields read as they have been set.
const std::vector<FieldValue>& Recordset::currentRow() const {
    // An addNew made at the end still reads its buffer here, though eof is true.
    if (mode_ != EditMode::None) return buffer_;
    if (eof()) throw dberr::noCurrentRow();
    return rows_[current_];
}

const FieldValue& Recordset::value(const QString& name) const {
    return currentRow()[checkedPosition(name)];
}

const FieldValue& Recordset::value(int position) const {
    checkOpen();
    if (position < 0 || position >= fieldCount()) throw dberr::itemNotFound();
    return currentRow()[position];
}

void Recordset::edit() {
    checkUpdatable();
    if (eof()) throw dberr::noCurrentRow();
    buffer_ = rows_[current_];
    changed_.assign(buffer_.size(), false);
    mode_ = EditMode::Edit;
}

void Recordset::addNew() {
    checkUpdatable();
    buffer_.assign(fields_->columns.size(), FieldValue());
    changed_.assign(buffer_.size(), false);
    mode_ = EditMode::AddNew;
}

void Recordset::setValue(const QString& name, const FieldValue& value) {
    setValue(checkedPosition(name), value);
}

void Recordset::setValue(int position, const FieldValue& value) {
    checkOpen();
    if (position < 0 || position >= fieldCount()) throw dberr::itemNotFound();
    if (mode_ == EditMode::None) throw dberr::updateWithoutEdit();
    // The value is stored already converted to the column's type, so a read during the edit shows
    // what update will write.
    buffer_[position] = toColumnValue(value, fields_->types[position]);
    changed_[position] = true;
}

void Recordset::update() {
    checkOpen();
    // A pending edit or addNew has passed checkUpdatable, and close resets the mode, so db_ is set
    // from here on.
    if (mode_ == EditMode::None) throw dberr::updateWithoutEdit();
    const std::vector<Column>& columns = fields_->columns;
    std::vector<QString> names;
    std::vector<FieldValue> values;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!changed_[i]) continue;
        names.push_back(columns[i].name);
        values.push_back(buffer_[i]);
    }

    if (mode_ == EditMode::Edit) {
        db_->updateRow(table_, rowids_[current_], names, values);
        const int alias = fields_->rowidAlias;
        // Example: with num as the rowid alias, setting it from 5 to 12 moves rowids_[current_] to
        // 12; a value with no integer in it keeps 5.
        if (alias >= 0 && changed_[alias])
            rowids_[current_] = buffer_[alias].toInteger().value_or(rowids_[current_]);
        // This is reached only after the write succeeded; if the write throws, rows_ is unchanged
        // and the edit stays pending.
        rows_[current_] = std::move(buffer_);
    } else {
        const std::int64_t rowid = db_->insertRow(table_, names, values);
        // Read back, so that the columns left unset show the table's defaults.
        auto stored =
            db_->openRecordset(QStringLiteral("select * from ") + table_ + QStringLiteral(" where rowid=?"),
                               {FieldValue(rowid)}, RecordsetKind::Snapshot);
        if (!stored->eof()) {
            for (std::size_t i = 0; i < columns.size(); ++i) {
                const int p = stored->position(columns[i].name);
                if (p >= 0) buffer_[i] = stored->value(p);
            }
        }
        // DAO leaves the current row where it was; a walk that goes on meets the new row at the end.
        const bool atEnd = current_ >= rows_.size();
        rows_.push_back(std::move(buffer_));
        rowids_.push_back(rowid);
        // Example: with three rows and current_ at 3, the new row is the fourth and current_ moves
        // to 4, still at the end; from current_ 1 the cursor stays put.
        if (atEnd) current_ = rows_.size();
    }
    buffer_.clear();
    changed_.clear();
    mode_ = EditMode::None;
}

void Recordset::remove() {
    checkUpdatable();
    if (eof()) throw dberr::noCurrentRow();
    mode_ = EditMode::None;
    db_->deleteRow(table_, rowids_[current_]);
    // current_ now names the row that followed, or the end when the last row went.
    rows_.erase(rows_.begin() + std::ptrdiff_t(current_));
    rowids_.erase(rowids_.begin() + std::ptrdiff_t(current_));
}

void Recordset::close() {
    fields_ = noFields();
    rows_.clear();
    rowids_.clear();
    buffer_.clear();
    changed_.clear();
    db_ = nullptr;
    mode_ = EditMode::None;
    current_ = 0;
    closed_ = true;
}

} // namespace tavorin
