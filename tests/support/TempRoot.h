#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tavorin::test {

// A throw-away folder that stands for drive C: in one test.
class TempRoot {
public:
    TempRoot();
    const QString& path() const { return path_; }
    // Local path of a file below the root ("tavorin/PARAM.mdb").
    QString file(const QString& relative) const { return path_ + QLatin1Char('/') + relative; }
    // Writes `bytes` to a file below the root, creating its folders.
    void write(const QString& relative, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
    QString path_;
};

} // namespace tavorin::test
