#pragma once

#include <QString>

#include <linux/capability.h>

namespace tavorin::test {

// Takes the write permission from a file or folder for as long as the object lives. A test run as
// root would write through any permission, so for that time this thread also gives up the powers
// that override them (its effective capabilities; they come back with the destructor).
class WithoutWritePermission {
public:
    explicit WithoutWritePermission(QString localPath);
    ~WithoutWritePermission();
    WithoutWritePermission(const WithoutWritePermission&) = delete;
    WithoutWritePermission& operator=(const WithoutWritePermission&) = delete;

private:
    QString path_;
    unsigned mode_ = 0;
    __user_cap_data_struct saved_[2] = {};
};

} // namespace tavorin::test
