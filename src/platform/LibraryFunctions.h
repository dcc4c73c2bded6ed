#pragma once

#include <QLibrary>
#include <QString>

#include <type_traits>

namespace tavorin {

// Finds the functions of a library loaded at its first use (libcurl, libpq, mdbtools), as
// find(pointer, name): each by its name into a pointer of its own type; the first one missing is named
// in `error`, which stays empty while all are found.
class LibraryFunctions {
public:
    LibraryFunctions(QLibrary& library, QString& error) : library_(library), error_(error) {}

    template <typename Function>
    void operator()(Function& function, const char* name) {
        static_assert(std::is_pointer_v<Function>, "a function pointer");
        function = reinterpret_cast<Function>(library_.resolve(name));
        if (!function && error_.isEmpty()) error_ = QStringLiteral("%1 introuvable").arg(QLatin1String(name));
    }

private:
    QLibrary& library_;
    QString& error_;
};

} // namespace tavorin
