/*
 * Clears a path's write bits and lowers this thread's effective capabilities in the constructor,
 * then puts both back in the destructor. The saved mode and the saved capability sets are the only
 * state the two share.
 */
#include "reliability/support/FilePermissions.h"

#include <QFile>

#include <stdexcept>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tavorin::test {

namespace {

__user_cap_header_struct header() {
    return {_LINUX_CAPABILITY_VERSION_3, 0};
}

} // namespace

WithoutWritePermission::WithoutWritePermission(QString localPath) : path_(std::move(localPath)) {
    const QByteArray name = QFile::encodeName(path_);
    struct stat st {};
    if (stat(name.constData(), &st) != 0) throw std::runtime_error("no such file: " + name.toStdString());
    // Keeps the permission, setuid, setgid and sticky bits, so the destructor's chmod restores
    // exactly the mode found.
    mode_ = st.st_mode & 07777;
    // The chmod runs while the thread still holds its capabilities, so as root it also works on a
    // file another user owns.
    chmod(name.constData(), mode_ & ~unsigned(S_IWUSR | S_IWGRP | S_IWOTH));
    auto h = header();
    if (syscall(SYS_capget, &h, saved_) != 0) throw std::runtime_error("capget failed");
    // Only the first data word is lowered, since all three capabilities have numbers below 32.
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    if (syscall(SYS_capset, &h, lowered) != 0) throw std::runtime_error("capset failed");
}

WithoutWritePermission::~WithoutWritePermission() {
    auto h = header();
    // Capabilities come back before the chmod, so CAP_FOWNER is held again when the old mode is
    // written.
    syscall(SYS_capset, &h, saved_);
    chmod(QFile::encodeName(path_).constData(), mode_);
}

} // namespace tavorin::test
