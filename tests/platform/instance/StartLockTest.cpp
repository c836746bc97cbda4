#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "platform/instance/StartLock.h"

using namespace varkelo;

class StartLockTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

    // A process that takes the lock at `path`, says so on `ready` and waits to be ended.
    static pid_t holder(const QString& path, int ready)
    {
        const pid_t child = fork();
        if (child == 0) {
            StartLock lock(path);
            const char taken = lock.TryLock(0) ? 'y' : 'n';
            if (::write(ready, &taken, 1) != 1)
                _exit(1);
            for (;;)
                pause();
        }
        return child;
    }

private slots:
    void initTestCase() { QVERIFY(folder_.isValid()); }

    // Taken once at a time; a holder that is killed leaves no lock behind,
    // and the next start takes it at once.
    void aKilledHolderLeavesNoLock()
    {
        const QString path = folder_.filePath(QStringLiteral("killed.lock"));
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t child = holder(path, ready[1]);
        QVERIFY(child > 0);
        char taken = 0;
        QCOMPARE(::read(ready[0], &taken, 1), 1);
        QCOMPARE(taken, 'y');

        StartLock second(path);
        QVERIFY(!second.TryLock(0));
        // It waits as long as it is told to, then gives up.
        QElapsedTimer waited;
        waited.start();
        QVERIFY(!second.TryLock(150));
        QVERIFY(waited.elapsed() >= 150);

        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        QVERIFY(second.TryLock(0));
        ::close(ready[0]);
        ::close(ready[1]);
    }

    // A holder that ends in order frees the lock for the next.
    void anEndedHolderFreesTheLock()
    {
        const QString path = folder_.filePath(QStringLiteral("freed.lock"));
        {
            StartLock first(path);
            QVERIFY(first.TryLock(0));
        }
        StartLock again(path);
        QVERIFY(again.TryLock(0));
    }

    // A holder that removes the file leaves a start that waited on it no
    // lock: the name's new file is the lock, held by whoever made it.
    void aRemovedFileIsNoLongerTheLock()
    {
        const QString path = folder_.filePath(QStringLiteral("removed.lock"));
        auto first = std::make_unique<StartLock>(path);
        QVERIFY(first->TryLock(0));
        StartLock waiting(path);
        QVERIFY(!waiting.TryLock(0));
        first->Remove();
        first.reset();
        QVERIFY(!QFile::exists(path));

        StartLock next(path);
        QVERIFY(next.TryLock(0));
        QVERIFY(!waiting.TryLock(0));
    }

    // A link in the lock's place is not followed.
    void aLinkIsRefused()
    {
        const QString target = folder_.filePath(QStringLiteral("elsewhere"));
        const QString path = folder_.filePath(QStringLiteral("linked.lock"));
        QVERIFY(QFile::link(target, path));
        StartLock lock(path);
        QVERIFY(!lock.TryLock(0));
        QVERIFY(!QFile::exists(target));
    }
};

QTEST_MAIN(StartLockTest)
#include "StartLockTest.moc"
