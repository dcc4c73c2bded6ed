#include "store/Recordset.h"

#include "store/ColumnType.h"
#include "store/Database.h"
#include "store/DbError.h"

namespace tavorin {

Recordset::Recordset(std::vector<Column> columns, std::vector<std::vector<FieldValue>> rows,
                     std::vector<std::int64_t> rowids, Database* db, QString table, int rowidAlias)
    : columns_(std::move(columns)), rows_(std::move(rows)), rowids_(std::move(rowids)), db_(db),
      table_(std::move(table)), rowidAlias_(rowidAlias) {
    types_.reserve(columns_.size());
    for (const Column& c : columns_) types_.push_back(columnType(c.declaredType));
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

int Recordset::position(const QString& name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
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
    if (mode_ != EditMode::None) return buffer_;
    if (eof()) throw dberr::noCurrentRow();
    return rows_[current_];
}

const FieldValue& Recordset::value(const QString& name) const { return currentRow()[checkedPosition(name)]; }

const FieldValue& Recordset::value(int position) const {
    checkOpen();
    if (position < 0 || position >= fieldCount()) throw dberr::itemNotFound();
    return currentRow()[position];
}

void Recordset::edit() {
    checkUpdatable();
    if (eof()) throw dberr::noCurrentRow();
    buffer_ = rows_[current_];
    changed_.assign(columns_.size(), false);
    mode_ = EditMode::Edit;
}

void Recordset::addNew() {
    checkUpdatable();
    buffer_.assign(columns_.size(), FieldValue());
    changed_.assign(columns_.size(), false);
    mode_ = EditMode::AddNew;
}

void Recordset::setValue(const QString& name, const FieldValue& value) { setValue(checkedPosition(name), value); }

void Recordset::setValue(int position, const FieldValue& value) {
    checkOpen();
    if (position < 0 || position >= fieldCount()) throw dberr::itemNotFound();
    if (mode_ == EditMode::None) throw dberr::updateWithoutEdit();
    buffer_[position] = toColumnValue(value, types_[position]);
    changed_[position] = true;
}

void Recordset::update() {
    checkOpen();
    if (mode_ == EditMode::None) throw dberr::updateWithoutEdit();
    std::vector<QString> names;
    std::vector<FieldValue> values;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (!changed_[i]) continue;
        names.push_back(columns_[i].name);
        values.push_back(buffer_[i]);
    }

    if (mode_ == EditMode::Edit) {
        db_->updateRow(table_, rowids_[current_], names, values);
        if (rowidAlias_ >= 0 && changed_[rowidAlias_])
            rowids_[current_] = buffer_[rowidAlias_].toInteger().value_or(rowids_[current_]);
        rows_[current_] = std::move(buffer_);
    } else {
        const std::int64_t rowid = db_->insertRow(table_, names, values);
        // Read back, so that the columns left unset show the table's defaults.
        auto stored = db_->openRecordset(QStringLiteral("select * from ") + table_ + QStringLiteral(" where rowid=?"),
                                         {FieldValue(rowid)}, RecordsetKind::Snapshot);
        if (!stored->eof()) {
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                const int p = stored->position(columns_[i].name);
                if (p >= 0) buffer_[i] = stored->value(p);
            }
        }
        // DAO leaves the current row where it was; a walk that goes on meets the new row at the end.
        const bool atEnd = current_ >= rows_.size();
        rows_.push_back(std::move(buffer_));
        rowids_.push_back(rowid);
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
    rows_.erase(rows_.begin() + std::ptrdiff_t(current_));
    rowids_.erase(rowids_.begin() + std::ptrdiff_t(current_));
}

void Recordset::close() {
    columns_.clear();
    types_.clear();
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
