// The week runs commit to their databases tens of thousands of times; on a disk each commit waits for
// its sync, and the run would measure the disk rather than the board. Their offices live in memory
// when the machine has a memory file system.
#include <QFileInfo>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) qputenv("TMPDIR", "/dev/shm");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
