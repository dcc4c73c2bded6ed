#pragma once

#include <QString>

#include <stdexcept>

namespace tavorin {

// A failed database operation: the number and description that the staff see and the journal keeps.
// Numbers follow the desktop database engine's own where one exists (3024 file not found, 3031 not a
// valid password, 3045/3051 file in use or locked, 3061 unknown column, 3078 unknown table); other
// failures carry 3000 and the engine's text.
class DbError : public std::runtime_error {
public:
    DbError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

namespace dberr {
constexpr int FileNotFound = 3024;
constexpr int NotValidPassword = 3031;
constexpr int FileInUse = 3045;
constexpr int FileLocked = 3051;
constexpr int UnknownColumn = 3061;
constexpr int UnknownTable = 3078;
constexpr int ReadOnly = 3027;
constexpr int NoCurrentRow = 3021;
constexpr int UpdateWithoutEdit = 3020;
constexpr int RecordDeleted = 3167;
constexpr int DatabaseExists = 3204;
constexpr int ItemNotFound = 3265;
constexpr int InvalidObject = 3420;
constexpr int TypeConversion = 3421;
constexpr int InvalidStatement = 3129;
constexpr int TextAfterStatement = 3142;
constexpr int Other = 3000;

// The fixed staff texts, in one place so that both engines say the same.
inline DbError fileNotFound(const QString& path) {
    return DbError(FileNotFound, QStringLiteral("Fichier '%1' introuvable.").arg(path));
}
inline DbError fileInUse(const QString& path) {
    return DbError(FileInUse, QStringLiteral("Impossible d'utiliser '%1' ; fichier déjà utilisé.").arg(path));
}
inline DbError notValidPassword() {
    return DbError(NotValidPassword, QStringLiteral("Mot de passe non valide."));
}
inline DbError readOnly() {
    return DbError(ReadOnly,
                   QStringLiteral("Impossible de mettre à jour. Base de données ou objet en lecture seule."));
}
inline DbError noCurrentRow() {
    return DbError(NoCurrentRow, QStringLiteral("Aucun enregistrement en cours."));
}
inline DbError updateWithoutEdit() {
    return DbError(UpdateWithoutEdit, QStringLiteral("Mise à jour ou annulation sans AddNew ou Edit."));
}
inline DbError itemNotFound() {
    return DbError(ItemNotFound, QStringLiteral("Élément non trouvé dans cette collection."));
}
inline DbError invalidObject() {
    return DbError(InvalidObject, QStringLiteral("Objet non valide ou n'est plus défini."));
}
inline DbError typeConversion() {
    return DbError(TypeConversion, QStringLiteral("Erreur de conversion de type de données."));
}
} // namespace dberr

} // namespace tavorin
